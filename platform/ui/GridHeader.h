#pragma once

#include <QHeaderView>
#include <QSet>

class QMimeData;

namespace zx::ui {

/// The grid's column header: click sorts, the button at a section's right edge opens the column's
/// filter, and a header dragged away drops on the group-by box. Group chips dropped back ungroup.
class GridHeader : public QHeaderView
{
    Q_OBJECT

public:
    /// Mime types of a dragged column header and of a dragged group chip; the data is the column.
    static inline const QString columnMimeType = QStringLiteral("application/x-zx-grid-column");
    static inline const QString groupMimeType = QStringLiteral("application/x-zx-grid-group");

    explicit GridHeader(QWidget* parent = nullptr);

    /// Columns whose filter button shows as active.
    void setFilteredColumns(const QSet<int>& columns);
    /// Shows or hides the filter buttons; hidden, a click there is an ordinary header click.
    void setFilterButtonsShown(bool shown);
    bool filterButtonsShown() const { return m_filterButtons; }
    /// The filter button's rectangle of a logical section, in viewport coordinates.
    QRect filterButtonRect(int logicalIndex) const;

    static QMimeData* mimeDataFor(const QString& type, int column);
    /// The column a mime data of that type carries; -1 when none.
    static int columnFrom(const QMimeData* data, const QString& type);

Q_SIGNALS:
    void filterButtonClicked(int logicalIndex);
    void ungroupRequested(int logicalIndex);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QSet<int> m_filtered;
    bool m_filterButtons = true;
    int m_pressedSection = -1;
    QPoint m_pressPos;
    bool m_pressedOnButton = false;
};

} // namespace zx::ui
