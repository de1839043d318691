#include "AuditSettings.h"

namespace zx::auditing {

QPointer<Tfr_aud_std_sys_stm> fr_aud_std_sys_stm;
QPointer<Tfr_aud_std_object_tab> fr_aud_std_object_tab;
QPointer<Tfr_aud_std_object> fr_aud_std_object;

namespace {

using ui::GridColumn;
using ui::GridColumns;

GridColumn column(const char* field, const char* caption, int width = 110)
{
    return {QString::fromLatin1(field), QString::fromLatin1(caption), width};
}

GridColumn counted(const char* field, const char* caption, int width)
{
    const ui::GridSummary count {ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")};
    return {QString::fromLatin1(field), QString::fromLatin1(caption), width, true, {}, count, count};
}

SettingCriterion users(const char* sql)
{
    return {"Username", "user_name", "v_acm_user",
        {QStringLiteral("select t.* "), QString::fromLatin1(sql), QStringLiteral("order by t.username")}, "USERNAME",
        {QStringLiteral("USERNAME")}};
}

/// The criteria of both object windows: owner, object type and object name.
QList<SettingCriterion> objectCriteria()
{
    SettingCriterion owner = users("from v_acm_user  t");
    owner.label = "Owner";
    owner.column = "owner";
    return {owner,
        {"Object Type", "object_type", "v_aud_sys_obj_opt_obj_type",
            {QStringLiteral("select t.* "), QStringLiteral("from v_aud_sys_obj_opt_obj_type  t"),
                QStringLiteral("order by t.obj_type")},
            "OBJ_TYPE", {QStringLiteral("OBJ_TYPE")}},
        {"Object Name", "object_name"}};
}

GridColumns objectColumns()
{
    return {counted("OWNER", "Owner", 110), column("OBJECT_NAME", "Object Name", 170),
        column("OBJECT_TYPE", "Object Type", 110)};
}

SettingSpec statements()
{
    return {"fr_aud_std_sys_stm", "Statement [System Privilege] Audits", "v_aud_sys_dba_stmt_audit_opts",
        QStringLiteral("select  t.* from v_aud_sys_dba_stmt_audit_opts t "),
        QStringLiteral(" order by t.audit_option, t.user_name "),
        {users("from v_acm_user t"),
            {"Statement [System Privilege]", "audit_option", "v_aud_sys_stmt_audit_opts_map",
                {QStringLiteral("select t.*, "),
                    QStringLiteral("Decode(IS_SYSTEM_PRIVILEGE, 0, 'NO', 1, 'YES') as IS_SYS_PRIV_YES_NO"),
                    QStringLiteral("from v_aud_sys_stmt_audit_opts_map t "),
                    QStringLiteral("order by t.Audit_Option_Name")},
                "AUDIT_OPTION_NAME", {QStringLiteral("AUDIT_OPTION_NAME"), QStringLiteral("IS_SYS_PRIV_YES_NO")}}},
        {counted("AUDIT_OPTION", "Audit Option", 220), column("USER_NAME", "Username"),
            GridColumn::checkBoxColumn(QStringLiteral("IS_SYSTEM_PRIVILEGE"), QStringLiteral("System Priv."), 85),
            column("PROXY_NAME", "Proxy"), column("SUCCESS", "Success", 95), column("FAILURE", "Failure", 95)},
        shell::ExportWording::Second, false, true,
        {"P_AUD_PRIV_SYS_NOAUDIT", {QStringLiteral("AUDIT_OPTION"), QStringLiteral("USER_NAME")},
            "NoAudit selected Statement Audit ?", "Statement Audit NoAudited !"}};
}

SettingSpec objectOperations()
{
    GridColumns columns = objectColumns();
    columns << column("AUDIT_OPTION", "Audit Option", 130) << column("SUCCESS", "Success", 95)
            << column("FAILURE", "Failure", 95);
    return {"fr_aud_std_object_tab", "Object Privilege Audits", "v_aud_dba_obj_audit_opts_tab",
        QStringLiteral("select  t.* from v_aud_dba_obj_audit_opts_tab t "),
        QStringLiteral(" order by t.owner,  t.object_name, t.object_type  "), objectCriteria(), columns,
        shell::ExportWording::English, false, true,
        {"P_AUD_PRIV_OBJ_NOAUDIT",
            {QStringLiteral("OWNER"), QStringLiteral("OBJECT_NAME"), QStringLiteral("OBJECT_TYPE"),
                QStringLiteral("AUDIT_OPTION")},
            "NoAudit selected Object Audit ?", "Object Audit NoAudited !"}};
}

SettingSpec objectMatrix()
{
    GridColumns columns = objectColumns();
    for (const char* operation : {"ALT", "AUD", "COM", "DEL", "GRA", "IND", "INS", "LOC", "REN", "SEL", "UPD", "EXE",
             "CRE", "REA", "WRI", "FBK"})
        columns << column(operation, operation, 44);
    return {"fr_aud_std_object", "Object Privilege Audits - Oracle Classic", "v_aud_dba_obj_audit_opts",
        QStringLiteral("select  t.* from v_aud_dba_obj_audit_opts t "),
        QStringLiteral(" order by t.owner,  t.object_name, t.object_type  "), objectCriteria(), columns,
        shell::ExportWording::English, true, false, {}};
}

} // namespace

Tfr_aud_std_sys_stm::Tfr_aud_std_sys_stm(QWidget* parent)
    : AuditSettingWindow(statements(), parent)
{ }

Tfr_aud_std_object_tab::Tfr_aud_std_object_tab(QWidget* parent)
    : AuditSettingWindow(objectOperations(), parent)
{ }

Tfr_aud_std_object::Tfr_aud_std_object(QWidget* parent)
    : AuditSettingWindow(objectMatrix(), parent)
{ }

} // namespace zx::auditing
