#include "GridFooter.h"

#include "GridModel.h"

#include <QHeaderView>
#include <QPainter>

#include <algorithm>

namespace zx::ui {

GridFooter::GridFooter(GridModel* model, QHeaderView* header, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_header(header)
{
    setObjectName(QStringLiteral("footer"));
    setAutoFillBackground(true);
    const auto repaint = [this] { update(); };
    connect(model, &GridModel::arrangementChanged, this, repaint);
    connect(model, &GridModel::footersChanged, this, repaint);
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
}

void GridFooter::setColors(const QColor& background, const QColor& text)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    setPalette(palette);
}

QSize GridFooter::sizeHint() const
{
    return QSize(100, fontMetrics().height() + 8);
}

QList<GridFooter::Placed> GridFooter::placedTexts() const
{
    QList<Placed> placed;
    if (!m_model || !m_header)
        return placed;
    // The summary of a hidden column (a grouped one) shows under the first shown column without
    // a summary of its own, so the count stays in sight when the grid is grouped by it.
    QList<int> homeless;
    QStringList homelessTexts;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (m_header->isSectionHidden(column) && !m_model->footerText(column).isEmpty()) {
            homeless.append(column);
            homelessTexts.append(m_model->footerText(column));
        }
    }
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int column = m_header->logicalIndex(visual);
        if (m_header->isSectionHidden(column))
            continue;
        const QString text = m_model->footerText(column);
        if (!text.isEmpty())
            placed.append({column, column, text});
        else if (!homeless.isEmpty()) {
            placed.append({column, homeless.front(), homelessTexts.join(QStringLiteral("  "))});
            homeless.clear();
        }
    }
    return placed;
}

QString GridFooter::shownText(int column) const
{
    for (const Placed& at : placedTexts()) {
        if (at.column == column)
            return at.text;
    }
    return {};
}

int GridFooter::origin() const
{
    // Sections are placed as in the header's viewport, which may sit right of this band's left edge.
    return m_header->viewport()->mapTo(window(), QPoint()).x() - mapTo(window(), QPoint()).x();
}

int GridFooter::columnAt(int x) const
{
    return m_header ? m_header->logicalIndexAt(x - origin()) : -1;
}

int GridFooter::summaryColumnAt(int x) const
{
    const int column = columnAt(x);
    for (const Placed& at : placedTexts()) {
        if (at.column == column)
            return at.owner;
    }
    return column;
}

void GridFooter::paintEvent(QPaintEvent*)
{
    if (!m_model || !m_header)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int origin = this->origin();
    const QList<Placed> placed = placedTexts();
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const int column = placed[i].column;
        const QString& text = placed[i].text;
        const int left = origin + m_header->sectionViewportPosition(column);
        // A text wider than its column runs on over the columns right of it that show none, so the
        // number is never cut ("Rec No = 12" under a narrow first column).
        const int room = i + 1 < placed.size() ? origin + m_header->sectionViewportPosition(placed[i + 1].column) - left
                                               : width() - left;
        const int width
            = std::max(m_header->sectionSize(column), std::min(room, fontMetrics().horizontalAdvance(text) + 12));
        const QRect cell(left, 0, width, height());
        painter.drawRect(cell.adjusted(1, 2, -2, -3));
        painter.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    }
}

} // namespace zx::ui
