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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// Where the header's sections start, in this band's coordinates.
    int origin() const;
    QList<std::pair<int, QString>> placedTexts() const;

    QPointer<GridModel> m_model;
    QPointer<QHeaderView> m_header;
};

} // namespace zx::ui
