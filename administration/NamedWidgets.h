#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DBLookupComboBox;
}

namespace zx::administration {

/// A cream lookup over one field of a lookup data set, which is both its key and its text.
ui::DBLookupComboBox* lookup_combo(const QString& name, db::DataSet* list, const QString& field, QWidget* parent);

/// A cream edit of at most maxLength characters (0: no limit), masked with "*" when secret.
QLineEdit* input_edit(const QString& name, int maxLength, bool secret, QWidget* parent);

/// A read-only silver edit that shows a value of the row.
QLineEdit* shown_edit(const QString& name, QWidget* parent);

} // namespace zx::administration
