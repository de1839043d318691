#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace zx::ui {

/// A cream edit made with its name by the factory, of at most maxLength characters (0: no limit);
/// a secret one shows "*" for each character.
QLineEdit* input_edit(QWidget* parent, const QString& name, int maxLength = 0, bool secret = false);

/// The same, turning what is typed into upper case (codes and Oracle names).
QLineEdit* upper_case_edit(QWidget* parent, const QString& name, int maxLength, bool secret = false);

/// A read-only silver edit that shows a value.
QLineEdit* shown_edit(QWidget* parent, const QString& name);

/// The edit's text is upper case, however it comes (typed, pasted or set by the program).
void upper_case_input(QLineEdit* edit);

} // namespace zx::ui
