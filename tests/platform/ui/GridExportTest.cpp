#include "platform/ui/GridExport.h"

#include "GridFixture.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/ExportReadBack.h"

#include <QFile>

#include <csignal>
#include <random>
#include <sys/resource.h>

using zx::ui::FileDialog;
using zx::ui::GridExport;
using zx::ui::MessageBox;
using Kind = GridExport::Kind;

using zx::test::readSheet;
using zx::test::readTable;
using zx::test::unzipEntry;

struct ExportCase
{
    Kind kind;
    const char* answer; ///< the name typed in the save dialog
    const char* written;
};

class GridExporting : public GridFixture, public ::testing::WithParamInterface<ExportCase>
{
protected:
    /// Three OPEN rows by amount, descending; Amount moved first, Status hidden.
    void arrange()
    {
        zx::ui::GridFilter open;
        open.setValues({"OPEN"});
        m_grid->setFilter(Status, open);
        m_grid->sortBy(Amount, Qt::DescendingOrder);
        m_grid->setFilter(Amount, [] {
            zx::ui::GridFilter f;
            f.setConditions({{zx::ui::GridFilter::Operator::GreaterOrEqual, "2"}}, true);
            return f;
        }());
        m_grid->header()->moveSection(m_grid->header()->visualIndex(Amount), 0);
        m_grid->setColumnVisible(Status, false);
        m_grid->groupBy(Created); // collapsed groups are written all the same
    }
};

// Every filtered row in display order with the shown columns and captions, through the save
// dialog seam, in a file that reads back.
TEST_P(GridExporting, WritesTheFilteredRowsAndShownColumns)
{
    const ExportCase& c = GetParam();
    arrange();
    const std::vector<QStringList> expected = shownTable();
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(expected[0], QStringList({"Amount", "Id", "User Name", "Created"}));
    EXPECT_EQ(expected[1], QStringList({"10", "1", "SCOTT", "01-03-2024 09:15:00"}));
    EXPECT_EQ(expected[2], QStringList({"5", "3", "BLAKE", "02-03-2024 08:00:00"}));

    FileDialog::setNextFileName(m_dir.filePath(c.answer));
    ASSERT_TRUE(GridExport::exportWithDialog(*m_grid, c.kind, "Save File"));
    const FileDialog::Request request = FileDialog::requests().constLast();
    EXPECT_EQ(request.defaultSuffix, GridExport::defaultSuffix(c.kind));
    EXPECT_EQ(request.filterIndex, int(c.kind));
    EXPECT_TRUE(request.filters.at(request.filterIndex).contains("*." + request.defaultSuffix));

    const QString path = m_dir.filePath(c.written);
    ASSERT_TRUE(QFile::exists(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    std::vector<QStringList> table;
    switch (c.kind) {
    case Kind::Text:
        for (const QByteArray& line : bytes.split('\n')) {
            if (!line.isEmpty())
                table.push_back(QString::fromUtf8(line).split(';'));
        }
        EXPECT_TRUE(bytes.endsWith("\n"));
        break;
    case Kind::Html:
        table = readTable(bytes, "tr", {"th", "td"});
        break;
    case Kind::Xml: {
        table = readTable(bytes, "row", {"value"});
        std::vector<QStringList> captions = readTable(bytes, "columns", {"column"});
        ASSERT_EQ(captions.size(), 1u);
        table.insert(table.begin(), captions.front());
        break;
    }
    case Kind::Excel:
        table = readSheet(path);
        ASSERT_EQ(table.size(), expected.size());
        // Date-times are real dates in the workbook: 45352.385416... is 01-03-2024 09:15.
        EXPECT_NEAR(table[1][3].toDouble(), 45352.0 + (9 * 60 + 15) / 1440.0, 1e-6);
        for (size_t row = 1; row < table.size(); ++row)
            table[row][3] = expected[row][3];
        break;
    }
    EXPECT_EQ(table, expected);
}

INSTANTIATE_TEST_SUITE_P(Grid, GridExporting,
    ::testing::Values(ExportCase {Kind::Excel, "users", "users.xlsx"}, ExportCase {Kind::Text, "users", "users.txt"},
        ExportCase {Kind::Html, "users.html", "users.html"}, ExportCase {Kind::Xml, "users", "users.xml"}));

// Markup in the data is escaped: the name with a quote, < and & reads back whole from HTML and XML.
TEST_F(GridFixture, ExportEscapesMarkup)
{
    m_grid->setFilter(Id, [] {
        zx::ui::GridFilter f;
        f.setValues({"9"});
        return f;
    }());
    for (const Kind kind : {Kind::Html, Kind::Xml}) {
        const QString path = m_dir.filePath("one." + GridExport::defaultSuffix(kind));
        EXPECT_TRUE(GridExport::write(*m_grid, kind, path).isEmpty());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const auto table = readTable(file.readAll(), kind == Kind::Html ? "tr" : "row", {"td", "value"});
        ASSERT_EQ(table.size(), kind == Kind::Html ? 2u : 1u);
        EXPECT_EQ(table.back().value(1), "O'BRIEN <&>");
    }
}

// Cancel writes nothing; a file that cannot be written is an error, not a silent success.
TEST_F(GridFixture, ExportCancelAndUnwritableFile)
{
    FileDialog::setNextFileName(QString());
    EXPECT_FALSE(GridExport::exportWithDialog(*m_grid, Kind::Text, "Save Text File"));
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
    for (const Kind kind : {Kind::Excel, Kind::Text, Kind::Html, Kind::Xml})
        EXPECT_THROW((void)GridExport::write(*m_grid, kind, m_dir.filePath("no/such/dir/x")), std::runtime_error);
}

// A value holding ";", a double quote or a line break is quoted (inner quotes doubled), so every
// row keeps its fields and its one line.
TEST_F(GridFixture, TextExportQuotesSeparatorsQuotesAndLineBreaks)
{
    zx::db::DataSet values(&m_session);
    values.setSqlText("select 'ORA-06550: line 1; column 7' as a, 'say \"hi\"' as b, 'two\nlines' as c, "
                      "'plain' as d from dual");
    values.open();
    zx::ui::GridView grid;
    grid.setColumns({{"A", "A", 40}, {"B", "B", 40}, {"C", "C", 40}, {"D", "D", 40}});
    grid.setDataSet(&values);
    const QString path = m_dir.filePath("quoted.txt");
    EXPECT_TRUE(GridExport::write(grid, Kind::Text, path).isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
        QByteArray("A;B;C;D\n\"ORA-06550: line 1; column 7\";\"say \"\"hi\"\"\";\"two\nlines\";plain\n"));
}

namespace {
/// A text of numbered words ("w00001 w00002 ...") of the given length.
QString words(qsizetype length)
{
    QString text;
    for (int n = 1; text.size() < length; ++n)
        text += QStringLiteral("w%1 ").arg(n, 5, 10, QLatin1Char('0'));
    return text.left(length);
}

/// Trail-like rows: an id and a SQL text, one row per text.
class LongTexts : public GridFixture
{
protected:
    void show(const QStringList& texts)
    {
        QStringList sql;
        for (qsizetype i = 0; i < texts.size(); ++i)
            sql.append(QStringLiteral("%1 select %2 as id, '%3' as sql_text from dual")
                           .arg(i ? QStringLiteral("union all") : QString())
                           .arg(i + 1)
                           .arg(texts[i]));
        m_texts.setSql(sql);
        m_texts.open();
        m_textGrid.setColumns({{"ID", "Id", 40}, {"SQL_TEXT", "SQL Text", 300}});
        m_textGrid.setDataSet(&m_texts);
    }

    zx::db::DataSet m_texts {&m_session};
    zx::ui::GridView m_textGrid;
};
} // namespace

// A text longer than an Excel cell holds (a trail's 41,999-character SQL) is written as far as the
// cell holds it, never split inside a character, and the user is told which column and how many
// cells; the Text export keeps it whole and says nothing.
TEST_F(LongTexts, ExcelCutsWhatACellCannotHoldAndSaysWhere)
{
    const QString longest = words(41999);
    // A character of two UTF-16 units standing across the cell's last place.
    const QString straddling = words(32766) + QString::fromUcs4(U"\U0001F600") + words(100);
    show({longest, straddling, QStringLiteral("select 1 from dual")});

    const QString path = m_dir.filePath("trail.xlsx");
    FileDialog::setNextFileName(path);
    MessageBox::reset();
    MessageBox::enqueueAnswer(MessageBox::Yes);
    ASSERT_TRUE(GridExport::exportWithDialog(m_textGrid, Kind::Excel, "Save Excel File"));
    ASSERT_EQ(MessageBox::shown().size(), 1);
    const zx::ui::MessageRecord box = MessageBox::shown().front();
    EXPECT_EQ(box.type, zx::ui::MessageType::Warning);
    EXPECT_EQ(box.caption, "Warning");
    EXPECT_TRUE(box.text.contains("trail.xlsx")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("Column \"SQL Text\": 2 cells cut to 32767 characters")) << box.text.toStdString();

    const std::vector<QStringList> sheet = readSheet(path);
    ASSERT_EQ(sheet.size(), 4u);
    EXPECT_EQ(sheet[1].value(1), longest.left(32767));
    EXPECT_EQ(sheet[2].value(1), straddling.left(32766));
    EXPECT_EQ(sheet[3].value(1), "select 1 from dual");

    const QString text = m_dir.filePath("trail.txt");
    EXPECT_TRUE(GridExport::save(m_textGrid, Kind::Text, text));
    EXPECT_EQ(MessageBox::shown().size(), 1);
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains("\n1;" + longest + "\n"));
}

// Columns past a sheet's last are not written, and said so; the ones that fit are.
TEST_F(GridFixture, ExcelLeavesOutColumnsPastTheSheetsLastAndSaysSo)
{
    const QList<int> columns(16384 + 3, Id);
    const QString path = m_dir.filePath("wide.xlsx");
    const QStringList losses = GridExport::write(*m_grid->model(), columns, Kind::Excel, path);
    EXPECT_EQ(losses, QStringList({"3 columns not written: a sheet holds 16384 columns."}));
    const std::vector<QStringList> sheet = readSheet(path);
    ASSERT_EQ(sheet.size(), 11u);
    EXPECT_EQ(sheet[0].size(), 16384);
    EXPECT_EQ(sheet[1].size(), 16384);
}

// Rows past a sheet's last are not written, and said so: the sheet holds the captions and the first
// 1,048,575 rows.
TEST_F(GridFixture, ExcelLeavesOutRowsPastTheSheetsLastAndSaysSo)
{
    zx::db::DataSet many(&m_session);
    // 2^20 rows of twenty two-row tables joined, and two more.
    QStringList from;
    QStringList id;
    for (int bit = 0; bit < 20; ++bit) {
        from.append(QStringLiteral("(select 0 as b from dual union all select 1 from dual) t%1").arg(bit));
        id.append(QStringLiteral("t%1.b * %2").arg(bit).arg(1 << bit));
    }
    many.setSql({"select " + id.join(" + ") + " + 1 as id from " + from.join(", "),
        "union all select 1048577 from dual union all select 1048578 from dual"});
    many.open();
    ASSERT_EQ(many.recordCount(), 1048578);
    zx::ui::GridView grid;
    grid.setColumns({{"ID", "Id", 40}});
    grid.setDataSet(&many);
    const QString path = m_dir.filePath("long.xlsx");
    EXPECT_EQ(GridExport::write(grid, Kind::Excel, path),
        QStringList({"3 rows not written: a sheet holds 1048576 rows, the captions' row included."}));
    const QByteArray sheet = unzipEntry(path, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(sheet.count("<row "), 1048576);
    EXPECT_TRUE(sheet.contains("<row r=\"1048576\""));
}

// A control character has no place in XML 1.0: Html and XML write the replacement character in its
// place and name the column, and the rest of the file is all there; Excel and Text keep it.
TEST_F(LongTexts, HtmlAndXmlReplaceWhatXmlCannotCarryAndSaySo)
{
    show({QStringLiteral("ab' || chr(1) || 'cd"), QStringLiteral("after")});
    ASSERT_EQ(m_texts.value(0, "SQL_TEXT").toString(),
        QString("ab\x01"
                "cd"));
    for (const Kind kind : {Kind::Html, Kind::Xml}) {
        const QString path = m_dir.filePath("control." + GridExport::defaultSuffix(kind));
        const QStringList losses = GridExport::write(m_textGrid, kind, path);
        ASSERT_EQ(losses.size(), 1);
        EXPECT_TRUE(losses.front().startsWith("Column \"SQL Text\": 1 cell with characters "));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const auto table = readTable(file.readAll(), kind == Kind::Html ? "tr" : "row", {"td", "value"});
        ASSERT_EQ(table.size(), kind == Kind::Html ? 3u : 2u);
        EXPECT_EQ(table[table.size() - 2].value(1), QString("ab") + QChar(0xFFFD) + "cd");
        EXPECT_EQ(table.back().value(1), "after");
    }
    EXPECT_TRUE(GridExport::write(m_textGrid, Kind::Excel, m_dir.filePath("control.xlsx")).isEmpty());
    // Written in the workbook's own escape of the character, which Excel reads back as it.
    EXPECT_EQ(readSheet(m_dir.filePath("control.xlsx"))[1].value(1),
        QString("ab\x01"
                "cd"));
    EXPECT_TRUE(unzipEntry(m_dir.filePath("control.xlsx"), "xl/sharedStrings.xml").contains("ab_x0001_cd"));
}

// A disk that fills up while the file is written fails the export with an error, in every format,
// and the file already there stays as it was.
TEST_F(LongTexts, AFullDiskFailsTheExportAndKeepsTheFileThere)
{
    show({words(41999), words(41999)});
    for (const Kind kind : {Kind::Excel, Kind::Text, Kind::Html, Kind::Xml}) {
        const QString path = m_dir.filePath("full." + GridExport::defaultSuffix(kind));
        {
            QFile before(path);
            ASSERT_TRUE(before.open(QIODevice::WriteOnly));
            before.write("kept");
        }
        // Files of this process may grow to 4 KiB only: a write past that fails as on a full disk.
        rlimit limit {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit full {4 * 1024, limit.rlim_max};
        const auto signal = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
        bool failed = false;
        try {
            (void)GridExport::write(m_textGrid, kind, path);
        } catch (const std::runtime_error&) {
            failed = true;
        }
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, signal);
        EXPECT_TRUE(failed) << GridExport::defaultSuffix(kind).toStdString();
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), "kept");
    }
}

namespace {
/// Texts that a careless writer changes: the workbook's escape form "_xHHHH_" (which a spreadsheet
/// reads as the character it names), carriage returns (which an XML parser reads as line feeds),
/// and the separators and markup of each format.
const QStringList trickyTexts = {
    QStringLiteral("a_x0041_b"),
    QStringLiteral("_x005F_x0041_"),
    QStringLiteral("r\r\ns"),
    QStringLiteral("cr\ronly"),
    QStringLiteral("x_X0041_y _x0041 _x004_ __x0041__"),
    QStringLiteral("tab\tand\nfeed"),
    QStringLiteral("semi;colon \"quoted\" <&>"),
};

/// The texts as a select: one row each, an id and the text.
QStringList trickySql()
{
    QStringList sql;
    for (qsizetype i = 0; i < trickyTexts.size(); ++i) {
        QString literal
            = QLatin1Char('\'') + QString(trickyTexts[i]).replace(QLatin1Char('\''), "''") + QLatin1Char('\'');
        literal.replace(QLatin1Char('\r'), QLatin1String("' || chr(13) || '"));
        literal.replace(QLatin1Char('\n'), QLatin1String("' || chr(10) || '"));
        literal.replace(QLatin1Char('\t'), QLatin1String("' || chr(9) || '"));
        sql.append(QStringLiteral("%1 select %2 as id, %3 as text from dual")
                       .arg(i ? QStringLiteral("union all") : QString())
                       .arg(i + 1)
                       .arg(literal));
    }
    return sql;
}

/// The file of any kind read back as the user's program reads it, captions first.
std::vector<QStringList> readBack(Kind kind, const QString& path)
{
    if (kind == Kind::Excel)
        return readSheet(path);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (kind == Kind::Text)
        return zx::test::readSeparated(bytes);
    if (kind == Kind::Html)
        return readTable(bytes, "tr", {"th", "td"});
    std::vector<QStringList> table = readTable(bytes, "row", {"value"});
    const std::vector<QStringList> captions = readTable(bytes, "columns", {"column"});
    EXPECT_EQ(captions.size(), 1u);
    if (!captions.empty())
        table.insert(table.begin(), captions.front());
    return table;
}

class ExportRoundTrip : public LongTexts, public ::testing::WithParamInterface<Kind>
{
};
} // namespace

// Every text reads back from the written file exactly as stored: Excel escapes the underscore of a
// "_xHHHH_" form ("_x005F_x0041_"), Html and XML write a carriage return as "&#13;", Text quotes.
TEST_P(ExportRoundTrip, EveryTextReadsBackAsStored)
{
    m_texts.setSql(trickySql());
    m_texts.open();
    m_textGrid.setColumns({{"ID", "Id", 40}, {"TEXT", "Text", 300}});
    m_textGrid.setDataSet(&m_texts);
    std::vector<QStringList> expected {{"Id", "Text"}};
    for (qsizetype i = 0; i < trickyTexts.size(); ++i) {
        ASSERT_EQ(m_texts.value(int(i), "TEXT").toString(), trickyTexts[i]);
        expected.push_back({QString::number(i + 1), trickyTexts[i]});
    }
    const QString path = m_dir.filePath("tricky." + GridExport::defaultSuffix(GetParam()));
    EXPECT_EQ(GridExport::write(m_textGrid, GetParam(), path), QStringList());
    EXPECT_EQ(readBack(GetParam(), path), expected);
    if (GetParam() == Kind::Excel) {
        EXPECT_TRUE(unzipEntry(path, "xl/sharedStrings.xml").contains("a_x005F_x0041_b"));
    }
    if (GetParam() == Kind::Html || GetParam() == Kind::Xml) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains("r&#13;\ns"));
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, ExportRoundTrip, ::testing::Values(Kind::Excel, Kind::Text, Kind::Html, Kind::Xml));

namespace {
/// Random texts over the characters the formats treat specially: the escape form's underscore, x
/// and hex digits, separators, quotes, markup and line breaks. A fixed seed: a failure repeats.
QStringList randomTexts(int count)
{
    const QString alphabet = QStringLiteral("_xX0aF5;\"<&\r\n ");
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> length(1, 24);
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        QString text;
        for (int n = length(random); n > 0; --n)
            text += alphabet.at(pick(random));
        texts.append(text);
    }
    return texts;
}
} // namespace

// Two hundred random texts of escape forms, separators and line breaks read back from every
// format exactly as stored.
TEST_F(LongTexts, RandomTextsReadBackAsStoredFromEveryFormat)
{
    const QStringList texts = randomTexts(200);
    QStringList sql;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QString literal = QLatin1Char('\'') + QString(texts[i]).replace(QLatin1Char('\''), "''") + QLatin1Char('\'');
        literal.replace(QLatin1Char('\r'), QLatin1String("' || chr(13) || '"));
        literal.replace(QLatin1Char('\n'), QLatin1String("' || chr(10) || '"));
        sql.append(QStringLiteral("%1 select %2 as id, %3 as text from dual")
                       .arg(i ? QStringLiteral("union all") : QString())
                       .arg(i + 1)
                       .arg(literal));
    }
    m_texts.setSql(sql);
    m_texts.open();
    ASSERT_EQ(m_texts.recordCount(), 200);
    m_textGrid.setColumns({{"ID", "Id", 40}, {"TEXT", "Text", 300}});
    m_textGrid.setDataSet(&m_texts);
    std::vector<QStringList> expected {{"Id", "Text"}};
    for (qsizetype i = 0; i < texts.size(); ++i)
        expected.push_back({QString::number(i + 1), texts[i]});
    for (const Kind kind : {Kind::Excel, Kind::Text, Kind::Html, Kind::Xml}) {
        const QString path = m_dir.filePath("random." + GridExport::defaultSuffix(kind));
        EXPECT_EQ(GridExport::write(m_textGrid, kind, path), QStringList());
        EXPECT_EQ(readBack(kind, path), expected) << GridExport::defaultSuffix(kind).toStdString();
    }
}
