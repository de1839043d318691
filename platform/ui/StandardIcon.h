#pragma once

#include <QIcon>
#include <QStyle>

namespace zx::ui {

/// The application style's standard icon, made once for the whole program: every widget asking for
/// it shares its pictures instead of reading and decoding them again (a style reads each of its
/// standard icons from its image files at every call). The pictures are read when the icon is first
/// painted or measured, so icons of windows never shown cost nothing.
QIcon standardIcon(QStyle::StandardPixmap which);

} // namespace zx::ui
