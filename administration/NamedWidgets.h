#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace zx::administration {

/// A cream edit of at most maxLength characters (0: no limit), masked with "*" when secret.
QLineEdit* input_edit(const QString& name, int maxLength, bool secret, QWidget* parent);

/// A read-only silver edit that shows a value of the row.
QLineEdit* shown_edit(const QString& name, QWidget* parent);

} // namespace zx::administration
