#pragma once

class QAbstractItemView;

namespace zx::ui {

/// Makes the body repaint its rows where the focus frame comes and goes: when it gains or loses
/// the focus and, while it has it, when it scrolls (rows move as pixels, the frame with them).
/// Called once by each grid body's constructor.
void watch_body_focus(QAbstractItemView* body);

/// Draws a focus frame round a grid body's viewport while the body has the focus, so that the
/// focus shows also where no row does (an empty grid, a current row scrolled away). Called by the
/// body's paintEvent after its own painting.
void draw_body_focus(QAbstractItemView* body);

} // namespace zx::ui
