#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

#include <type_traits>
#include <utility>

namespace zx::ui {

/// The one way to make a widget with its component name: the widget's own constructor arguments
/// come after the name, the parent is passed last as Qt's constructors take it. A push button made
/// here never acts as a dialog's default button: Enter in an input does not press it.
///
///     auto* save = named<QPushButton>(panel, "Button_Save", "Save");
///     auto* name = named<QLineEdit>(panel, "Edit1");
template<class Widget, class... Args> Widget* named(QWidget* parent, const QString& name, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    if constexpr (std::is_base_of_v<QPushButton, Widget>)
        widget->setAutoDefault(false);
    return widget;
}

} // namespace zx::ui
