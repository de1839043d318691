#include "GridPrint.h"

#include "GridHeader.h"
#include "GridModel.h"
#include "GridPrintText.h"
#include "GridView.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace zx::ui {

namespace {

/// One printed line: a group row (its text, at its level) or a data row (its model index).
struct Line
{
    QModelIndex index;
    bool group = false;
    int level = 0;
};

void collectLines(const GridView& grid, const QModelIndex& parent, int level, std::vector<Line>& lines)
{
    const GridModel& model = *grid.model();
    const int rows = model.rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const bool group = model.isGroupRow(index);
        lines.push_back({index, group, level});
        if (group && grid.treeView() && grid.treeView()->isExpanded(index))
            collectLines(grid, index, level + 1, lines);
    }
}

/// A part of a line printed on one page: a whole line, or the text lines [from, to) of a row too
/// tall for the room left (it goes on on the next page).
struct Piece
{
    size_t line = 0;
    int from = 0;
    int to = 0;
};

/// One printed page: a band of columns and the pieces of lines it shows.
struct Page
{
    size_t band = 0;
    std::vector<Piece> pieces;
};

/// The smallest size shrinking to the page width takes a font down to: 6 points is about the size of
/// a timetable's or a phone book's figures, the finest print that tables are still read in. A grid
/// wider than that lets its further columns go on on further pages, as when shrinking is off.
constexpr double smallestReadablePoints = 6.0;

class Painter
{
public:
    Painter(const GridView& grid, const GridPrintSetup& setup, QPrinter& printer)
        : m_grid(grid)
        , m_setup(setup)
        , m_printer(printer)
    { }

    int run()
    {
        QPainter painter;
        if (!painter.begin(&m_printer))
            throw std::runtime_error("Cannot start printing: " + m_printer.outputFileName().toStdString());
        m_painter = &painter;
        const QRectF page = m_printer.pageLayout().paintRectPixels(m_printer.resolution());
        m_page = QRectF(0, 0, page.width(), page.height());
        const double dpi = m_printer.resolution();
        const double headerHeight = m_setup.showPageHeader ? m_setup.header / 1000.0 * dpi : 0;
        const double footerHeight = m_setup.showPageFooter ? m_setup.footer / 1000.0 * dpi : 0;

        m_pageFont = m_setup.font;
        m_pageFont.setPointSizeF(m_pageFont.pointSizeF() > 0 ? m_pageFont.pointSizeF() : 8);
        painter.setFont(m_pageFont);
        // The grid's own text shrinks with its columns.
        m_font = m_pageFont;
        m_font.setPointSizeF(m_pageFont.pointSizeF() * layOutColumns());
        const QFontMetricsF metrics(m_font, &m_printer);
        m_lineHeight = metrics.height() * 1.3;
        m_padding = m_lineHeight - metrics.height();
        m_textLine = metrics.lineSpacing();
        const QFontMetricsF pageMetrics(m_pageFont, &m_printer);
        const double titleHeight = m_setup.title.isEmpty() ? 0 : pageMetrics.height() * 1.3 * 2;

        std::vector<Line> lines;
        collectLines(m_grid, {}, 0, lines);
        const double body = m_page.height() - headerHeight - footerHeight;
        const std::vector<Page> pages = paginate(lines, body, titleHeight);

        for (size_t number = 0; number < pages.size(); ++number) {
            const Page& current = pages[number];
            if (number > 0)
                m_printer.newPage();
            double y = 0;
            if (m_setup.showPageHeader) {
                drawText(QRectF(0, 0, m_page.width(), headerHeight), m_setup.title, Qt::AlignLeft | Qt::AlignTop,
                    m_pageFont);
                y = headerHeight;
            }
            if (number == 0 && !m_setup.title.isEmpty()) {
                QFont titleFont = m_pageFont;
                titleFont.setBold(true);
                titleFont.setPointSizeF(m_pageFont.pointSizeF() * 1.5);
                drawText(QRectF(0, y, m_page.width(), titleHeight), m_setup.title, Qt::AlignHCenter | Qt::AlignVCenter,
                    titleFont);
                y += titleHeight;
            }
            y = drawCaptions(current.band, y);
            for (const Piece& piece : current.pieces)
                y = drawPiece(lines[piece.line], piece, current.band, y);
            if (m_setup.showPageFooter) {
                const QString text
                    = QString(m_setup.pageNumberFormat)
                          .replace(QLatin1String("%1"), QString::number(int(number) + m_setup.startPageIndex))
                          .replace(
                              QLatin1String("%2"), QString::number(int(pages.size()) + m_setup.startPageIndex - 1));
                drawText(QRectF(0, m_page.height() - footerHeight, m_page.width(), footerHeight), text,
                    Qt::AlignRight | Qt::AlignBottom, m_pageFont);
            }
        }
        painter.end();
        return int(pages.size());
    }

private:
    /// Pages first, for "Page n of m": each band of columns prints every line. A row goes whole to
    /// the next page when it does not fit the room left but fits a page; a row taller than a page
    /// fills the room left and goes on, its cells' further text lines, on the pages after.
    std::vector<Page> paginate(const std::vector<Line>& lines, double body, double titleHeight) const
    {
        std::vector<Page> pages;
        for (size_t band = 0; band < m_bands.size(); ++band) {
            pages.push_back({band, {}});
            double used = 0;
            const auto room = [&] { return body - (pages.size() == 1 ? titleHeight : 0) - m_lineHeight; };
            const auto newPage = [&] {
                pages.push_back({band, {}});
                used = 0;
            };
            for (size_t i = 0; i < lines.size(); ++i) {
                const int count = lines[i].group ? 1 : textLineCount(lines[i], band);
                const double height = rowHeight(count);
                if (used + height > room() && !pages.back().pieces.empty() && height <= body - m_lineHeight)
                    newPage();
                if (used + height <= room() || lines[i].group) {
                    pages.back().pieces.push_back({i, 0, count});
                    used += height;
                    continue;
                }
                for (int from = 0; from < count;) {
                    int fits = int((room() - used - m_padding) / m_textLine);
                    if (fits < 1 && !pages.back().pieces.empty()) {
                        newPage();
                        continue;
                    }
                    fits = std::clamp(fits, 1, count - from);
                    pages.back().pieces.push_back({i, from, from + fits});
                    used += rowHeight(fits);
                    from += fits;
                    if (from < count)
                        newPage();
                }
            }
        }
        return pages;
    }

    /// Column widths as on screen. Shrinking to the page width scales the widths and the grid's font
    /// alike, down to the smallest readable font at most; the columns that still do not fit, and all
    /// that do not when shrinking is off, go on to further bands, each printed on pages of its own (a
    /// column wider than the page alone is narrowed to it). Returns the scale.
    double layOutColumns()
    {
        const QHeaderView* header = m_grid.header();
        const double dpi = m_printer.resolution();
        const double screenDpi = m_grid.logicalDpiX() > 0 ? m_grid.logicalDpiX() : 96;
        double total = 0;
        for (int column : m_grid.visibleColumns()) {
            m_columns.push_back(column);
            m_widths.push_back(header->sectionSize(column) * dpi / screenDpi);
            total += m_widths.back();
        }
        double scale = 1;
        if (m_setup.shrinkToPageWidth && total > m_page.width()) {
            const double floor = std::min(1.0, smallestReadablePoints / m_pageFont.pointSizeF());
            scale = std::max(m_page.width() / total, floor);
            for (double& width : m_widths)
                width *= scale;
        }
        m_bands.emplace_back();
        double used = 0;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            m_widths[i] = std::min(m_widths[i], m_page.width());
            if (!m_bands.back().empty() && used + m_widths[i] > m_page.width() + 0.5) {
                m_bands.emplace_back();
                used = 0;
            }
            m_bands.back().push_back(i);
            used += m_widths[i];
        }
        return scale;
    }

    /// The text's cell inside a column: the first column of a band is indented by the line's level.
    double cellWidth(size_t band, size_t position, const Line& line) const
    {
        const size_t i = m_bands[band][position];
        return position == 0 ? std::max(0.0, m_widths[i] - line.level * m_lineHeight) : m_widths[i];
    }

    QStringList cellLines(const Line& line, size_t band, size_t position) const
    {
        const GridModel& model = *m_grid.model();
        const QModelIndex cell = model.index(line.index.row(), m_columns[m_bands[band][position]], line.index.parent());
        const double width = std::max(1.0, cellWidth(band, position, line) - 4);
        return wrappedLines(model.data(cell).toString(), m_font, &m_printer, width);
    }

    /// The text lines of the row's highest cell in the band.
    int textLineCount(const Line& line, size_t band) const
    {
        int count = 1;
        for (size_t position = 0; position < m_bands[band].size(); ++position)
            count = std::max(count, int(cellLines(line, band, position).size()));
        return count;
    }

    double rowHeight(int textLines) const { return std::max(m_lineHeight, textLines * m_textLine + m_padding); }

    /// Draws the text inside its rectangle only: a cell never paints over its neighbours.
    void drawText(const QRectF& rect, const QString& text, int flags, const QFont& font)
    {
        m_painter->save();
        m_painter->setClipRect(rect);
        m_painter->setFont(font);
        m_painter->drawText(rect, flags | Qt::TextSingleLine, text);
        m_painter->restore();
    }

    double drawCaptions(size_t band, double y)
    {
        QFont bold = m_font;
        bold.setBold(true);
        double x = 0;
        for (const size_t i : m_bands[band]) {
            const QString caption = m_grid.model()->headerData(m_columns[i], Qt::Horizontal).toString();
            const QRectF cell(x, y, m_widths[i], m_lineHeight);
            m_painter->fillRect(cell, QColor(0xE4, 0xE4, 0xE4));
            drawText(cell.adjusted(2, 0, -2, 0), caption, Qt::AlignLeft | Qt::AlignVCenter, bold);
            x += m_widths[i];
        }
        m_painter->drawLine(QPointF(0, y + m_lineHeight), QPointF(x, y + m_lineHeight));
        return y + m_lineHeight;
    }

    /// A group row, or the text lines of a row that this page shows.
    double drawPiece(const Line& line, const Piece& piece, size_t band, double y)
    {
        const GridModel& model = *m_grid.model();
        const double indent = line.level * m_lineHeight;
        if (line.group) {
            QFont bold = m_font;
            bold.setBold(true);
            drawText(QRectF(indent, y, m_page.width() - indent, m_lineHeight), model.data(line.index).toString(),
                Qt::AlignLeft | Qt::AlignVCenter, bold);
            return y + m_lineHeight;
        }
        double x = indent;
        for (size_t position = 0; position < m_bands[band].size(); ++position) {
            const double width = cellWidth(band, position, line);
            const QStringList texts = cellLines(line, band, position);
            for (int k = piece.from; k < piece.to && k < texts.size(); ++k) {
                const QRectF at(x + 2, y + m_padding / 2 + (k - piece.from) * m_textLine, width - 4, m_textLine);
                drawText(at, texts[k], Qt::AlignLeft | Qt::AlignTop, m_font);
            }
            x += width;
        }
        return y + rowHeight(piece.to - piece.from);
    }

    const GridView& m_grid;
    const GridPrintSetup& m_setup;
    QPrinter& m_printer;
    QPainter* m_painter = nullptr;
    QRectF m_page;
    QFont m_pageFont; ///< the setup's font: page header, title and footer
    QFont m_font; ///< the grid's font, shrunk with its columns
    double m_lineHeight = 0;
    double m_padding = 0;
    double m_textLine = 0; ///< the distance between two text lines of a cell
    std::vector<int> m_columns;
    std::vector<double> m_widths;
    /// Positions in m_columns, one list per band of columns that fits the page width.
    std::vector<std::vector<size_t>> m_bands;
};

} // namespace

int GridPrint::print(const GridView& grid, const GridPrintSetup& setup, QPrinter& printer)
{
    setup.applyTo(printer);
    return Painter(grid, setup, printer).run();
}

int GridPrint::printToPdf(const GridView& grid, const GridPrintSetup& setup, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return print(grid, setup, printer);
}

void GridPrint::preview(const GridView& grid, GridPrintSetup& setup, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    setup.applyTo(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    // Each repaint follows the page setup chosen in the preview, and the setup keeps it.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&grid, &setup](QPrinter* target) {
        setup.takeFrom(*target);
        Painter(grid, setup, *target).run();
    });
    dialog.exec();
    setup.takeFrom(printer);
}

} // namespace zx::ui
