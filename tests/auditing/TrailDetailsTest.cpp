// The "Record Details" page following the list's focused row, its guards, and the export of the
// listed rows.
#include "TrailWindowFixture.h"
#include "auditing/TrailDetailsPage.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/GridView.h"

#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace zx::auditing;
using zx::ui::MessageBox;

namespace {

class TrailDetails : public zx::test::TrailWindowFixture
{
protected:
    void showDetails() { window().cxPageControl_Data->setCurrentWidget(window().TabSheet_02_Card); }
    zx::db::DataSet& list() { return *window().v_sys_unf_trail; }
    zx::db::DataSet& details() { return *window().v_sys_unf_trail_det; }
};

TEST_F(TrailDetails, FollowTheListsFocusedRow)
{
    // The marked rows: "<>" the unmarked ones (issue 0, which no lookup list holds).
    setFilter("Panel_16_Issue_Mark", "<>");
    window().filter("Panel_16_Issue_Mark")->unmarkedBox()->click();
    search("Last Week", "Records");
    ASSERT_GT(list().recordCount(), 5);
    list().setCurrentRow(2);
    showDetails();
    ASSERT_TRUE(details().isActive());
    EXPECT_EQ(details().recordCount(), 1);
    // The five one-row grids offer no column filters.
    const auto grids = window().TabSheet_02_Card->findChildren<zx::ui::GridView*>();
    EXPECT_EQ(grids.size(), 5);
    for (const zx::ui::GridView* grid : grids)
        EXPECT_FALSE(grid->columnFiltersEnabled()) << grid->objectName().toStdString();
    const auto shows = [this](int row) {
        const QString rowId = list().value(row, "ROW_ID").toString();
        EXPECT_EQ(details().fieldText("ROWID"), rowId);
        EXPECT_EQ(details().fieldText("USERNAME"), list().value(row, "USERNAME").toString());
        const QString issue = trail->raw()
                                  .scalar("select class_name || '/' || group_name || '/' || issue_name from "
                                          "v_its_issue i join sys_unf_trail t on t.issue_id = i.issue_id where "
                                          "t.trail_id = "
                                      + rowId)
                                  .toString();
        const TrailDetailsPage* page = window().TabSheet_02_Card;
        EXPECT_EQ(
            page->Edit_Issue_Class->text() + "/" + page->Edit_Issue_Group->text() + "/" + page->Edit_Issue_Name->text(),
            issue);
        EXPECT_EQ(page->TRAIL_EVAL->text(), details().fieldText("TRAIL_EVAL"));
    };
    shows(2);
    const struct
    {
        QPushButton* button;
        int row;
    } moves[] = {{window().TabSheet_02_Card->Button_Grid_Next, 3}, {window().TabSheet_02_Card->Button_Grid_Prev, 2},
        {window().TabSheet_02_Card->Button_Grid_Last, list().recordCount() - 1},
        {window().TabSheet_02_Card->Button_Grid_Next, list().recordCount() - 1},
        {window().TabSheet_02_Card->Button_Grid_First, 0}};
    for (const auto& move : moves) {
        move.button->click();
        EXPECT_EQ(list().currentRow(), move.row);
        shows(move.row);
    }

    window().cxPageControl_Data->setCurrentWidget(window().TabSheet_01_Record);
    EXPECT_FALSE(details().isActive());
    EXPECT_FALSE(window().v_sys_unf_its_issue->isActive());
}

TEST_F(TrailDetails, GuardedLikeEveryRowAction)
{
    struct
    {
        const char* mode;
        const char* message;
    } cases[] = {{nullptr, "Error: Data not opened !"}, {"Records", "Error: No record[s] found !"}};
    setFilter("Panel_01_Username", "=", "NOBODY");
    QStringList expected;
    for (const auto& c : cases) {
        if (c.mode)
            search("Last Day", c.mode);
        MessageBox::enqueueAnswer(MessageBox::Yes);
        showDetails();
        expected.append(c.message);
        EXPECT_EQ(boxes(), expected);
        EXPECT_FALSE(details().isActive());
        window().cxPageControl_Data->setCurrentWidget(window().TabSheet_01_Record);
    }
}

TEST_F(TrailDetails, ExportWritesTheRowsTheGridShows)
{
    setFilter("Panel_01_Username", "Like", "%A%");
    search("Last Day", "Records");
    filterList("USERNAME", {"ALICE"});
    const int shown = int(window().cxGrid1DBTableView1->visibleRows().size());
    ASSERT_GT(shown, 3);
    ASSERT_LT(shown, list().recordCount());
    QTemporaryDir dir;
    const QString path = dir.filePath("trail.txt");
    zx::ui::FileDialog::setNextFileName(path);
    auto* menu = window().findChild<QMenu*>("PopupMenu_Export");
    ASSERT_NE(menu, nullptr);
    for (QAction* item : menu->actions()) {
        if (item->text() == "Text")
            item->trigger();
    }
    EXPECT_EQ(zx::ui::FileDialog::requests().first().title, "Save Text File");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), shown + 1);
    EXPECT_TRUE(lines.first().startsWith("Audit DateTime;Username;Session ID;Pol. Type;Action Name;"));
    for (int i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines.at(i).section(';', 1, 1), "ALICE") << lines.at(i).toStdString();
}

} // namespace
