#include "GridPrint.h"

#include "GridHeader.h"
#include "GridModel.h"
#include "GridView.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTreeView>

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

/// One printed page: a band of columns and the lines it shows.
struct Page
{
    size_t band = 0;
    size_t first = 0;
    size_t end = 0;
};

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

        m_font = m_setup.font;
        m_font.setPointSizeF(m_font.pointSizeF() > 0 ? m_font.pointSizeF() : 8);
        painter.setFont(m_font);
        const QFontMetricsF metrics(m_font, &m_printer);
        m_lineHeight = metrics.height() * 1.3;
        m_padding = m_lineHeight - metrics.height();
        layOutColumns();

        std::vector<Line> lines;
        collectLines(m_grid, {}, 0, lines);
        const double body = m_page.height() - headerHeight - footerHeight;
        const double titleHeight = m_setup.title.isEmpty() ? 0 : m_lineHeight * 2;
        // Pages first, for "Page n of m": each band of columns prints every line, its rows as high
        // as their wrapped texts, a row never split over two pages.
        std::vector<Page> pages;
        for (size_t band = 0; band < m_bands.size(); ++band) {
            size_t next = 0;
            do {
                const double room = body - (pages.empty() ? titleHeight : 0) - m_lineHeight;
                Page current {band, next, next};
                double used = 0;
                while (current.end < lines.size()) {
                    const double height = std::min(lineHeight(lines[current.end], band), room);
                    if (current.end > current.first && used + height > room)
                        break;
                    used += height;
                    ++current.end;
                }
                pages.push_back(current);
                next = current.end;
            } while (next < lines.size());
        }

        for (size_t number = 0; number < pages.size(); ++number) {
            const Page& current = pages[number];
            if (number > 0)
                m_printer.newPage();
            double y = 0;
            if (m_setup.showPageHeader) {
                drawText(QRectF(0, 0, m_page.width(), headerHeight), m_setup.title, Qt::AlignLeft | Qt::AlignTop,
                    m_font, false);
                y = headerHeight;
            }
            if (number == 0 && !m_setup.title.isEmpty()) {
                QFont titleFont = m_font;
                titleFont.setBold(true);
                titleFont.setPointSizeF(m_font.pointSizeF() * 1.5);
                drawText(QRectF(0, y, m_page.width(), titleHeight), m_setup.title, Qt::AlignHCenter | Qt::AlignVCenter,
                    titleFont, false);
                y += titleHeight;
            }
            y = drawCaptions(current.band, y);
            const double bottom = m_page.height() - footerHeight;
            for (size_t i = current.first; i < current.end; ++i)
                y = drawLine(lines[i], current.band, y, bottom);
            if (m_setup.showPageFooter) {
                const QString text
                    = QString(m_setup.pageNumberFormat)
                          .replace(QLatin1String("%1"), QString::number(int(number) + m_setup.startPageIndex))
                          .replace(
                              QLatin1String("%2"), QString::number(int(pages.size()) + m_setup.startPageIndex - 1));
                drawText(QRectF(0, m_page.height() - footerHeight, m_page.width(), footerHeight), text,
                    Qt::AlignRight | Qt::AlignBottom, m_font, false);
            }
        }
        painter.end();
        return int(pages.size());
    }

private:
    static constexpr int wrapFlags = Qt::TextWordWrap | Qt::TextWrapAnywhere;

    /// Column widths as on screen; shrunk to the page width when the setup says so, otherwise the
    /// columns that do not fit go on to further bands, each printed on pages of its own (a column
    /// wider than the page alone is narrowed to it).
    void layOutColumns()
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
        if (m_setup.shrinkToPageWidth && total > m_page.width()) {
            for (double& width : m_widths)
                width *= m_page.width() / total;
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
    }

    /// The text's cell inside a column: the first column of a band is indented by the line's level.
    double cellWidth(size_t band, size_t position, const Line& line) const
    {
        const size_t i = m_bands[band][position];
        return position == 0 ? std::max(0.0, m_widths[i] - line.level * m_lineHeight) : m_widths[i];
    }

    double lineHeight(const Line& line, size_t band) const
    {
        if (line.group)
            return m_lineHeight;
        const GridModel& model = *m_grid.model();
        const QFontMetricsF metrics(m_font, &m_printer);
        double height = m_lineHeight;
        for (size_t position = 0; position < m_bands[band].size(); ++position) {
            const QModelIndex cell
                = model.index(line.index.row(), m_columns[m_bands[band][position]], line.index.parent());
            const double width = std::max(1.0, cellWidth(band, position, line) - 4);
            const QRectF needed
                = metrics.boundingRect(QRectF(0, 0, width, 1e9), wrapFlags, model.data(cell).toString());
            height = std::max(height, needed.height() + m_padding);
        }
        return height;
    }

    /// Draws the text inside its rectangle only: a cell never paints over its neighbours.
    void drawText(const QRectF& rect, const QString& text, int flags, const QFont& font, bool wrap)
    {
        m_painter->save();
        m_painter->setClipRect(rect);
        m_painter->setFont(font);
        m_painter->drawText(rect, flags | (wrap ? wrapFlags : int(Qt::TextSingleLine)), text);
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
            drawText(cell.adjusted(2, 0, -2, 0), caption, Qt::AlignLeft | Qt::AlignVCenter, bold, false);
            x += m_widths[i];
        }
        m_painter->drawLine(QPointF(0, y + m_lineHeight), QPointF(x, y + m_lineHeight));
        return y + m_lineHeight;
    }

    double drawLine(const Line& line, size_t band, double y, double bottom)
    {
        const GridModel& model = *m_grid.model();
        const double indent = line.level * m_lineHeight;
        if (line.group) {
            QFont bold = m_font;
            bold.setBold(true);
            drawText(QRectF(indent, y, m_page.width() - indent, m_lineHeight), model.data(line.index).toString(),
                Qt::AlignLeft | Qt::AlignVCenter, bold, false);
            return y + m_lineHeight;
        }
        const double height = std::min(lineHeight(line, band), bottom - y);
        double x = indent;
        for (size_t position = 0; position < m_bands[band].size(); ++position) {
            const QModelIndex cell
                = model.index(line.index.row(), m_columns[m_bands[band][position]], line.index.parent());
            const double width = cellWidth(band, position, line);
            drawText(QRectF(x + 2, y + m_padding / 2, width - 4, height - m_padding), model.data(cell).toString(),
                Qt::AlignLeft | Qt::AlignTop, m_font, true);
            x += width;
        }
        return y + height;
    }

    const GridView& m_grid;
    const GridPrintSetup& m_setup;
    QPrinter& m_printer;
    QPainter* m_painter = nullptr;
    QRectF m_page;
    QFont m_font;
    double m_lineHeight = 0;
    double m_padding = 0;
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
