#pragma once

#include <QLayout>
#include <QList>

namespace zx::auditing {

/// Lays its widgets out left to right and wraps to a new line where the width runs out, each
/// widget at its own size hint (the filter panels of the trail search).
class FlowLayout : public QLayout
{
    Q_OBJECT

public:
    static constexpr int defaultSpacing = 4;

    explicit FlowLayout(QWidget* parent = nullptr, int spacing = defaultSpacing);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect& rect) override;

private:
    /// Places the items in the rectangle (or only measures); returns the height used.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
    int m_gap;
};

} // namespace zx::auditing
