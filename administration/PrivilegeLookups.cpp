/*
 * Builds the named lookup data sets and the grantee combo used by the privilege grant dialog and
 * the privilege list window. Each function hands its SQL lines and parent to named_data_set or
 * ui::named.
 */
#include "PrivilegeLookups.h"

#include "AdminListParts.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"

namespace zx::administration {

// The caller's from-line sits between the select and the order by, so it sets the source. Every
// result is named v_acm_grantee and ordered by grantee.
db::DataSet* grantee_lookup(const QString& fromLine, QObject* parent)
{
    return named_data_set(QStringLiteral("v_acm_grantee"),
        {QStringLiteral("select t.* "), fromLine, QStringLiteral("order by t.grantee")}, parent);
}

ui::DBLookupComboBox* grantee_combo(const QString& name, db::DataSet* grantees, QWidget* parent)
{
    // GRANTEE is the combo's value field, and the drop-down list shows GRANTEE and GRANTEE_TYPE.
    return ui::named<ui::DBLookupComboBox>(parent, name, grantees, QStringLiteral("GRANTEE"),
        QStringList {QStringLiteral("GRANTEE"), QStringLiteral("GRANTEE_TYPE")});
}

db::DataSet* system_privilege_lookup(QObject* parent)
{
    return named_data_set(QStringLiteral("v_sys_system_privilege_map"),
        {QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_sys_system_privilege_map t"),
            QStringLiteral("where privilege <> 0   -- 0 = ZANTORIX Unused"), QStringLiteral("order by t.name")},
        parent);
}

db::DataSet* role_lookup(QObject* parent)
{
    return named_data_set(QStringLiteral("v_acm_role"),
        {QStringLiteral("select t.*"), QStringLiteral("from v_acm_role t"), QStringLiteral("order by t.role")}, parent);
}

db::DataSet* constant_lookup(
    const QString& name, const QString& field, const QString& first, const QString& second, QObject* parent)
{
    // Example: field Priv_Admin_Option with first NO and second YES gives "select 'NO' as
    // Priv_Admin_Option from dual", "union all", "select 'YES' as Priv_Admin_Option from dual".
    // That is two rows in that order.
    return named_data_set(name,
        {QStringLiteral("select '%1' as %2 from dual").arg(first, field), QStringLiteral("union all"),
            QStringLiteral("select '%1' as %2 from dual").arg(second, field)},
        parent);
}

} // namespace zx::administration
