#include "MainRibbonButtons.h"

namespace zx::shell {

namespace {
const QString trails = QStringLiteral("dxRbTab_Audit_Trails");
const QString policies = QStringLiteral("dxRbTab_Audit_Policy");
const QString security = QStringLiteral("dxRbTab_Security");
const QString issues = QStringLiteral("dxRbTab_Issue_Tracking");
const QString alerts = QStringLiteral("dxRb_Tab_Alert");
const QString reports = QStringLiteral("dxRbTab_Reports");
const QString admin = QStringLiteral("dxRbTab_Admin");
const QString tools = QStringLiteral("dxRbTab_Tools");
} // namespace

const QList<MainRibbonTab>& MainRibbonButtons::tabs()
{
    static const QList<MainRibbonTab> list {
        {QStringLiteral("dxRbTab_ZANTORIX"), QStringLiteral("Zantorix")},
        {trails, QStringLiteral("Audit Trails")},
        {policies, QStringLiteral("Audit Policies")},
        {security, QStringLiteral("Security")},
        {issues, QStringLiteral("Issue Tracking")},
        {alerts, QStringLiteral("Alerts")},
        {reports, QStringLiteral("Reports")},
        {admin, QStringLiteral("Administration")},
        {tools, QStringLiteral("Tools")},
        {QStringLiteral("dxRbTabAbout"), QStringLiteral("About...")},
    };
    return list;
}

const QStringList& MainRibbonButtons::roleTabs()
{
    static const QStringList list {trails, policies, security, issues, alerts, reports, admin, tools};
    return list;
}

const QList<MainRibbonButton>& MainRibbonButtons::buttons()
{
    auto b = [](const QString& tab, const char* group, const char* caption, const char* window, bool modal = false) {
        return MainRibbonButton {
            tab, QString::fromUtf8(group), QString::fromUtf8(caption), QString::fromUtf8(window), modal};
    };
    static const QList<MainRibbonButton> list {
        b(trails, "Unified Trails Monitor", "Unified Trails Monitor", "fr_sys_trail_monitor"),
        b(trails, "Unified Audit Trails", "Unified Audit Trails", "fr_sys_unf_trail"),
        b(trails, "Alert Trail", "Alert Trail", ""),
        b(policies, " Access Control ", "Policies", "fr_acc_pol"),
        b(policies, " Access Control ", "Cache", "fr_acc_pol_cache"),
        b(policies, " Standard Audit ", "Policies", "fr_aud_pol"),
        b(policies, " Standard Audit ", "Cache", "fr_aud_pol_cache"),
        b(policies, "RTP DDL", "Policies", "fr_rtp_ddl_pol"),
        b(policies, "RTP DDL", "Cache", "fr_rtp_ddl_pol_cache"),
        b(policies, "RTP DML", "Policies", "fr_rtp_dml_pol"),
        b(policies, "RTP DML", "Cache", "fr_rtp_dml_pol_cache"),
        b(policies, "Policy Debug", "Debug Logs", "fr_sys_pol_debug"),
        b(policies, "Standard Audit Map", "Audit Actions", "fr_aud_sys_action"),
        b(policies, "Standard Audit Map", "Statements", "fr_aud_sys_stmt_opt"),
        b(policies, "Standard Audit Map", "Objects", "fr_aud_sys_obj_opt"),
        b(policies, "Standard Audit Map", "Privileges", "fr_sys_system_privilege"),
        b(policies, "Oracle Audits Settings", "Statements", "fr_aud_std_sys_stm"),
        b(policies, "Oracle Audits Settings", "Objects", "fr_aud_std_object_tab"),
        b(policies, "Oracle Audits Settings", "Fine-Grained", "fr_rtp_dml_fga_pol"),
        b(policies, "Oracle Audits Settings", "Obj. Native", "fr_aud_std_object"),
        b(security, "Privileges", "System Privileges", "fr_acm_priv_system"),
        b(security, "Privileges", "Object Privileges", "fr_acm_priv_object"),
        b(security, "Privileges", "Role Privileges", "fr_acm_priv_role"),
        b(security, "Users && Roles", "Users", "fr_acm_user"),
        b(security, "Users && Roles", "Roles", "fr_acm_role"),
        b(security, "System Profiles", "Profiles", "fr_acm_profile"),
        b(security, "System Profiles", "Profile Limits", "fr_acm_profile_limit"),
        b(issues, "Issue Tracking", "Issues", "fr_its_issue"),
        b(issues, "Issue Tracking", "Groups", "fr_its_issue_group"),
        b(issues, "Issue Tracking", "Classes", "fr_its_issue_class"),
        b(alerts, "Alerts && Notifications", "Alerts", "fr_aln_alert"),
        b(alerts, "Channels", "Channels", "fr_aln_channel"),
        b(alerts, "Recipents && Roles", "Recipents", "fr_aln_rcp_rcpt"),
        b(alerts, "Recipents && Roles", "Rcpt. Roles", "fr_aln_rcp_role"),
        b(reports, "Reporting Center", "Reporting Center", "fr_REP_CENTER"),
        b(admin, "System Components", "System Components", "fr_sys_manage"),
        b(admin, "System Components", "System Error Log", "fr_sys_error_log"),
        b(admin, "Zantorix Users && Roles", "Zantorix Accounts", "fr_zantorix_user"),
        b(admin, "Zantorix Users && Roles", "Zantorix Roles", "fr_zantorix_role"),
        b(admin, "System Factors", "System Factors", "fr_sys_factor"),
        b(admin, "Database Jobs", "Database Jobs", "fr_sys_job"),
        b(tools, "Tools", "Pass. Change", "fr_sec_pass_own", true),
        b(tools, "Tools", "Back-End Version", "fr_sys_version"),
        b(QStringLiteral("dxRbTabAbout"), "Info", "Info", "AboutBox", true),
    };
    return list;
}

const QStringList& MainRibbonButtons::productRoles()
{
    static const QStringList list {QStringLiteral("ZANTORIX_ADMIN"), QStringLiteral("ZANTORIX_ACCTMGR"),
        QStringLiteral("ZANTORIX_AUDIT"), QStringLiteral("ZANTORIX_SECANALYST")};
    return list;
}

QStringList MainRibbonButtons::tabsOfRole(const QString& role)
{
    if (role == QLatin1String("ZANTORIX_ADMIN") || role == QLatin1String("ZANTORIX_SECANALYST"))
        return {trails, policies, security, issues, reports, admin, tools};
    if (role == QLatin1String("ZANTORIX_ACCTMGR"))
        return {security, reports, tools};
    if (role == QLatin1String("ZANTORIX_AUDIT"))
        return {trails, policies, issues, reports, tools};
    return {};
}

} // namespace zx::shell
