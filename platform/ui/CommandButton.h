#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace zx::ui {

/// A push button with its component name and caption that never acts as a dialog's default
/// button: Enter in an input does not press it.
QPushButton* command_button(const QString& name, const QString& caption, QWidget* parent);

} // namespace zx::ui
