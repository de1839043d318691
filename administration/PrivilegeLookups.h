#pragma once

#include <QString>

class QObject;
class QWidget;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class DBLookupComboBox;
}

namespace zx::administration {

/// The grantees (users and roles) with their type; fromLine is "from v_acm_grantee t" or, in
/// some windows, with two blanks.
db::DataSet* grantee_lookup(const QString& fromLine, QObject* parent);
/// A lookup over the grantees whose list shows the name and the type.
ui::DBLookupComboBox* grantee_combo(const QString& name, db::DataSet* grantees, QWidget* parent);
/// The system privileges one may grant (privilege 0 is the schema's unused one).
db::DataSet* system_privilege_lookup(QObject* parent);
/// The roles.
db::DataSet* role_lookup(QObject* parent);
/// A constant two-value lookup built from dual: "select 'A' as Field from dual", "union all", ...
db::DataSet* constant_lookup(
    const QString& name, const QString& field, const QString& first, const QString& second, QObject* parent);

} // namespace zx::administration
