#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace zx::policies {

/// A push button with its component name and caption.
QPushButton* named_button(QWidget* parent, const QString& name, const QString& caption);

} // namespace zx::policies
