#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace zx::ui {

/// The band above a grid where column headers are dropped to group by them. Each grouped column
/// shows as a chip, outermost first; a chip dragged back onto the header ungroups its column.
class GridGroupBox : public QWidget
{
    Q_OBJECT

public:
    static inline const QString hintText = QStringLiteral("Drag a column header here to group by that column");

    explicit GridGroupBox(QWidget* parent = nullptr);

    /// The grouped columns and their captions, outermost first.
    void setGroups(const QList<int>& columns, const QStringList& captions);
    QStringList chipTexts() const;
    void setColors(const QColor& background, const QColor& text);

Q_SIGNALS:
    /// A column header was dropped: group by it at that level (-1 appends).
    void groupRequested(int column, int level);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int levelAt(const QPoint& pos) const;

    QHBoxLayout* m_layout;
    QLabel* m_hint;
    QList<QLabel*> m_chips;
    QList<int> m_columns;
    QPoint m_pressPos;
};

} // namespace zx::ui
