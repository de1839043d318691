#include "shell/ExportGrid.h"

#include "SearchListFixture.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/GridLayout.h"

#include <QFile>
#include <QMenu>
#include <QPushButton>

using zx::shell::ExportGridOptions;
using zx::shell::ExportWording;
using zx::ui::FileDialog;
using zx::ui::GridExport;

namespace {

class ExportGrid : public zx::test::SearchListFixture
{
protected:
    void SetUp() override
    {
        SearchListFixture::SetUp();
        FileDialog::clear();
        options.status = [this](const QString& text) { statuses.append(text); };
    }
    void TearDown() override
    {
        EXPECT_EQ(FileDialog::pendingAnswers(), 0);
        EXPECT_EQ(FileDialog::unansweredCount(), 0);
        FileDialog::clear();
        SearchListFixture::TearDown();
    }

    QString readAll(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    ExportGridOptions options;
    QStringList statuses;
};

struct WordingCase
{
    ExportWording wording;
    GridExport::Kind kind;
    const char* title;
    const char* status;
    const char* suffix;
};

class ExportGridWording : public ExportGrid, public ::testing::WithParamInterface<WordingCase>
{
};

TEST_P(ExportGridWording, AsksWithTheKindsTitleAndWritesEveryRow)
{
    const WordingCase& c = GetParam();
    list->open();
    const QString path = m_dir.filePath(QStringLiteral("out.%1").arg(c.suffix));
    FileDialog::setNextFileName(path);
    options.wording = c.wording;
    ASSERT_TRUE(zx::shell::export_grid(&grid, c.kind, options));
    ASSERT_EQ(FileDialog::requests().size(), 1);
    const auto request = FileDialog::requests().first();
    EXPECT_EQ(request.title, c.title);
    EXPECT_EQ(request.defaultSuffix, c.suffix);
    EXPECT_EQ(request.filterIndex, GridExport::filterIndex(c.kind));
    // The workbook is written as .xlsx, and the dialog says so.
    EXPECT_EQ(request.filters, QStringList({"Excel (*.xlsx)", "Text (*.txt)", "Html (*.html)", "Xml (*.xml)"}));
    EXPECT_EQ(statuses, QStringList({c.status, QString()}));
    const QString written = readAll(path);
    EXPECT_FALSE(written.isEmpty());
    if (c.kind == GridExport::Kind::Excel) {
        EXPECT_TRUE(written.startsWith("PK")) << "an xlsx file is a zip archive";
    } else {
        EXPECT_TRUE(written.contains("item1")) << written.toStdString();
        EXPECT_TRUE(written.contains("item10"));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExportGridWording,
    ::testing::Values(WordingCase {ExportWording::English, GridExport::Kind::Excel, "Save Excel File",
                          "Excel Export, please wait...", "xlsx"},
        WordingCase {
            ExportWording::English, GridExport::Kind::Text, "Save Text File", "Text Export, please wait...", "txt"},
        WordingCase {
            ExportWording::English, GridExport::Kind::Html, "Save HTML File", "HTML Export, please wait...", "html"},
        WordingCase {
            ExportWording::English, GridExport::Kind::Xml, "Save XML File", "XML Export, please wait...", "xml"},
        WordingCase {ExportWording::Second, GridExport::Kind::Excel, "Ruaj Skedar Excel",
            "Eksport ne Excel, ju lutem prisni...", "xlsx"},
        WordingCase {ExportWording::Second, GridExport::Kind::Text, "Ruaj Skedar Tekst",
            "Eksport ne Tekst, ju lutem prisni...", "txt"},
        WordingCase {ExportWording::Second, GridExport::Kind::Html, "Ruaj Skedar HTML",
            "Eksport ne HTML, ju lutem prisni...", "html"}));

TEST_F(ExportGrid, NeverSearchedListIsRefusedWithoutAskingForAFile)
{
    zx::ui::MessageBox::enqueueAnswer(zx::ui::MessageBox::Yes);
    EXPECT_FALSE(zx::shell::export_grid(&grid, GridExport::Kind::Text, options));
    EXPECT_EQ(boxes(), QStringList({"Error: Data not opened !"}));
    EXPECT_TRUE(FileDialog::requests().isEmpty());
}

// A value Excel cannot hold whole is written as far as it fits, and the window's user is told once the
// status text is cleared: an export that lost something never passes for a clean one.
TEST_F(ExportGrid, AnExcelExportThatCutsAValueSaysSo)
{
    auto* session = zx::shell::DM->Zantorix;
    session->connection().execute(QString("update items set name = '%1' where id = 3").arg(QString(40000, 'x')), {});
    session->commit();
    list->open();
    FileDialog::setNextFileName(m_dir.filePath("items.xlsx"));
    options.status = [this](const QString& text) {
        statuses.append(text);
        EXPECT_TRUE(zx::ui::MessageBox::shown().isEmpty()) << "the warning comes after the status text";
    };
    zx::ui::MessageBox::enqueueAnswer(zx::ui::MessageBox::Yes);
    ASSERT_TRUE(zx::shell::export_grid(&grid, GridExport::Kind::Excel, options));
    EXPECT_EQ(statuses, QStringList({"Excel Export, please wait...", QString()}));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().front().startsWith("Warning: items.xlsx does not hold every value of the grid !"))
        << boxes().front().toStdString();
    EXPECT_TRUE(boxes().front().contains("Column \"NAME\": 1 cell cut to 32767 characters"))
        << boxes().front().toStdString();
}

TEST_F(ExportGrid, CancelledDialogWritesNothing)
{
    list->open();
    FileDialog::setNextFileName(QString());
    EXPECT_FALSE(zx::shell::export_grid(&grid, GridExport::Kind::Text, options));
    EXPECT_TRUE(statuses.isEmpty());
}

TEST_F(ExportGrid, PopupOffersTheKindsAndHidesTheConfigurationItem)
{
    QPushButton button(QStringLiteral("Export..."));
    options.withXml = false;
    options.configurationItem = true;
    QMenu* menu = zx::shell::install_export_grid(&button, &grid, options);
    QStringList shown;
    QAction* configuration = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->isVisible())
            shown.append(action->text());
        else if (action->menu())
            configuration = action;
    }
    EXPECT_EQ(shown, QStringList({"Save as Excel", "Save as Text", "Save as Html"}));
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->text(), "CFG");
}

TEST_F(ExportGrid, ConfigurationRoundTrip)
{
    list->open();
    grid.sortBy(2, Qt::DescendingOrder);
    const QString path = m_dir.filePath("layout.tab");
    FileDialog::setNextFileName(path);
    ASSERT_TRUE(zx::shell::grid_configuration_save(&grid, options.status));
    EXPECT_EQ(FileDialog::requests().first().title, "Save Grid Configuration");
    grid.sortBy(2, Qt::AscendingOrder);
    FileDialog::setNextFileName(path);
    ASSERT_TRUE(zx::shell::grid_configuration_load(&grid, options.status));
    EXPECT_EQ(FileDialog::requests().last().title, "Load Grid Configuration");
    EXPECT_EQ(grid.gridLayout().toIni(), zx::ui::GridLayout::load(path).toIni());
    EXPECT_EQ(statuses,
        QStringList({"Saving Grid Configuration, please wait...", QString(),
            "Loading Grid Configuration, please wait...", QString()}));
}

} // namespace
