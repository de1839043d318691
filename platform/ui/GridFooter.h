#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QHeaderView;

namespace zx::ui {

class GridModel;

/// The band under a grid showing each column's footer summary ("Rec No = 12") under its column.
class GridFooter : public QWidget
{
    Q_OBJECT

public:
    GridFooter(GridModel* model, QHeaderView* header, QWidget* parent = nullptr);

    void setColors(const QColor& background, const QColor& text);
    QSize sizeHint() const override;
    /// The text shown under a column: its own summary, or that of a hidden column; empty for none.
    QString shownText(int column) const;
    /// The column under a point of the band; -1 when none.
    int columnAt(int x) const;
    /// The column whose summary the cell at a point shows: the hidden grouped column whose count
    /// stands there, else the column under the point; -1 when none. The footer's menu acts on it.
    int summaryColumnAt(int x) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// Where the header's sections start, in this band's coordinates.
    int origin() const;
    /// A text of the band: the column it stands under, the column whose summary it is, the text.
    struct Placed
    {
        int column;
        int owner;
        QString text;
    };
    QList<Placed> placedTexts() const;

    QPointer<GridModel> m_model;
    QPointer<QHeaderView> m_header;
};

} // namespace zx::ui
