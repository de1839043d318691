// Printing a grid to PDF and reading the pages back: a row taller than a page goes on over the next
// pages, and shrinking to the page width stops at a readable size, the further columns going on on
// further pages.
#include "platform/ui/GridPrint.h"

#include "GridFixture.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/GridModel.h"

#include <QProcess>
#include <QRegularExpression>

using zx::ui::GridPrint;
using zx::ui::GridPrintSetup;

namespace {

/// The text of each page of a PDF, as pdftotext reads it.
QStringList pdfPages(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(60000));
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QChar('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

/// The words of a PDF with their boxes (pdftotext -bbox), in points.
QString pdfWordsHtml(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(60000));
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

class GridPrinting : public GridFixture
{
protected:
    /// Shows a grid of its own on a data set of the given select.
    void show(const QStringList& sql, const zx::ui::GridColumns& columns)
    {
        m_rows.setSql(sql);
        m_rows.open();
        m_printed.setColumns(columns);
        m_printed.setDataSet(&m_rows);
        m_printed.resize(1200, 600);
        m_printed.show();
    }

    zx::db::DataSet m_rows {&m_session};
    zx::ui::GridView m_printed;
};

} // namespace

// One SQL text of 41,999 characters: every word of it is printed, on as many pages as it takes, and
// the rows after it follow it; the page numbers count the pages.
TEST_F(GridPrinting, ARowTallerThanAPageGoesOnOverTheNextPages)
{
    QString text;
    int words = 0;
    while (text.size() < 41999 - 7)
        text += QStringLiteral("w%1 ").arg(++words, 5, 10, QLatin1Char('0'));
    show({QStringLiteral("select 1 as id, '%1' as sql_text from dual").arg(text),
             QStringLiteral("union all select 2, 'the row after' from dual")},
        {{"ID", "Id", 40}, {"SQL_TEXT", "SQL Text", 600}});

    GridPrintSetup setup;
    setup.title = QStringLiteral("Unified Audit Trail");
    const QString pdf = m_dir.filePath(QStringLiteral("tall.pdf"));
    const int pages = GridPrint::printToPdf(m_printed, setup, pdf);
    EXPECT_GE(pages, 3);
    const QStringList texts = pdfPages(pdf);
    ASSERT_EQ(texts.size(), pages);
    const QString all = texts.join(QChar('\n'));
    static const QRegularExpression word(QStringLiteral("w\\d{5}"));
    QSet<QString> printed;
    for (auto it = word.globalMatch(all); it.hasNext();)
        printed.insert(it.next().captured());
    EXPECT_EQ(printed.size(), words);
    EXPECT_TRUE(texts.back().contains(QStringLiteral("the row after")));
    for (int page = 1; page <= pages; ++page) {
        EXPECT_TRUE(texts[page - 1].contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages)));
        EXPECT_TRUE(texts[page - 1].contains(QStringLiteral("SQL Text"))) << "captions on page " << page;
    }
}

// A report of 67 columns: shrinking takes the print down to a readable size and no further, so every
// caption and value prints whole, on one line; the columns that still do not fit go on on further
// pages, fewer than without shrinking.
TEST_F(GridPrinting, ShrinkingStopsAtAReadableSizeAndTheFurtherColumnsGoOn)
{
    constexpr int columnCount = 67;
    constexpr int rowCount = 38;
    zx::ui::GridColumns columns;
    QStringList sql;
    for (int row = 1; row <= rowCount; ++row) {
        QStringList values;
        for (int column = 1; column <= columnCount; ++column)
            values.append(QStringLiteral("'R%1C%2'%3")
                              .arg(row)
                              .arg(column)
                              .arg(row == 1 ? QStringLiteral(" as COLUMN_%1").arg(column) : QString()));
        sql.append((row == 1 ? QStringLiteral("select ") : QStringLiteral("union all select "))
            + values.join(QStringLiteral(", ")) + QStringLiteral(" from dual"));
    }
    for (int column = 1; column <= columnCount; ++column)
        columns.append({QStringLiteral("COLUMN_%1").arg(column), QStringLiteral("Caption %1").arg(column), 100});
    show(sql, columns);

    GridPrintSetup setup;
    const QString pdf = m_dir.filePath(QStringLiteral("wide.pdf"));
    setup.shrinkToPageWidth = false;
    const int continued = GridPrint::printToPdf(m_printed, setup, pdf);
    setup.shrinkToPageWidth = true;
    const int shrunk = GridPrint::printToPdf(m_printed, setup, pdf);
    EXPECT_GT(shrunk, 1);
    EXPECT_LT(shrunk, continued);

    const QString all = pdfPages(pdf).join(QChar('\n'));
    for (int column = 1; column <= columnCount; ++column) {
        EXPECT_TRUE(all.contains(QStringLiteral("Caption %1").arg(column))) << column;
        EXPECT_TRUE(all.contains(QStringLiteral("R%1C%2").arg(rowCount).arg(column))) << column;
    }
    // The values' words are 6 points high at the least (pdftotext's boxes are the font's height).
    static const QRegularExpression box(QStringLiteral("yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">R1C1<"));
    const QRegularExpressionMatch match = box.match(pdfWordsHtml(pdf));
    ASSERT_TRUE(match.hasMatch());
    const double height = match.captured(2).toDouble() - match.captured(1).toDouble();
    EXPECT_GE(height, 6.0);
    EXPECT_LT(height, 8.0);
}
