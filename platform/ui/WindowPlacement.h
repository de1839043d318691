#pragma once

class QWidget;

namespace zx::ui {

/// Shows a feature window of the main window: the main window owns it, so it stays above the main
/// window when that is clicked; at its first showing it takes its own size (the one its code gave
/// it, else its preferred one) within the screen and is centred over the main window, not put in
/// the corner over the ribbon.
void show_feature_window(QWidget* window, QWidget* mainWindow);

/// Shows a window opened from another one (a dialog shown non-modally, an adder over its editor): at
/// its first showing it is sized and centred over that window, within the screen; later showings keep
/// where the user left it. Raised and activated.
void show_over(QWidget* window, const QWidget* over);

/// The window that was active when `show_over` last showed this one (else the one it was shown
/// over); null for a window never shown that way or whose opener is gone.
QWidget* opened_from(const QWidget* window);

/// Makes a window at least wide enough for its whole title beside the title bar's buttons.
void keep_title_whole(QWidget* window);

/// A sensible size and place for a window that has none yet: size within the room the screen
/// offers, centred over `over` (or the screen).
void place_window(QWidget* window, const QWidget* over);

} // namespace zx::ui
