/*
 * Searches object grants and revokes them. The lookup data sets feed the six criteria combos and
 * are opened on activation. Button_SearchClick turns the criteria into a where clause and runs it
 * into v_acm_priv_obj, which the grid and the export menu show. Grant opens the shared grant
 * dialog. Revoke calls P_ACM_PRIV_OBJ_REVOKE once per chosen row with that row's fields, then
 * re-reads the list so revoked grants drop out.
 */
#include "Tfr_acm_priv_object.h"

#include "AdminListParts.h"
#include "PrivilegeLookups.h"
#include "Tfr_acm_priv_object_grant.h"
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
#include <QLineEdit>
#include <QPushButton>

namespace zx::administration {

QPointer<Tfr_acm_priv_object> fr_acm_priv_object;

Tfr_acm_priv_object::Tfr_acm_priv_object(QWidget* parent)
    : ActivatedWindow(parent)
    , v_acm_grantee(grantee_lookup(QStringLiteral("from v_acm_grantee  t"), this))
    , v_acm_user1(named_data_set(QStringLiteral("v_acm_user1"),
          {QStringLiteral("select t.* "), QStringLiteral("from v_acm_user t"), QStringLiteral("order by t.username")},
          this))
    , v_acm_sys_table_privilege_map(named_data_set(QStringLiteral("v_acm_sys_table_privilege_map"),
          {QStringLiteral("select t.* "), QStringLiteral("from v_acm_sys_table_privilege_map t"),
              QStringLiteral("order by t.name")},
          this))
    , v_acm_user2(named_data_set(QStringLiteral("v_acm_user2"),
          {QStringLiteral("select t.*"), QStringLiteral("from v_acm_user  t"), QStringLiteral("order by t.username")},
          this))
    , v_priv_grantable(constant_lookup(QStringLiteral("v_priv_grantable"), QStringLiteral("Priv_Grantable"),
          QStringLiteral("NO"), QStringLiteral("YES"), this))
    , DBLookupComboBox_Grantee(grantee_combo(QStringLiteral("DBLookupComboBox_Grantee"), v_acm_grantee, this))
    , DBLookupComboBox_Owner(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox_Owner"), v_acm_user1, QStringLiteral("USERNAME")))
    , Edit1(ui::input_edit(this, QStringLiteral("Edit1"), 80, false))
    , DBLookupComboBox_Privilege(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox_Privilege"), v_acm_sys_table_privilege_map, QStringLiteral("NAME")))
    , DBLookupComboBox_Grantor(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox_Grantor"), v_acm_user2, QStringLiteral("USERNAME")))
    , DBLookupComboBox_Grantable(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox_Grantable"), v_priv_grantable, QStringLiteral("PRIV_GRANTABLE")))
    , Button_Search(ui::named<QPushButton>(this, QStringLiteral("Button_Search"), QStringLiteral("Search")))
    , v_acm_priv_obj(
          named_data_set(QStringLiteral("v_acm_priv_obj"), {QStringLiteral("select t.* from v_acm_priv_obj t")}, this))
    , cxGrid1DBTableView1(new ui::GridView(this))
    , Button_Grant(ui::named<QPushButton>(this, QStringLiteral("Button_Grant"), QStringLiteral("Grant")))
    , Button_Revoke(ui::named<QPushButton>(this, QStringLiteral("Button_Revoke"), QStringLiteral("Revoke")))
    , CheckBox_Rev_All(new QCheckBox(QStringLiteral("All"), this))
    , Button_Export(ui::named<QPushButton>(this, QStringLiteral("Button_Export"), QStringLiteral("Export...")))
    , StatusBar1(new ui::StatusBar(this))
{
    setObjectName(QStringLiteral("fr_acm_priv_object"));
    setWindowTitle(QStringLiteral("Object Privileges"));
    ui::upper_case_input(Edit1);
    CheckBox_Rev_All->setObjectName(QStringLiteral("CheckBox_Rev_All"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    set_up_list_grid(cxGrid1DBTableView1, QStringLiteral("cxGrid1DBTableView1"), v_acm_priv_obj,
        {{QStringLiteral("GRANTEE"), QStringLiteral("Grantee"), 140},
            {QStringLiteral("GRANTEE_TYPE"), QStringLiteral("Grantee Type"), 110},
            {QStringLiteral("OWNER"), QStringLiteral("Owner"), 120},
            {QStringLiteral("TABLE_NAME"), QStringLiteral("Object"), 200},
            {QStringLiteral("GRANTOR"), QStringLiteral("Grantor"), 120},
            {QStringLiteral("PRIVILEGE"), QStringLiteral("Privilege"), 120},
            {QStringLiteral("GRANTABLE"), QStringLiteral("Grantable"), 80},
            {QStringLiteral("HIERARCHY"), QStringLiteral("Hierarchy"), 80}});
    connect(Button_Search, &QPushButton::clicked, this, &Tfr_acm_priv_object::Button_SearchClick);
    // The dialog is reached through the global fr_acm_priv_object_grant, which must hold a dialog
    // before Grant is clicked; exec shows it modally and waits for it to close.
    connect(Button_Grant, &QPushButton::clicked, this, [] { fr_acm_priv_object_grant->exec(); });
    connect(Button_Revoke, &QPushButton::clicked, this, &Tfr_acm_priv_object::Button_RevokeClick);
    shell::ExportGridOptions exportOptions;
    exportOptions.configurationItem = true;
    exportOptions.status = shell::statusBarText(StatusBar1);
    // The export popup is kept in PopupMenu_Export and is given the status bar for its status
    // text.
    PopupMenu_Export = shell::install_export_grid(Button_Export, cxGrid1DBTableView1, exportOptions);
    shell::search_keys(Button_Search,
        {DBLookupComboBox_Grantee, DBLookupComboBox_Owner, Edit1, DBLookupComboBox_Privilege, DBLookupComboBox_Grantor,
            DBLookupComboBox_Grantable},
        cxGrid1DBTableView1);

    auto* criteria = new QGridLayout;
    add_criterion(criteria, 0, 0, QStringLiteral("Grantee"), DBLookupComboBox_Grantee);
    add_criterion(criteria, 0, 1, QStringLiteral("Owner"), DBLookupComboBox_Owner);
    add_criterion(criteria, 0, 2, QStringLiteral("Object Name"), Edit1);
    add_criterion(criteria, 1, 0, QStringLiteral("Privilege"), DBLookupComboBox_Privilege);
    add_criterion(criteria, 1, 1, QStringLiteral("Grantor"), DBLookupComboBox_Grantor);
    add_criterion(criteria, 1, 2, QStringLiteral("Grantable"), DBLookupComboBox_Grantable);
    criteria->addWidget(Button_Search, 1, 6);
    lay_out_list_window(this, criteria, QStringLiteral("Object Privileges"), cxGrid1DBTableView1,
        {Button_Grant, Button_Revoke, CheckBox_Rev_All, Button_Export}, StatusBar1);
    resize(1100, 600);
}

void Tfr_acm_priv_object::FormActivate()
{
    // Only the lookups behind the criteria are opened on activation; v_acm_priv_obj stays empty
    // until a search.
    open_closed({v_acm_grantee, v_acm_user1, v_acm_sys_table_privilege_map, v_acm_user2, v_priv_grantable});
}

void Tfr_acm_priv_object::Button_SearchClick()
{
    using shell::SearchCriterion;
    // Grantable is matched with lookupText; the object name uses like, and the four other criteria
    // use lookupKey.
    const auto where
        = shell::build_search_where({SearchCriterion::lookupKey(QStringLiteral("grantee"), DBLookupComboBox_Grantee),
            SearchCriterion::lookupKey(QStringLiteral("owner"), DBLookupComboBox_Owner),
            SearchCriterion::like(QStringLiteral("table_name"), Edit1),
            SearchCriterion::lookupKey(QStringLiteral("privilege"), DBLookupComboBox_Privilege),
            SearchCriterion::lookupKey(QStringLiteral("grantor"), DBLookupComboBox_Grantor),
            SearchCriterion::lookupText(QStringLiteral("grantable"), DBLookupComboBox_Grantable)});
    // An empty result means build_search_where refused the criteria, and the previous result stays
    // in the grid.
    if (!where)
        return;
    shell::SearchOptions options;
    options.bestFit = true;
    // The query joins the view, the where clause and a fixed order: with clause W it reads "select
    // t.* from v_acm_priv_obj t W order by t.grantee, t.owner, t.table_name, t.privilege". bestFit
    // is set in the search options.
    shell::run_search(v_acm_priv_obj,
        QStringLiteral("select  t.* from v_acm_priv_obj t ") + *where
            + QStringLiteral(" order by t.grantee, t.owner, t.table_name, t.privilege  "),
        shell::statusBarText(StatusBar1), cxGrid1DBTableView1, options);
}

void Tfr_acm_priv_object::Button_RevokeClick()
{
    // Nothing is asked or revoked unless the grid passes check_grid_action.
    if (!shell::check_grid_action(cxGrid1DBTableView1))
        return;
    // The box is read once, so the question, the chosen rows and the reported count all follow the
    // same choice.
    const bool all = CheckBox_Rev_All->isChecked();
    if (!shell::confirm(all ? QStringLiteral("Delete all Object Privileges ?")
                            : QStringLiteral("Delete selected Object Privilege ?")))
        return;
    shell::ServerCallOptions options;
    // Each revoke call runs with CommitVariant::Neither.
    options.commit = shell::CommitVariant::Neither;
    // The arguments come from whichever v_acm_priv_obj row is current when the procedure is
    // called, so each call follows the row that for_each_row is on.
    const auto field = [this](const char* name) {
        return shell::ServerArg::text(v_acm_priv_obj->fieldText(QString::fromLatin1(name)));
    };
    // A failing grant shows its error and the run goes on; the end says how many were revoked.
    const std::vector<int> rows = shell::grid_action_rows(cxGrid1DBTableView1, all);
    // One row asked for and the grid's filter shows none: nothing at all happens.
    if (!all && rows.empty())
        return;
    // With OnRowError::GoOn, a failing row does not stop the walk, and the remaining rows are
    // still revoked.
    const shell::RowWalk walk = shell::for_each_row(
        v_acm_priv_obj, rows,
        [&] {
            return shell::run_server_procedure(
                {QStringLiteral("P_ACM_PRIV_OBJ_REVOKE"),
                    {field("GRANTEE"), field("OWNER"), field("TABLE_NAME"), field("PRIVILEGE")}},
                options);
        },
        shell::OnRowError::GoOn);
    // The total is the number of rows asked for; for example, 5 rows with 1 failure are reported
    // against 5.
    shell::report_partial_walk(walk, int(rows.size()), QStringLiteral("Object Privileges revoked !"));
    // All is unticked after each run, so the next Revoke acts on one row unless it is ticked
    // again.
    CheckBox_Rev_All->setChecked(false);
    // Re-read so that revoked grants leave the grid.
    v_acm_priv_obj->refresh();
}

} // namespace zx::administration
