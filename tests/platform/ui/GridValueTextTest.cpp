// Numbers as a grid shows them and as every export and the print carry them: the shortest text that
// reads back as the same double, integers whole, and a value its field's declared type cannot hold
// (19 digits in a float) whole as stored, with the grid and the exports saying so.
#include "GridFixture.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridPrint.h"
#include "platform/ui/GridValueNotice.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/ExportReadBack.h"

#include <QFile>
#include <QProcess>

using zx::db::FieldType;
using zx::ui::GridExport;
using zx::ui::GridModel;
using Kind = GridExport::Kind;

namespace {

struct NumberCase
{
    const char* expression; ///< as the select computes it
    FieldType type; ///< the field's declared type
    const char* shown;
    bool held; ///< whether the declared type holds the stored value
    bool excelNumber; ///< whether Excel gets a number (at most 15 digits) rather than the text
};

const NumberCase numberCases[] = {
    {"1234567890123456", FieldType::Float, "1234567890123456", true, false},
    {"1234567890123456789", FieldType::Float, "1234567890123456789", false, false},
    {"9007199254740993", FieldType::Float, "9007199254740993", false, false}, // 2^53 + 1
    {"9007199254740992", FieldType::Float, "9007199254740992", true, false}, // 2^53
    {"-12345678901234567", FieldType::Float, "-12345678901234567", false, false},
    {"9223372036854775807", FieldType::Float, "9223372036854775807", false, false},
    {"0.1", FieldType::Float, "0.1", true, true},
    {"123.456", FieldType::Float, "123.456", true, true},
    {"0.0000001", FieldType::Float, "1e-07", true, true},
    {"999999999999999", FieldType::Float, "999999999999999", true, true},
    {"1e20", FieldType::Float, "1e+20", true, true},
    {"10000000000000000", FieldType::Float, "10000000000000000", true, true},
    {"0.000012", FieldType::Float, "0.000012", true, true},
    {"-0.5", FieldType::Float, "-0.5", true, true},
    {"-1 * 0.0", FieldType::Float, "0", true, true},
    {"1234567890123456789", FieldType::Integer, "1234567890123456789", true, false},
    {"9223372036854775807", FieldType::Integer, "9223372036854775807", true, false},
    {"-42", FieldType::Integer, "-42", true, true},
};
constexpr int caseCount = int(std::size(numberCases));

QString columnName(int c)
{
    return QStringLiteral("N%1").arg(c + 1, 2, 10, QLatin1Char('0'));
}

/// The columns that hold what their type cannot, as the grid and the exports name them.
QStringList notHeldLines(const char* ending)
{
    QStringList lines;
    for (int c = 0; c < caseCount; ++c) {
        if (!numberCases[c].held)
            lines.append(QStringLiteral("Column \"%1\": %2").arg(columnName(c), QLatin1String(ending)));
    }
    return lines;
}

/// One row of every case, each in a declared field of its type, in a grid of their own.
class GridNumbers : public GridFixture
{
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        QStringList items;
        zx::ui::GridColumns columns;
        for (int c = 0; c < caseCount; ++c) {
            items.append(QStringLiteral("%1 as %2").arg(QLatin1String(numberCases[c].expression), columnName(c)));
            m_numbers.addField(columnName(c), numberCases[c].type);
            columns.append({columnName(c), columnName(c), 170});
        }
        m_numbers.setSqlText("select " + items.join(", ") + " from dual");
        m_numbers.open();
        ASSERT_EQ(m_numbers.recordCount(), 1);
        m_shown.setColumns(columns);
        m_shown.setDataSet(&m_numbers);
        m_shown.resize(1200, 300);
        m_shown.show();
    }

    QStringList shownRow() const
    {
        QStringList row;
        for (int c = 0; c < caseCount; ++c)
            row.append(m_shown.model()->index(0, c).data().toString());
        return row;
    }

    zx::db::DataSet m_numbers {&m_session};
    zx::ui::GridView m_shown;
};

} // namespace

// The grid shows every number whole in its shortest text; a cell whose type cannot hold its value
// shows it as stored in the warning colour, its tooltip and the band under the grid saying why.
TEST_F(GridNumbers, TheGridShowsEveryNumberWholeAndSaysWhatItsTypeCannotHold)
{
    const GridModel& model = *m_shown.model();
    for (int c = 0; c < caseCount; ++c) {
        const NumberCase& number = numberCases[c];
        const QModelIndex cell = model.index(0, c);
        EXPECT_EQ(cell.data().toString(), QLatin1String(number.shown)) << number.expression;
        EXPECT_EQ(model.holdsAsDeclared(0, c), number.held) << number.expression;
        const QString tip = cell.data(Qt::ToolTipRole).toString();
        EXPECT_TRUE(tip.startsWith(QLatin1String(number.shown))) << tip.toStdString();
        EXPECT_EQ(tip.contains("A float field cannot hold this value"), !number.held) << tip.toStdString();
        EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QColor>() == GridModel::notHeldText, !number.held)
            << number.expression;
    }
    auto* notice = m_shown.findChild<zx::ui::GridValueNotice*>();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text().split('\n'), notHeldLines("1 value a float field cannot hold, shown whole as stored."));

    // The fixture's grid holds nothing its types cannot: no band.
    EXPECT_FALSE(m_grid->findChild<zx::ui::GridValueNotice*>()->isVisible());
    // Closed, the data set holds nothing: the band goes.
    m_numbers.close();
    EXPECT_FALSE(notice->isVisible());
}

// An edit dialog's field shows the number as the grid does.
TEST_F(GridNumbers, ADataAwareEditShowsTheSameText)
{
    zx::ui::DBEdit edit;
    for (int c = 0; c < caseCount; ++c) {
        edit.setDataBinding(&m_numbers, columnName(c));
        EXPECT_EQ(edit.text(), QLatin1String(numberCases[c].shown)) << numberCases[c].expression;
    }
}

class GridNumberExports : public GridNumbers, public ::testing::WithParamInterface<Kind>
{
};

// Every export carries the grid's text of every number, read back from the file; Excel gets a
// number where its 15 digits hold the value and the text elsewhere. Each export names the columns
// whose type cannot hold a value.
TEST_P(GridNumberExports, EveryExportCarriesTheShownTextAndSaysWhatItsTypeCannotHold)
{
    const Kind kind = GetParam();
    const QString path = m_dir.filePath("numbers." + GridExport::defaultSuffix(kind));
    EXPECT_EQ(GridExport::write(m_shown, kind, path),
        notHeldLines("1 cell with a value a float field cannot hold, written whole as stored."));

    std::vector<QStringList> table;
    QStringList expected = shownRow();
    if (kind == Kind::Excel) {
        // Number cells marked, as Excel shows them.
        table = zx::test::readSheet(path, [](const QString& v) { return "#" + zx::test::excelShown(v); });
        for (int c = 0; c < caseCount; ++c) {
            if (numberCases[c].excelNumber)
                expected[c].prepend('#');
        }
    } else {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        table = kind == Kind::Text ? zx::test::readSeparated(bytes)
            : kind == Kind::Html   ? zx::test::readTable(bytes, "tr", {"th", "td"})
                                   : zx::test::readTable(bytes, "row", {"value"});
    }
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.back(), expected);

    // Through the user's path the losses come as the "Warning" box.
    zx::ui::MessageBox::reset();
    zx::ui::MessageBox::enqueueAnswer(zx::ui::MessageBox::Yes);
    EXPECT_FALSE(GridExport::save(m_shown, kind, path));
    ASSERT_EQ(zx::ui::MessageBox::shown().size(), 1);
    EXPECT_EQ(zx::ui::MessageBox::shown().front().caption, "Warning");
    const QString box = zx::ui::MessageBox::shown().front().text;
    EXPECT_EQ(box,
        "numbers." + GridExport::defaultSuffix(kind) + " holds values their columns' types cannot hold !\n\n"
            + notHeldLines("1 cell with a value a float field cannot hold, written whole as stored.").join('\n'));
}

INSTANTIATE_TEST_SUITE_P(Grid, GridNumberExports, ::testing::Values(Kind::Excel, Kind::Text, Kind::Html, Kind::Xml));

// The print carries the same texts.
TEST_F(GridNumbers, ThePrintCarriesTheShownText)
{
    const QString pdf = m_dir.filePath("numbers.pdf");
    ASSERT_GE(zx::ui::GridPrint::printToPdf(m_shown, {}, pdf), 1);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QStringList words = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QRegularExpression("\\s+"));
    for (const NumberCase& number : numberCases)
        EXPECT_TRUE(words.contains(QLatin1String(number.shown))) << number.shown << "\n"
                                                                 << words.join(' ').toStdString();
}
