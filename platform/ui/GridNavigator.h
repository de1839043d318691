#pragma once

#include <QWidget>

class QToolButton;

namespace zx::ui {

/// The record navigator under a grid: first, prior, next, last and refresh.
class GridNavigator : public QWidget
{
    Q_OBJECT

public:
    enum class Button { First, Prior, Next, Last, Refresh };

    explicit GridNavigator(QWidget* parent = nullptr);
    QToolButton* button(Button which) const;

Q_SIGNALS:
    void clicked(zx::ui::GridNavigator::Button which);

private:
    QList<QToolButton*> m_buttons;
};

} // namespace zx::ui
