#include "ItsFixture.h"
#include "alerts/Tfr_its_issue.h"
#include "alerts/Tfr_its_issue_add.h"
#include "alerts/Tfr_its_issue_class.h"
#include "alerts/Tfr_its_issue_class_add.h"
#include "alerts/Tfr_its_issue_class_upd.h"
#include "alerts/Tfr_its_issue_group.h"
#include "alerts/Tfr_its_issue_group_add.h"
#include "alerts/Tfr_its_issue_group_upd.h"
#include "alerts/Tfr_its_issue_upd.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MessageBox.h"
#include "shell/RunServerProcedure.h"
#include "shell/Tfr_MAIN.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace zx::alerts;
using zx::test::ItsFixture;
using zx::ui::MessageBox;

namespace {

/// One level of the vocabulary as its list window and dialogs show it.
struct Level
{
    const char* word;
    ItsListWindow* (*list)();
    ItsDialog* (*add)();
    ItsDialog* (*edit)();
    QString nameField;
    QString classPick; ///< the class picked in the dialogs; empty where there is no class field
    QString groupPick; ///< the group picked; empty where there is no group field
    QString existing; ///< a name the picked class (or the whole vocabulary) already holds
    QString duplicate; ///< the server's message for a second row of that name
    QString inUse; ///< a row still used by the level below; empty for issues
    QString inUseMessage;
    QString added;
    bool listShowsAdd; ///< the list is re-read after an add
    QString spareCall; ///< adds an unused row named Spare
    QString deleted;
};

const Level levels[] = {
    {"Class", [] { return static_cast<ItsListWindow*>(fr_its_issue_class.data()); },
        [] { return static_cast<ItsDialog*>(fr_its_issue_class_add.data()); },
        [] { return static_cast<ItsDialog*>(fr_its_issue_class_upd.data()); }, "CLASS_NAME", "", "", "Compliance",
        "Class Name Compliance already exists !", "Security Incident",
        "Class still holds 2 Group(s) and cannot be deleted !", "Class added !", true, "P_ITS_CLASS_INS",
        "Class Set deleted !"},
    {"Group", [] { return static_cast<ItsListWindow*>(fr_its_issue_group.data()); },
        [] { return static_cast<ItsDialog*>(fr_its_issue_group_add.data()); },
        [] { return static_cast<ItsDialog*>(fr_its_issue_group_upd.data()); }, "GROUP_NAME", "Operations", "",
        "Maintenance", "Group Name Maintenance already exists in this Class !", "Unauthorized Access",
        "Group still holds 2 Issue(s) and cannot be deleted !", "Group added !", true, "P_ITS_GROUP_INS",
        "Group Set deleted !"},
    {"Issue", [] { return static_cast<ItsListWindow*>(fr_its_issue.data()); },
        [] { return static_cast<ItsDialog*>(fr_its_issue_add.data()); },
        [] { return static_cast<ItsDialog*>(fr_its_issue_upd.data()); }, "ISSUE_NAME", "Compliance", "Personal Data",
        "Planned Maintenance", "Issue Name Planned Maintenance already exists !", "", "",
        "Issue added. Refresh data to view the result !", false, "P_ITS_ISSUE_INS", "Issue deleted !"},
};

void PrintTo(const Level& level, std::ostream* os)
{
    *os << level.word;
}

/// Picks a row of a lookup as the user does: shows it and reports the choice.
void pick(zx::ui::DBLookupComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString() << " is not offered";
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

class ItsLevel : public ItsFixture, public ::testing::WithParamInterface<Level>
{
protected:
    /// Shows the list; the issues list is searched with no criterion, so it lists every issue.
    ItsListWindow* shownList()
    {
        ItsListWindow* list = GetParam().list();
        list->show();
        if (auto* issues = qobject_cast<Tfr_its_issue*>(list))
            QTest::mouseClick(issues->JvXPButton1, Qt::LeftButton);
        return list;
    }

    QStringList listNames(ItsListWindow* list) const
    {
        QStringList names;
        for (int row = 0; row < list->list()->recordCount(); ++row)
            names.append(list->list()->value(row, GetParam().nameField).toString());
        return names;
    }

    QString table() const { return QStringLiteral("v_its_") + QString::fromLatin1(GetParam().word).toLower(); }

    int countNamed(const QString& name) const
    {
        return scalar("select count(*) from " + table() + " where " + GetParam().nameField + " = '" + name + "'")
            .toInt();
    }

    void fill(ItsDialog* dialog, const QString& name)
    {
        dialog->Edit1->setText(name);
        dialog->Memo1->setPlainText("first line\nsecond line");
        if (!GetParam().classPick.isEmpty())
            pick(dialog->DBLookupComboBox1, GetParam().classPick);
        if (!GetParam().groupPick.isEmpty())
            pick(dialog->DBLookupComboBox2, GetParam().groupPick);
    }
};

} // namespace

TEST_P(ItsLevel, AddsClearsAndClosesThenRefusesTheSameNameAgain)
{
    const Level& level = GetParam();
    ItsListWindow* list = shownList();
    ItsDialog* add = level.add();

    const bool open = inModal(
        add, [&] { QTest::mouseClick(list->Button_Add, Qt::LeftButton); },
        [&] {
            fill(add, "New One");
            answer({MessageBox::Yes});
            QTest::mouseClick(add->mainButton, Qt::LeftButton);
        });
    EXPECT_FALSE(open) << "the add dialog closes after a successful add, without asking";
    EXPECT_EQ(takeBoxes(), QStringList {"Info: " + level.added});
    EXPECT_EQ(countNamed("New One"), 1);
    EXPECT_EQ(column("select " + QString::fromLatin1(level.word).toLower() + "_desc from " + table() + " where "
                  + level.nameField + " = 'New One'"),
        QStringList {"first line\nsecond line"});
    EXPECT_EQ(listNames(list).contains("New One"), level.listShowsAdd);
    EXPECT_EQ(add->Edit1->text(), "");
    EXPECT_EQ(add->Memo1->toPlainText(), "");
    if (add->DBLookupComboBox1) {
        EXPECT_EQ(add->DBLookupComboBox1->currentIndex(), -1);
    }

    const bool stayed = inModal(
        add, [&] { QTest::mouseClick(list->Button_Add, Qt::LeftButton); },
        [&] {
            fill(add, level.existing);
            answer({MessageBox::Yes});
            QTest::mouseClick(add->mainButton, Qt::LeftButton);
            EXPECT_EQ(add->Edit1->text(), level.existing) << "the entries stay";
        });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(takeBoxes(), QStringList {"Error: " + level.duplicate});
    EXPECT_EQ(countNamed(level.existing), 1);
}

// An add closed by Escape keeps its long description; the next Add shows it from its first line,
// the caret at the start, as every add dialog does, and Tab then walks on from the memo.
TEST_P(ItsLevel, AnAddClosedByEscapeShowsItsKeptDescriptionFromTheTop)
{
    ItsListWindow* list = shownList();
    ItsDialog* add = GetParam().add();
    QString description;
    for (int line = 0; description.size() < ItsDialog::descLength; ++line)
        description += QStringLiteral("Line %1 of a long description kept by the dialog\n").arg(line, 2);
    description.truncate(ItsDialog::descLength);
    inModal(
        add, [&] { QTest::mouseClick(list->Button_Add, Qt::LeftButton); },
        [&] {
            add->Memo1->setFocus(Qt::TabFocusReason);
            add->Memo1->setPlainText(description);
            add->Memo1->moveCursor(QTextCursor::End);
            QTest::keyClicks(add->Memo1, "x"); // refused: the memo is full
            ASSERT_GT(add->Memo1->verticalScrollBar()->value(), 0);
            QTest::keyClick(add, Qt::Key_Escape);
        });
    ASSERT_FALSE(add->isVisible());
    inModal(
        add, [&] { QTest::mouseClick(list->Button_Add, Qt::LeftButton); },
        [&] {
            EXPECT_EQ(add->Memo1->toPlainText(), description);
            EXPECT_EQ(add->Memo1->verticalScrollBar()->value(), 0);
            EXPECT_EQ(add->Memo1->textCursor().position(), 0);
            // Tab from the name reaches the memo still at its first line, and goes on to Add.
            QApplication::setActiveWindow(add);
            EXPECT_EQ(add->focusWidget(), add->Edit1);
            add->Edit1->setFocus(Qt::TabFocusReason);
            for (int stop = 0; stop < 4 && QApplication::focusWidget() != add->Memo1; ++stop)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), add->Memo1);
            EXPECT_EQ(add->Memo1->verticalScrollBar()->value(), 0);
            EXPECT_EQ(add->Memo1->textCursor().position(), 0);
            QTest::keyClick(add->Memo1, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), add->mainButton);
        });
    EXPECT_TRUE(takeBoxes().isEmpty());
}

TEST_P(ItsLevel, OpenShowsTheRowAndSaveReReadsIt)
{
    const Level& level = GetParam();
    ItsListWindow* list = shownList();
    ItsDialog* edit = level.edit();
    ASSERT_TRUE(list->list()->locate(level.nameField, level.existing));
    const QString key = list->list()->value(list->list()->currentRow(), 1).toString();

    const bool stayed = inModal(
        edit, [&] { QTest::mouseClick(list->Button_Open, Qt::LeftButton); },
        [&] {
            EXPECT_EQ(edit->Edit1->text(), level.existing);
            EXPECT_EQ(edit->findChild<zx::ui::DBEdit*>("DBEdit100")->text(), key);
            EXPECT_EQ(edit->findChild<zx::ui::DBEdit*>("DBEdit_User_Created")->text(), "ZANTORIX");
            EXPECT_FALSE(edit->Memo1->toPlainText().isEmpty());
            if (edit->DBLookupComboBox1) {
                EXPECT_EQ(edit->DBLookupComboBox1->currentText(), list->list()->fieldText("CLASS_NAME"));
            }
            if (edit->DBLookupComboBox2) {
                EXPECT_EQ(edit->DBLookupComboBox2->currentText(), list->list()->fieldText("GROUP_NAME"));
            }
            edit->Edit1->setText(level.existing + " Renamed");
            answer({MessageBox::Yes});
            QTest::mouseClick(edit->mainButton, Qt::LeftButton);
        });
    EXPECT_FALSE(stayed) << "the edit dialog closes after a successful save";
    EXPECT_EQ(takeBoxes(), QStringList {"Info: " + QString::fromLatin1(level.word) + " saved !"});
    EXPECT_EQ(countNamed(level.existing + " Renamed"), 1);
    EXPECT_EQ(list->list()->fieldText(level.nameField), level.existing + " Renamed") << "the list's row is re-read";
    EXPECT_EQ(list->list()->fieldText("USER_UPD"), "ZANTORIX");
}

TEST_P(ItsLevel, DeleteAsksRefusesARowInUseAndRemovesAnUnusedOne)
{
    const Level& level = GetParam();
    const QString question = "Confirm: Delete selected " + QString::fromLatin1(level.word) + " ?";
    ASSERT_TRUE(zx::shell::run_server_procedure({level.spareCall,
        level.nameField == "CLASS_NAME" ? QList {zx::shell::ServerArg::text("Spare"), zx::shell::ServerArg::text("")}
                                        : QList {zx::shell::ServerArg::text("Spare"), zx::shell::ServerArg::text(""),
                                            zx::shell::ServerArg::number(1)}}));
    ItsListWindow* list = shownList();
    if (!level.inUse.isEmpty()) {
        ASSERT_TRUE(list->list()->locate(level.nameField, level.inUse));
        answer({MessageBox::Yes, MessageBox::Yes});
        QTest::mouseClick(list->Button_Del, Qt::LeftButton);
        EXPECT_EQ(takeBoxes(), (QStringList {question, "Error: " + level.inUseMessage}));
        EXPECT_EQ(countNamed(level.inUse), 1);
    }

    ASSERT_TRUE(list->list()->locate(level.nameField, "Spare"));
    answer({MessageBox::No});
    QTest::mouseClick(list->Button_Del, Qt::LeftButton);
    EXPECT_EQ(takeBoxes(), QStringList {question});
    EXPECT_EQ(countNamed("Spare"), 1) << "No deletes nothing";

    answer({MessageBox::Yes, MessageBox::Yes});
    QTest::mouseClick(list->Button_Del, Qt::LeftButton);
    EXPECT_EQ(takeBoxes(), (QStringList {question, "Info: " + level.deleted}));
    EXPECT_EQ(countNamed("Spare"), 0);
    EXPECT_FALSE(listNames(list).contains("Spare")) << "the list is re-read";
}

TEST_P(ItsLevel, TheRibbonButtonShowsTheList)
{
    ItsListWindow* list = GetParam().list();
    QAction* button = zx::shell::fr_MAIN->action("dxBar_" + list->objectName());
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled()) << "the window is registered";
    button->trigger();
    EXPECT_TRUE(list->isVisible());
    // The class and group lists fill when shown; the issues list waits for a search.
    EXPECT_EQ(list->list()->isActive(), qobject_cast<Tfr_its_issue*>(list) == nullptr);
}

INSTANTIATE_TEST_SUITE_P(Its, ItsLevel, ::testing::ValuesIn(levels),
    [](const ::testing::TestParamInfo<Level>& info) { return std::string(info.param.word); });

TEST_F(ItsFixture, TheIssuesListIsEmptyUntilTheFirstSearch)
{
    fr_its_issue->show();
    answer({MessageBox::Yes, MessageBox::Yes, MessageBox::Yes});
    QTest::mouseClick(fr_its_issue->Button_Refresh, Qt::LeftButton);
    QTest::mouseClick(fr_its_issue->Button_Open, Qt::LeftButton);
    QTest::mouseClick(fr_its_issue->Button_Del, Qt::LeftButton);
    EXPECT_EQ(takeBoxes(), QStringList(3, "Error: Data not opened !"));
}
