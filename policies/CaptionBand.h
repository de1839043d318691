#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace zx::policies {

/// A window's header: a caption band, cream with bold navy text.
QLabel* caption_band(QWidget* parent, const QString& text);

} // namespace zx::policies
