#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace zx::administration {

/// A cream edit of at most maxLength characters (0: no limit), masked with "*" when secret; made
/// with its name by ui::named, in the factory's order (parent, name, then its own arguments).
QLineEdit* input_edit(QWidget* parent, const QString& name, int maxLength, bool secret);

/// A read-only silver edit that shows a value of the row.
QLineEdit* shown_edit(QWidget* parent, const QString& name);

} // namespace zx::administration
