#pragma once

#include <QFont>
#include <QStringList>

class QPaintDevice;

namespace zx::ui {

/// A cell's text broken into the lines it prints as in a width: at word boundaries where it can,
/// anywhere in a word longer than the width, and at its own line breaks. Always one line at least.
QStringList wrappedLines(const QString& text, const QFont& font, QPaintDevice* device, double width);

} // namespace zx::ui
