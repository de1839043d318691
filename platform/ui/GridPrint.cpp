#include "GridPrint.h"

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
        if (group && grid.tableView()->isExpanded(index))
            collectLines(grid, index, level + 1, lines);
    }
}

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

        QFont font = m_setup.font;
        font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() : 8);
        painter.setFont(font);
        const double lineHeight = QFontMetricsF(font, &m_printer).height() * 1.3;
        layOutColumns();

        std::vector<Line> lines;
        collectLines(m_grid, {}, 0, lines);
        // Page count first, for "Page n of m".
        const double body = m_page.height() - headerHeight - footerHeight;
        const double titleHeight = m_setup.title.isEmpty() ? 0 : lineHeight * 2;
        const int perFirst = std::max(1, int((body - titleHeight) / lineHeight) - 1);
        const int perPage = std::max(1, int(body / lineHeight) - 1);
        const int remaining = std::max(0, int(lines.size()) - perFirst);
        const int pages = 1 + (remaining + perPage - 1) / perPage;

        size_t next = 0;
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                m_printer.newPage();
            double y = 0;
            if (m_setup.showPageHeader) {
                drawText(QRectF(0, 0, m_page.width(), headerHeight), m_setup.title, Qt::AlignLeft | Qt::AlignTop, font);
                y = headerHeight;
            }
            if (page == 0 && !m_setup.title.isEmpty()) {
                QFont titleFont = font;
                titleFont.setBold(true);
                titleFont.setPointSizeF(font.pointSizeF() * 1.5);
                drawText(QRectF(0, y, m_page.width(), titleHeight), m_setup.title, Qt::AlignHCenter | Qt::AlignVCenter,
                    titleFont);
                y += titleHeight;
            }
            y = drawCaptions(y, lineHeight, font);
            const int count = page == 0 ? perFirst : perPage;
            for (int i = 0; i < count && next < lines.size(); ++i, ++next)
                y = drawLine(lines[next], y, lineHeight, font);
            if (m_setup.showPageFooter) {
                const QString number
                    = QString(m_setup.pageNumberFormat)
                          .replace(QLatin1String("%1"), QString::number(page + m_setup.startPageIndex))
                          .replace(QLatin1String("%2"), QString::number(pages + m_setup.startPageIndex - 1));
                drawText(QRectF(0, m_page.height() - footerHeight, m_page.width(), footerHeight), number,
                    Qt::AlignRight | Qt::AlignBottom, font);
            }
        }
        painter.end();
        return pages;
    }

private:
    void layOutColumns()
    {
        const QHeaderView* header = m_grid.tableView()->header();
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
    }

    void drawText(const QRectF& rect, const QString& text, int flags, const QFont& font)
    {
        m_painter->setFont(font);
        m_painter->drawText(rect, flags | Qt::TextSingleLine, text);
    }

    double drawCaptions(double y, double lineHeight, const QFont& font)
    {
        QFont bold = font;
        bold.setBold(true);
        double x = 0;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            const QString caption = m_grid.model()->headerData(m_columns[i], Qt::Horizontal).toString();
            const QRectF cell(x, y, m_widths[i], lineHeight);
            m_painter->fillRect(cell, QColor(0xE4, 0xE4, 0xE4));
            drawText(cell.adjusted(2, 0, -2, 0), caption, Qt::AlignLeft | Qt::AlignVCenter, bold);
            x += m_widths[i];
        }
        m_painter->drawLine(QPointF(0, y + lineHeight), QPointF(x, y + lineHeight));
        return y + lineHeight;
    }

    double drawLine(const Line& line, double y, double lineHeight, const QFont& font)
    {
        const GridModel& model = *m_grid.model();
        const double indent = line.level * lineHeight;
        if (line.group) {
            QFont bold = font;
            bold.setBold(true);
            drawText(QRectF(indent, y, m_page.width() - indent, lineHeight), model.data(line.index).toString(),
                Qt::AlignLeft | Qt::AlignVCenter, bold);
            return y + lineHeight;
        }
        double x = indent;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            const QModelIndex cell = model.index(line.index.row(), m_columns[i], line.index.parent());
            const double width = i == 0 ? std::max(0.0, m_widths[i] - indent) : m_widths[i];
            drawText(QRectF(x + 2, y, width - 4, lineHeight), model.data(cell).toString(),
                Qt::AlignLeft | Qt::AlignVCenter, font);
            x += width;
        }
        return y + lineHeight;
    }

    const GridView& m_grid;
    const GridPrintSetup& m_setup;
    QPrinter& m_printer;
    QPainter* m_painter = nullptr;
    QRectF m_page;
    std::vector<int> m_columns;
    std::vector<double> m_widths;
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

void GridPrint::preview(const GridView& grid, const GridPrintSetup& setup, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    setup.applyTo(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
        [&grid, &setup](QPrinter* target) { Painter(grid, setup, *target).run(); });
    dialog.exec();
}

} // namespace zx::ui
