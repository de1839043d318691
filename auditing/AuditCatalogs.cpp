/*
 * Defines the four catalog windows as data. Each spec function fills a CatalogSpec with a one-line
 * select, its order, how criteria join it, the search fields, the grid columns and the detail
 * lists. Each window constructor only hands its spec to AuditCatalogWindow. The select is written
 * once: searches append criteria to it as a string, and laidOut splits it into the lines that
 * activation opens, so the searched query and the opened query stay the same text.
 */
#include "AuditCatalogs.h"

namespace zx::auditing {

QPointer<Tfr_aud_sys_action> fr_aud_sys_action;
QPointer<Tfr_aud_sys_stmt_opt> fr_aud_sys_stmt_opt;
QPointer<Tfr_aud_sys_obj_opt> fr_aud_sys_obj_opt;
QPointer<Tfr_sys_system_privilege> fr_sys_system_privilege;

namespace {

using ui::GridColumn;
using ui::GridColumns;

// Adds a footer count to the column. Every grid and every detail list defined here uses it on
// exactly one column.
GridColumn counted(const char* field, const char* caption, int width)
{
    const ui::GridSummary count {ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")};
    return {QString::fromLatin1(field), QString::fromLatin1(caption), width, true, {}, count};
}

// Plain columns default to 90 wide.
GridColumn column(const char* field, const char* caption, int width = 90)
{
    return {QString::fromLatin1(field), QString::fromLatin1(caption), width};
}

// Shows the field as a check box, always 80 wide.
GridColumn flag(const char* field, const char* caption)
{
    return GridColumn::checkBoxColumn(QString::fromLatin1(field), QString::fromLatin1(caption), 80);
}

/// The one-line query of a catalog and its order, laid out as activation opens it.
QStringList laidOut(const QString& select, const QString& order)
{
    // Splits select plus order at double spaces, which is where the selects below break their
    // clauses, then trims each piece and drops the empty ones. For the privileges catalog this
    // gives three lines: 'select t.privilege, t.name, t.property', 'from
    // v_sys_system_privilege_map t' and 'order by t.name'.
    QStringList lines;
    for (const QString& part : (select + order).split(QStringLiteral("  "), Qt::SkipEmptyParts))
        lines.append(part.trimmed());
    return lines;
}

CatalogSpec catalogSpec(const char* instance, const char* caption, const char* dataSet, const QString& select,
    const QString& order, shell::SearchJoin join, const QList<CatalogCriterion>& criteria, const GridColumns& columns,
    const QList<CatalogDetail>& details)
{
    // The braces fill CatalogSpec field by field in declaration order, so this list must follow
    // the struct's field order.
    return {instance, caption, dataSet, select, laidOut(select, order), order, join, criteria, columns, details};
}

CatalogSpec auditActions()
{
    // Counts each action's enabled object and statement links in two grouped subqueries. The
    // Oracle (+) outer joins keep actions with no enabled link, with an empty count.
    const QString select = QStringLiteral(
        "select t.rowid, t.*, a.Active_Action as Active_Obj, b.Active_Action as Active_Stmt  from v_aud_sys_action t,  "
        "(  select action_id, count(*) as Active_Action  from v_aud_sys_obj_opt_act  where act_enabled = 1  group by "
        "action_id  ) a,  (  select action_id, count(*) as Active_Action  from v_aud_sys_stmt_opt_act  where "
        "act_enabled = 1  group by action_id  ) b  where t.action_id = a.action_id(+)  and   t.action_id = "
        "b.action_id(+) ");
    // Action name is searched as a pattern and action id as an integer. The two details, Object
    // and Statement, go into tabs, and each is bound to the current action's ACTION_ID.
    return catalogSpec("fr_aud_sys_action", "Standard Audit Actions", "v_aud_sys_action", select,
        QStringLiteral(" order by t.action_name"), shell::SearchJoin::AndOnly,
        {{"Action Name", "t.action_name"}, {"Action Id", "t.action_id", true}},
        {counted("ACTION_NAME", "Action Name", 260), column("ACTION_ID", "Action Id", 80),
            column("ACTIVE_OBJ", "Active Obj.", 90), column("ACTIVE_STMT", "Active Stmt.", 90)},
        {{"Object", "v_aud_sys_obj_opt_act",
             {QStringLiteral("select t.* from v_aud_sys_obj_opt_act t"), QStringLiteral("where action_id = :ACTION_ID"),
                 QStringLiteral("order by t.obj_type, t.audit_option")},
             {QStringLiteral("ACTION_ID")},
             {counted("OBJ_TYPE", "Object Type", 180), column("AUDIT_OPTION", "Audit Option", 180),
                 flag("ACT_ENABLED", "Enabled")}},
            {"Statement", "v_aud_sys_stmt_opt_act",
                {QStringLiteral("select t.* from v_aud_sys_stmt_opt_act t"),
                    QStringLiteral("where action_id = :ACTION_ID"), QStringLiteral("order by t.option_name")},
                {QStringLiteral("ACTION_ID")},
                {column("OPTION_ID", "Option Id", 80), counted("OPTION_NAME", "Option Name", 240),
                    flag("IS_SHORTCUT", "Is Shortcut"), flag("IS_SYS_PRIV", "Is Sys. Priv."),
                    flag("ACT_ENABLED", "Enabled")}}});
}

CatalogSpec statementOptions()
{
    // Counts enabled actions per statement option through an outer-joined subquery, so options
    // with none still appear.
    const QString select = QStringLiteral(
        "select t.rowid, t.*, a.Active_Action  from v_aud_sys_stmt_opt t,  (  select option_id, count(*) as "
        "Active_Action  from v_aud_sys_stmt_opt_act  where act_enabled = 1  group by option_id  ) a  where "
        "t.option_id = a.option_id(+) ");
    // A single detail with an empty tab caption, so it shows directly under the catalog and
    // follows OPTION_ID.
    return catalogSpec("fr_aud_sys_stmt_opt", "Standard Audit SQL Statements and Operations", "v_aud_sys_stmt_opt",
        select, QStringLiteral(" order by t.option_name"), shell::SearchJoin::AndOnly,
        {{"Option Name", "t.option_name"}, {"Option Id", "t.option_id", true}},
        {counted("OPTION_NAME", "Option Name", 260), column("OPTION_ID", "Option Id", 80),
            flag("IS_SHORTCUT", "Is Shortcut"), flag("IS_SYS_PRIV", "Is Sys. Priv."),
            column("ACTIVE_ACTION", "Active Action", 100)},
        {{"", "v_aud_sys_stmt_opt_act",
            {QStringLiteral("select t.* from v_aud_sys_stmt_opt_act t"), QStringLiteral("where option_id = :OPTION_ID"),
                QStringLiteral("order by t.option_name")},
            {QStringLiteral("OPTION_ID")},
            {column("ACTION_ID", "Action Id", 80), counted("ACTION_NAME", "Action Name", 240),
                flag("ACT_ENABLED", "Enabled")}}});
}

CatalogSpec objectOperations()
{
    // Operations are keyed by the pair of object type and audit option, so the count, the outer
    // join and the detail's two master fields all use both columns.
    const QString select = QStringLiteral(
        "select t.rowid, t.*, a.Active_Action  from v_aud_sys_obj_opt t,  (  select obj_type, audit_option, count(*) "
        "as Active_Action  from v_aud_sys_obj_opt_act  where act_enabled = 1  group by obj_type, audit_option  ) a  "
        "where t.obj_type = a.obj_type(+)  and t.audit_option = a.audit_option(+) ");
    // Both criteria are name patterns and neither is an id, so both edits are upper-cased as
    // typed.
    return catalogSpec("fr_aud_sys_obj_opt", "Standard Audit Schema Object Auditing Operations", "v_aud_sys_obj_opt",
        select, QStringLiteral(" order by  t.obj_type, t.audit_option"), shell::SearchJoin::AndOnly,
        {{"Object Type", "t.obj_type"}, {"Audit Option", "t.audit_option"}},
        {counted("OBJ_TYPE", "Object Type", 200), column("AUDIT_OPTION", "Audit Option", 200),
            column("ACTIVE_ACTION", "Active Action", 100)},
        {{"", "v_aud_sys_obj_opt_act",
            {QStringLiteral("select t.* from v_aud_sys_obj_opt_act t"), QStringLiteral("where obj_type = :OBJ_TYPE"),
                QStringLiteral("and audit_option = :AUDIT_OPTION"),
                QStringLiteral("order by t.obj_type, t.audit_option")},
            {QStringLiteral("OBJ_TYPE"), QStringLiteral("AUDIT_OPTION")},
            {column("ACTION_ID", "Action Id", 80), counted("ACTION_NAME", "Action Name", 240),
                flag("ACT_ENABLED", "Enabled")}}});
}

CatalogSpec systemPrivileges()
{
    // This select has no where clause of its own, while the three above end in join conditions. It
    // therefore joins criteria with WhereThenAnd instead of AndOnly. It has no detail lists.
    return catalogSpec("fr_sys_system_privilege", "System Privileges", "v_sys_system_privilege_map",
        QStringLiteral("select t.privilege, t.name, t.property  from v_sys_system_privilege_map t"),
        QStringLiteral(" order by t.name"), shell::SearchJoin::WhereThenAnd,
        {{"Privilege Name", "t.name"}, {"Privilege Id", "t.privilege", true}},
        {counted("NAME", "Privilege Name", 300), column("PRIVILEGE", "Privilege Id", 90),
            column("PROPERTY", "Property", 80)},
        {});
}

} // namespace

// The spec is built fresh for each window, and AuditCatalogWindow keeps its own copy in m_spec.
Tfr_aud_sys_action::Tfr_aud_sys_action(QWidget* parent)
    : AuditCatalogWindow(auditActions(), parent)
{ }

Tfr_aud_sys_stmt_opt::Tfr_aud_sys_stmt_opt(QWidget* parent)
    : AuditCatalogWindow(statementOptions(), parent)
{ }

Tfr_aud_sys_obj_opt::Tfr_aud_sys_obj_opt(QWidget* parent)
    : AuditCatalogWindow(objectOperations(), parent)
{ }

Tfr_sys_system_privilege::Tfr_sys_system_privilege(QWidget* parent)
    : AuditCatalogWindow(systemPrivileges(), parent)
{ }

} // namespace zx::auditing
