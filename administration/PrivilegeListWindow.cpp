/*
 * Drives the System Privileges and Role Privileges list windows from one class, with Kind choosing
 * the view, column set, field names, procedures and messages. Search builds a where clause from
 * the lookup combos and reloads the grants data set shown in the grid. Grant runs the shared grant
 * dialog of the same kind. Revoke walks the focused row or all listed rows and makes one revoke
 * call per row. The Default and non-Default buttons, shown only for roles, set the role-default
 * flag on the focused row. FormActivate loads the lookups on each activation.
 */
#include "PrivilegeListWindow.h"

#include "AdminListParts.h"
#include "PrivilegeGrantDialog.h"
#include "PrivilegeLookups.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/BuildSearchWhere.h"
#include "shell/CheckGridSelection.h"
#include "shell/ConfirmedCall.h"
#include "shell/ExportGrid.h"
#include "shell/ForEachRow.h"
#include "shell/MsgDlg.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/SearchKeys.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

namespace zx::administration {

// Shared handles to the two list windows, one per Kind.
QPointer<PrivilegeListWindow> fr_acm_priv_system;
QPointer<PrivilegeListWindow> fr_acm_priv_role;

namespace {

bool isRole(PrivilegeListWindow::Kind kind)
{
    return kind == PrivilegeListWindow::Kind::Role;
}

// The grid field that holds a row's granted item, read when revoking: GRANTED_ROLE for roles and
// PRIVILEGE for system privileges.
QString itemField(PrivilegeListWindow::Kind kind)
{
    return isRole(kind) ? QStringLiteral("GRANTED_ROLE") : QStringLiteral("PRIVILEGE");
}

// Each entry is field name, caption and width. Roles show the default-role flag, while system
// privileges show the grantee type instead.
ui::GridColumns grantColumns(PrivilegeListWindow::Kind kind)
{
    if (isRole(kind))
        return {{QStringLiteral("GRANTEE"), QStringLiteral("Grantee"), 160},
            {QStringLiteral("GRANTED_ROLE"), QStringLiteral("Granted Role"), 220},
            {QStringLiteral("ADMIN_OPTION"), QStringLiteral("Admin Option"), 100},
            {QStringLiteral("DEFAULT_ROLE"), QStringLiteral("Default Role"), 100}};
    return {{QStringLiteral("GRANTEE"), QStringLiteral("Grantee"), 160},
        {QStringLiteral("GRANTEE_TYPE"), QStringLiteral("Grantee Type"), 100},
        {QStringLiteral("PRIVILEGE"), QStringLiteral("System Privilege"), 240},
        {QStringLiteral("ADMIN_OPTION"), QStringLiteral("Admin Option"), 100}};
}

} // namespace

// Both kinds create every widget, including the role-only default lookup, combo and buttons, which
// the system kind hides below. The admin-option constants list NO then YES; the default-role
// constants list YES then NO. grants starts on the whole view until Search replaces its SQL with a
// filtered, ordered query.
PrivilegeListWindow::PrivilegeListWindow(Kind kind, QWidget* parent)
    : ActivatedWindow(parent)
    , v_acm_grantee(grantee_lookup(
          isRole(kind) ? QStringLiteral("from v_acm_grantee  t") : QStringLiteral("from v_acm_grantee t"), this))
    , itemLookup(isRole(kind) ? role_lookup(this) : system_privilege_lookup(this))
    , v_priv_admin_option(constant_lookup(QStringLiteral("v_priv_admin_option"), QStringLiteral("Priv_Admin_Option"),
          QStringLiteral("NO"), QStringLiteral("YES"), this))
    , v_default_role(constant_lookup(QStringLiteral("v_default_role"), QStringLiteral("Default_Role"),
          QStringLiteral("YES"), QStringLiteral("NO"), this))
    , DBLookupComboBox_Grantee(grantee_combo(QStringLiteral("DBLookupComboBox_Grantee"), v_acm_grantee, this))
    , DBLookupComboBox_Item(ui::named<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox_Item"), itemLookup,
          isRole(kind) ? QStringLiteral("ROLE") : QStringLiteral("NAME")))
    , DBLookupComboBox_Admin(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox_Admin"), v_priv_admin_option, QStringLiteral("PRIV_ADMIN_OPTION")))
    , DBLookupComboBox_Default(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox_Default"), v_default_role, QStringLiteral("DEFAULT_ROLE")))
    , Button_Search(ui::named<QPushButton>(this, QStringLiteral("Button_Search"), QStringLiteral("Search")))
    , grants(
          named_data_set(isRole(kind) ? QStringLiteral("v_acm_sys_dba_role_privs") : QStringLiteral("v_acm_priv_sys"),
              {isRole(kind) ? QStringLiteral("select t.* from v_acm_sys_dba_role_privs t")
                            : QStringLiteral("select t.* from v_acm_priv_sys t")},
              this))
    , cxGrid1DBTableView1(new ui::GridView(this))
    , Button_Grant(ui::named<QPushButton>(this, QStringLiteral("Button_Grant"), QStringLiteral("Grant")))
    , Button_Revoke(ui::named<QPushButton>(this, QStringLiteral("Button_Revoke"), QStringLiteral("Revoke")))
    , CheckBox_Rev_All(new QCheckBox(QStringLiteral("All"), this))
    , Button_Default(ui::named<QPushButton>(this, QStringLiteral("Button_Default"), QStringLiteral("Default")))
    , Button_Non_Default(ui::named<QPushButton>(this, QStringLiteral("Button_Non_Default"), QStringLiteral("non-Def.")))
    , Button_Export(ui::named<QPushButton>(this, QStringLiteral("Button_Export"), QStringLiteral("Export...")))
    , StatusBar1(new ui::StatusBar(this))
    , m_kind(kind)
{
    setObjectName(isRole(kind) ? QStringLiteral("fr_acm_priv_role") : QStringLiteral("fr_acm_priv_system"));
    setWindowTitle(isRole(kind) ? QStringLiteral("Role Privileges") : QStringLiteral("System Privileges"));
    CheckBox_Rev_All->setObjectName(QStringLiteral("CheckBox_Rev_All"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    set_up_list_grid(cxGrid1DBTableView1, QStringLiteral("cxGrid1DBTableView1"), grants, grantColumns(kind));
    connect(Button_Search, &QPushButton::clicked, this, &PrivilegeListWindow::Button_SearchClick);
    connect(Button_Grant, &QPushButton::clicked, this, &PrivilegeListWindow::Button_GrantClick);
    connect(Button_Revoke, &QPushButton::clicked, this, &PrivilegeListWindow::Button_RevokeClick);
    // Both buttons share makeDefault; the only difference is the flag sent to the server.
    connect(Button_Default, &QPushButton::clicked, this, [this] { makeDefault(true); });
    connect(Button_Non_Default, &QPushButton::clicked, this, [this] { makeDefault(false); });
    shell::ExportGridOptions exportOptions;
    exportOptions.wording = shell::ExportWording::Second;
    exportOptions.status = shell::statusBarText(StatusBar1);
    // The export menu reports through the status bar, and the menu it returns is kept in
    // PopupMenu_Export.
    PopupMenu_Export = shell::install_export_grid(Button_Export, cxGrid1DBTableView1, exportOptions);

    auto* criteria = new QGridLayout;
    add_criterion(criteria, 0, 0, QStringLiteral("Grantee"), DBLookupComboBox_Grantee);
    add_criterion(criteria, 0, 1, isRole(kind) ? QStringLiteral("Role") : QStringLiteral("Privilege Used"),
        DBLookupComboBox_Item);
    add_criterion(criteria, 1, 0, QStringLiteral("Admin Option"), DBLookupComboBox_Admin);
    // fields goes to search_keys and buttons goes to the layout. The role branch extends both, so
    // the order of appends sets the order of the button row.
    QList<QWidget*> fields {DBLookupComboBox_Grantee, DBLookupComboBox_Item, DBLookupComboBox_Admin};
    QList<QWidget*> buttons {Button_Grant, Button_Revoke, CheckBox_Rev_All};
    if (isRole(kind)) {
        add_criterion(criteria, 1, 1, QStringLiteral("Default Role"), DBLookupComboBox_Default);
        fields.append(DBLookupComboBox_Default);
        buttons << Button_Default << Button_Non_Default;
    } else {
        // The system kind keeps these widgets but hides them, and leaves them out of fields and
        // buttons.
        DBLookupComboBox_Default->hide();
        Button_Default->hide();
        Button_Non_Default->hide();
    }
    buttons.append(Button_Export);
    criteria->addWidget(Button_Search, 1, 4);
    // The hidden default combo is not in fields for the system kind, so only visible criteria are
    // handed to search_keys with the grid.
    shell::search_keys(Button_Search, fields, cxGrid1DBTableView1);
    lay_out_list_window(this, criteria, windowTitle(), cxGrid1DBTableView1, buttons, StatusBar1);
    resize(900, 560);
}

// Runs on each activation. The default-role constants load only for the role window, the one place
// their combo is shown.
void PrivilegeListWindow::FormActivate()
{
    QList<db::DataSet*> lookups {v_acm_grantee, itemLookup, v_priv_admin_option};
    if (isRole(m_kind))
        lookups.append(v_default_role);
    open_closed(lookups);
}

void PrivilegeListWindow::Button_SearchClick()
{
    using shell::SearchCriterion;
    // Grantee and item are matched by lookup key, while admin option and default role are matched
    // by their lookup text.
    QList<SearchCriterion> criteria {SearchCriterion::lookupKey(QStringLiteral("grantee"), DBLookupComboBox_Grantee),
        SearchCriterion::lookupKey(
            isRole(m_kind) ? QStringLiteral("granted_role") : QStringLiteral("privilege"), DBLookupComboBox_Item),
        SearchCriterion::lookupText(QStringLiteral("admin_option"), DBLookupComboBox_Admin)};
    if (isRole(m_kind))
        criteria.append(SearchCriterion::lookupText(QStringLiteral("default_role"), DBLookupComboBox_Default));
    const auto where = shell::build_search_where(criteria);
    // When build_search_where gives no clause, the search stops and the grid keeps its rows.
    if (!where)
        return;
    // Example: the role window gives "select  t.* from v_acm_sys_dba_role_privs t " followed by
    // the where text and " order by t.grantee,  t.granted_role ", so rows are ordered by grantee,
    // then item.
    const QString sql = isRole(m_kind) ? QStringLiteral("select  t.* from v_acm_sys_dba_role_privs t ") + *where
            + QStringLiteral(" order by t.grantee,  t.granted_role ")
                                       : QStringLiteral("select  t.* from v_acm_priv_sys t ") + *where
            + QStringLiteral(" order by t.grantee,  t.privilege ");
    shell::SearchOptions options;
    options.bestFit = true;
    shell::run_search(grants, sql, shell::statusBarText(StatusBar1), cxGrid1DBTableView1, options);
}

// Runs the grant dialog of the same kind modally. The grid is not refreshed here, which is why the
// dialog's success text asks the user to refresh.
void PrivilegeListWindow::Button_GrantClick()
{
    (isRole(m_kind) ? fr_acm_priv_role_grant : fr_acm_priv_system_grant)->exec();
}

void PrivilegeListWindow::Button_RevokeClick()
{
    if (!shell::check_grid_action(cxGrid1DBTableView1))
        return;
    // With All checked, the question speaks of all rows and grid_action_rows receives true.
    const bool all = CheckBox_Rev_All->isChecked();
    const QString question = isRole(m_kind)
        ? (all ? QStringLiteral("Delete all Role Privileges ?") : QStringLiteral("Delete selected Role Privilege ?"))
        : (all ? QStringLiteral("Delete all System Privileges ?")
               : QStringLiteral("Delete selected System Privilege ?"));
    if (!shell::confirm(question))
        return;
    const QString procedure
        = isRole(m_kind) ? QStringLiteral("P_ACM_PRIV_ROLE_REVOKE") : QStringLiteral("P_ACM_PRIV_SYS_REVOKE");
    shell::ServerCallOptions options;
    options.commit = shell::CommitVariant::Neither;
    // A failing grant shows its error and the run goes on; the end says how many were revoked.
    const std::vector<int> rows = shell::grid_action_rows(cxGrid1DBTableView1, all);
    // The lambda reads GRANTEE and the item field from grants' current record on each call, for
    // the rows handed to for_each_row.
    const shell::RowWalk walk = shell::for_each_row(
        grants, rows,
        [&] {
            // One call per row to the kind's revoke procedure, passing grantee then item, with no
            // commit variant set.
            return shell::run_server_procedure(
                {procedure,
                    {shell::ServerArg::text(grants->fieldText(QStringLiteral("GRANTEE"))),
                        shell::ServerArg::text(grants->fieldText(itemField(m_kind)))}},
                options);
        },
        shell::OnRowError::GoOn);
    // The walk result is reported against rows.size(), the number of rows asked for, with the
    // kind's success text.
    shell::report_partial_walk(walk, int(rows.size()),
        isRole(m_kind) ? QStringLiteral("Role Privileges revoked !") : QStringLiteral("System Privileges revoked !"));
    // All is cleared after every run, so the next Revoke acts on the focused row unless the box is
    // checked again. The refresh then shows the grants that remain.
    CheckBox_Rev_All->setChecked(false);
    grants->refresh();
}

void PrivilegeListWindow::makeDefault(bool isDefault)
{
    // Acts on the focused row only, and checks with check_grid_selection rather than the
    // check_grid_action that Revoke uses.
    if (!shell::check_grid_selection(cxGrid1DBTableView1))
        return;
    shell::ServerCallOptions options;
    // Unlike the grant and revoke calls, this one sets RollbackOrCommit.
    options.commit = shell::CommitVariant::RollbackOrCommit;
    options.status = shell::statusBarText(StatusBar1);
    options.statusText
        = isDefault ? QStringLiteral("Making Role Default...") : QStringLiteral("Making Role non-Default...");
    options.successText = isDefault ? QStringLiteral("Role made Default !") : QStringLiteral("Role made non-Default !");
    // Sends grantee, granted role and the default flag after the question. grants is refreshed
    // only when confirmed_call returns true.
    if (shell::confirmed_call(isDefault ? QStringLiteral("Make Role Default for grantee ?")
                                        : QStringLiteral("Make Role non-Default for grantee ?"),
            {QStringLiteral("P_ACM_PRIV_ROLE_DEFAULT"),
                {shell::ServerArg::text(grants->fieldText(QStringLiteral("GRANTEE"))),
                    shell::ServerArg::text(grants->fieldText(QStringLiteral("GRANTED_ROLE"))),
                    shell::ServerArg::flag(isDefault)}},
            options))
        grants->refresh();
}

} // namespace zx::administration
