#pragma once

#include <QString>
#include <QWidget>

#include <utility>

namespace zx::ui {

/// The one way to make a widget with its component name: the widget's own constructor arguments
/// come after the name, the parent is passed last as Qt's constructors take it.
///
///     auto* save = named<QPushButton>(panel, "Button_Save", "Save");
///     auto* name = named<QLineEdit>(panel, "Edit1");
template<class Widget, class... Args> Widget* named(QWidget* parent, const QString& name, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    return widget;
}

} // namespace zx::ui
