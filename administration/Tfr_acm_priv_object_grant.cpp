/*
 * A modal dialog that grants privileges on objects. A search fills v_sys_objects, and
 * v_acm_sys_table_privilege is its detail through OBJECT_TYPE, so the current object's type
 * decides which privileges fillPrivileges lists in CheckListBox1. Grant walks the focused object,
 * or every listed one with Grant All, and for each calls P_ACM_PRIV_OBJ_GRANT once per ticked
 * privilege. Grant All can be ticked only after a search restricted to one object type, since
 * every row then shares one privilege list and the ticks hold for all of them.
 */
#include "Tfr_acm_priv_object_grant.h"

#include "AdminListParts.h"
#include "PrivilegeLookups.h"
#include "platform/db/DataSet.h"
#include "platform/db/ServerError.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/BuildSearchWhere.h"
#include "shell/CheckGridSelection.h"
#include "shell/ForEachRow.h"
#include "shell/MsgDlg.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/SearchKeys.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::administration {

QPointer<Tfr_acm_priv_object_grant> fr_acm_priv_object_grant;

namespace {

// All of the dialog's messages go through shell::show_error.
void error(const QString& text)
{
    shell::show_error(text);
}

} // namespace

Tfr_acm_priv_object_grant::Tfr_acm_priv_object_grant(QWidget* parent)
    : QDialog(parent)
    , v_acm_grantee(grantee_lookup(QStringLiteral("from v_acm_grantee  t"), this))
    , v_acm_user(named_data_set(QStringLiteral("v_acm_user"),
          {QStringLiteral("select t.* "), QStringLiteral("from v_acm_user  t"), QStringLiteral("order by t.username")},
          this))
    , v_acm_sys_table_priv_obj_type(named_data_set(QStringLiteral("v_acm_sys_table_priv_obj_type"),
          {QStringLiteral("select t.* "), QStringLiteral("from v_acm_sys_table_priv_obj_type  t"),
              QStringLiteral("order by t.object_type")},
          this))
    , DBLookupComboBox_Owner(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox_Owner"), v_acm_user, QStringLiteral("USERNAME")))
    , Edit1(ui::input_edit(this, QStringLiteral("Edit1"), 80, false))
    , DBLookupComboBox_Type(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox_Type"), v_acm_sys_table_priv_obj_type, QStringLiteral("OBJECT_TYPE")))
    , Button_Search(ui::named<QPushButton>(this, QStringLiteral("Button_Search"), QStringLiteral("Search")))
    , v_sys_objects(
          named_data_set(QStringLiteral("v_sys_objects"), {QStringLiteral("select t.* from v_sys_objects t")}, this))
    , v_acm_sys_table_privilege(named_data_set(QStringLiteral("v_acm_sys_table_privilege"),
          {QStringLiteral("select t.* "), QStringLiteral("from v_acm_sys_table_privilege t"),
              QStringLiteral("where t.object_type = :OBJECT_TYPE"), QStringLiteral("order by t.priv_name")},
          this))
    , cxGrid1DBTableView1(new ui::GridView(this))
    , CheckListBox1(new QListWidget(this))
    , CheckBox1(ui::named<QCheckBox>(this, QStringLiteral("CheckBox1"), QStringLiteral("with Grant Option")))
    , CheckBox_Grant_All(
          ui::named<QCheckBox>(this, QStringLiteral("CheckBox_Grant_All"), QStringLiteral("Grant All Objects")))
    , CheckBox2(ui::named<QCheckBox>(this, QStringLiteral("CheckBox2"), QStringLiteral("No Success Message")))
    , DBLookupComboBox3(grantee_combo(QStringLiteral("DBLookupComboBox3"), v_acm_grantee, this))
    , Button_Grant(ui::named<QPushButton>(this, QStringLiteral("Button_Grant"), QStringLiteral("Grant")))
    , StatusBar1(new ui::StatusBar(this))
{
    setObjectName(QStringLiteral("fr_acm_priv_object_grant"));
    setWindowTitle(QStringLiteral("Grant Object Privileges"));
    setModal(true);
    ui::upper_case_input(Edit1);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Disabled until a search names one object type.
    CheckBox_Grant_All->setEnabled(false);
    // Checked by default, so grantObject sets no success text unless the user unticks it.
    CheckBox2->setChecked(true);
    v_acm_sys_table_privilege->declareVariable(QStringLiteral("OBJECT_TYPE"));
    // Ties :OBJECT_TYPE to the OBJECT_TYPE field of the current v_sys_objects row.
    v_acm_sys_table_privilege->setMaster(v_sys_objects, {QStringLiteral("OBJECT_TYPE")});
    set_up_list_grid(cxGrid1DBTableView1, QStringLiteral("cxGrid1DBTableView1"), v_sys_objects,
        {{QStringLiteral("OWNER"), QStringLiteral("Owner"), 120},
            {QStringLiteral("OBJECT_TYPE"), QStringLiteral("Object Type"), 120},
            {QStringLiteral("OBJECT_NAME"), QStringLiteral("Object Name"), 240}});
    connect(Button_Search, &QPushButton::clicked, this, &Tfr_acm_priv_object_grant::Button_SearchClick);
    connect(Button_Grant, &QPushButton::clicked, this, &Tfr_acm_priv_object_grant::Button_GrantClick);
    // Another object offers the privileges of its type, unless every object of the run shares them.
    connect(v_sys_objects, &db::DataSet::currentRowChanged, this, [this] {
        // During a Grant All run, the current object moves from row to row. fillPrivileges clears
        // the list and adds every privilege unticked, so rebuilding it here would leave the
        // following objects with nothing ticked.
        if (!CheckBox_Grant_All->isChecked())
            fillPrivileges();
    });
    shell::search_keys(Button_Search, {DBLookupComboBox_Owner, Edit1, DBLookupComboBox_Type});

    auto* criteria = new QGridLayout;
    add_criterion(criteria, 0, 0, QStringLiteral("Object Owner"), DBLookupComboBox_Owner);
    add_criterion(criteria, 0, 1, QStringLiteral("Object Name"), Edit1);
    add_criterion(criteria, 0, 2, QStringLiteral("Object Type"), DBLookupComboBox_Type);
    criteria->addWidget(Button_Search, 0, 6);
    auto* search = new QGroupBox(QStringLiteral("Search Objects"), this);
    search->setLayout(criteria);

    auto* available = new QGroupBox(QStringLiteral("Available Object Privileges"), this);
    auto* side = new QVBoxLayout(available);
    side->addWidget(CheckListBox1, 1);
    for (QWidget* item : std::initializer_list<QWidget*> {CheckBox1, CheckBox_Grant_All, CheckBox2})
        side->addWidget(item);
    auto* grantee = new QHBoxLayout;
    grantee->addWidget(new QLabel(QStringLiteral("Grantee"), this));
    grantee->addWidget(DBLookupComboBox3, 1);
    side->addLayout(grantee);
    side->addWidget(Button_Grant);

    auto* middle = new QHBoxLayout;
    middle->addWidget(cxGrid1DBTableView1, 2);
    middle->addWidget(available, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search);
    layout->addLayout(middle, 1);
    layout->addWidget(StatusBar1);
    resize(1000, 560);
}

void Tfr_acm_priv_object_grant::showEvent(QShowEvent* event)
{
    // These three data sets are opened before the dialog appears, so the three combos have rows;
    // v_sys_objects is filled only by a search.
    open_closed({v_acm_grantee, v_acm_user, v_acm_sys_table_priv_obj_type});
    QDialog::showEvent(event);
}

QStringList Tfr_acm_priv_object_grant::offeredPrivileges() const
{
    QStringList names;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        names.append(CheckListBox1->item(i)->text());
    return names;
}

void Tfr_acm_priv_object_grant::tickPrivileges(const QStringList& names)
{
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        QListWidgetItem* item = CheckListBox1->item(i);
        item->setCheckState(names.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
}

// Rebuilds the list from the privilege data set, adding one checkable, unticked item per PRIV_NAME
// row in the query's priv_name order; for example, 4 privilege rows give 4 unticked items. A
// closed data set leaves the list empty.
void Tfr_acm_priv_object_grant::fillPrivileges()
{
    CheckListBox1->clear();
    if (!v_acm_sys_table_privilege->isActive())
        return;
    for (int row = 0; row < v_acm_sys_table_privilege->recordCount(); ++row) {
        auto* item = new QListWidgetItem(
            v_acm_sys_table_privilege->value(row, QStringLiteral("PRIV_NAME")).toString(), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void Tfr_acm_priv_object_grant::Button_SearchClick()
{
    // The list is cleared first, so a refused or failed search leaves no privileges of the earlier
    // object to be granted.
    CheckListBox1->clear();
    using shell::SearchCriterion;
    const auto where
        = shell::build_search_where({SearchCriterion::lookupKey(QStringLiteral("owner"), DBLookupComboBox_Owner),
            SearchCriterion::like(QStringLiteral("OBJECT_NAME"), Edit1),
            SearchCriterion::lookupKey(QStringLiteral("OBJECT_TYPE"), DBLookupComboBox_Type)});
    if (!where)
        return;
    // Only a database error is caught here. The status bar is cleared of the search's text before
    // the message shows, and Grant All and the list stay as they are.
    try {
        shell::run_search(v_sys_objects,
            QStringLiteral("select  t.* from v_sys_objects t ") + *where
                + QStringLiteral(" order by t.owner, t.object_type, t.object_name "),
            shell::statusBarText(StatusBar1), cxGrid1DBTableView1);
    } catch (const db::ServerError& failure) {
        // The dialog's object search shows the database's message whole.
        StatusBar1->clearText();
        error(failure.message());
        return;
    }
    // Without a type, the rows may differ in type, so Grant All is unticked as well as disabled; a
    // tick kept from a one-type search cannot reach objects with other privileges.
    const bool oneType = DBLookupComboBox_Type->hasValue();
    if (!oneType)
        CheckBox_Grant_All->setChecked(false);
    CheckBox_Grant_All->setEnabled(oneType);
    // Lists the privileges of the object the search left current.
    fillPrivileges();
}

// Grants the ticked privileges on the current v_sys_objects row, one call each in list order, and
// setCurrentItem marks the one being granted. The first failing call returns false, so that
// object's later privileges are not tried. granted is shared across the walk and counts every
// successful call.
bool Tfr_acm_priv_object_grant::grantObject(const QString& grantee, bool grantOption, int& granted)
{
    shell::ServerCallOptions options;
    options.commit = shell::CommitVariant::Neither;
    // The success text is set only when "No Success Message" is unticked; otherwise none is set.
    if (!CheckBox2->isChecked())
        options.successText = QStringLiteral("Object Privilege Granted. Refresh data to view the result !");
    using shell::ServerArg;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        QListWidgetItem* item = CheckListBox1->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        CheckListBox1->setCurrentItem(item);
        if (!shell::run_server_procedure(
                {QStringLiteral("P_ACM_PRIV_OBJ_GRANT"),
                    {ServerArg::text(grantee), ServerArg::text(v_sys_objects->fieldText(QStringLiteral("OWNER"))),
                        ServerArg::text(v_sys_objects->fieldText(QStringLiteral("OBJECT_NAME"))),
                        ServerArg::text(item->text()), ServerArg::flag(grantOption)}},
                options))
            return false;
        ++granted;
    }
    return true;
}

void Tfr_acm_priv_object_grant::Button_GrantClick()
{
    if (!shell::check_grid_action(cxGrid1DBTableView1))
        return;
    // A grantee is required; on refusal, focus goes back to its combo.
    if (!DBLookupComboBox3->hasValue()) {
        error(QStringLiteral("Enter Grantee !"));
        DBLookupComboBox3->setFocus();
        return;
    }
    // The grantee is passed to the procedure by its shown text, while its type is looked up by the
    // combo's key.
    const QString grantee = DBLookupComboBox3->displayText();
    const QVariantList type = v_acm_grantee->lookup(
        {QStringLiteral("GRANTEE")}, {DBLookupComboBox3->keyValue()}, {QStringLiteral("GRANTEE_TYPE")});
    // An empty lookup counts as not a User. For example, choosing a role with "with Grant Option"
    // ticked is refused before any call.
    if (CheckBox1->isChecked() && (type.isEmpty() || type.first().toString() != QLatin1String("User"))) {
        error(QStringLiteral("Only Grantee of Type User can have Grant Option !"));
        CheckBox1->setFocus();
        return;
    }
    // Checked before any call, so a run with nothing ticked never starts.
    bool ticked = false;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        ticked = ticked || CheckListBox1->item(i)->checkState() == Qt::Checked;
    if (!ticked) {
        error(QStringLiteral("Tick the Object Privileges to grant !"));
        CheckListBox1->setFocus();
        return;
    }
    const bool grantOption = CheckBox1->isChecked();
    // A failing privilege ends its object's grants and the run goes on with the next object; the end
    // says how many of the privileges asked for were granted.
    const std::vector<int> rows = shell::grid_action_rows(cxGrid1DBTableView1, CheckBox_Grant_All->isChecked());
    int granted = 0;
    const shell::RowWalk walk = shell::for_each_row(
        v_sys_objects, rows, [&] { return grantObject(grantee, grantOption, granted); }, shell::OnRowError::GoOn);
    // A run without failures reports nothing here; only the per-call success text, if enabled, has
    // been shown.
    if (walk.failed > 0) {
        int ticked = 0;
        for (int i = 0; i < CheckListBox1->count(); ++i)
            ticked += CheckListBox1->item(i)->checkState() == Qt::Checked ? 1 : 0;
        // asked counts every ticked privilege on every chosen object. With 3 ticked and 4 objects,
        // asked is 12. If the second privilege fails on the second object, its third is skipped,
        // so granted ends at 10 and the report is {10, 2} of 12.
        const int asked = ticked * int(rows.size());
        shell::report_partial_walk({granted, asked - granted}, asked, QStringLiteral("Object Privileges granted !"));
    }
    // Grant All is unticked after every run, so the next current-row change rebuilds the privilege
    // list again.
    CheckBox_Grant_All->setChecked(false);
}

} // namespace zx::administration
