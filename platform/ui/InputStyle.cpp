#include "InputStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace zx::ui {

InputStyle::InputStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{ }

void InputStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    const auto* box = qobject_cast<const QComboBox*>(widget);
    if (element != PE_PanelButtonCommand || !box || box->isEditable())
        return;
    // Inside the outline the base style drew, the palette's colour, a shade darker while pressed.
    const QColor colour = option->palette.color(QPalette::Button);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(option->state & State_Sunken ? colour.darker(105) : colour);
    painter->drawRect(option->rect.adjusted(1, 1, -1, -1));
    painter->restore();
}

} // namespace zx::ui
