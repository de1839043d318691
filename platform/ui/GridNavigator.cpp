#include "GridNavigator.h"

#include "StandardIcon.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace zx::ui {

GridNavigator::GridNavigator(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("navigator"));
    struct Item
    {
        Button button;
        const char* name;
        const char* tip;
        QStyle::StandardPixmap icon;
    };
    const Item items[] = {
        {Button::First, "navFirst", "First record", QStyle::SP_MediaSkipBackward},
        {Button::Prior, "navPrior", "Prior record", QStyle::SP_MediaSeekBackward},
        {Button::Next, "navNext", "Next record", QStyle::SP_MediaSeekForward},
        {Button::Last, "navLast", "Last record", QStyle::SP_MediaSkipForward},
        {Button::Refresh, "navRefresh", "Refresh", QStyle::SP_BrowserReload},
    };
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (const Item& item : items) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(item.name));
        button->setToolTip(QLatin1String(item.tip));
        button->setIcon(standardIcon(item.icon));
        button->setAutoRaise(true);
        const Button which = item.button;
        connect(button, &QToolButton::clicked, this, [this, which] { Q_EMIT clicked(which); });
        layout->addWidget(button);
        m_buttons.append(button);
    }
    layout->addStretch();
}

QToolButton* GridNavigator::button(Button which) const
{
    return m_buttons.value(int(which));
}

} // namespace zx::ui
