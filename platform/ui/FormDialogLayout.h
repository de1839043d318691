#pragma once

#include <QList>

class QFormLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace zx::ui {

/// Lays out a dialog as the console's record dialogs are: the form taking the height, a row of
/// its command buttons on the right, the status bar at the bottom. Returns the dialog's layout.
QVBoxLayout* lay_out_form_dialog(
    QWidget* dialog, QFormLayout* form, const QList<QPushButton*>& buttons, QWidget* statusBar);

} // namespace zx::ui
