/*
 * Shows the tablespace quotas of the Users list's current user in a modal dialog, and opens the
 * shared add and edit quota dialogs from it. The quota data set is bound as a detail of the list's
 * user data set through its USERNAME variable, and the three header fields read that same row, so
 * both follow the list. The quotas are read on the first show. Refresh re-reads them, and Delete
 * re-reads them after a successful server call. create_quota_windows has to run once the Users
 * list exists, because the constructors skip every binding to it while fr_acm_user is null.
 */
#include "Tfr_acm_user_quota.h"

#include "AdminListParts.h"
#include "QuotaDialog.h"
#include "Tfr_acm_user.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/CheckGridSelection.h"
#include "shell/RunServerProcedure.h"
#include "shell/SearchKeys.h"
#include "shell/WindowRegistry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zx::administration {

// Guarded pointers, so each one reads null once its window has been freed.
QPointer<Tfr_acm_user_quota> fr_acm_user_quota;
QPointer<QuotaDialog> fr_acm_user_quota_add;
QPointer<QuotaDialog> fr_acm_user_quota_upd;

namespace {

// Builds one read-only header field bound to a column of the Users list's data set. If that list
// does not exist yet when the field is built, the field stays unbound.
ui::DBEdit* userField(const QString& name, const QString& field, QWidget* parent)
{
    auto* edit = new ui::DBEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    ui::InputColors::setEditable(edit, false);
    if (fr_acm_user)
        edit->setDataBinding(fr_acm_user->v_acm_user, field);
    return edit;
}

} // namespace

// The query turns bytes into megabytes: 5242880 bytes gives MBytes 5, and a max_bytes of 1572864
// gives Max_MBytes 1.5 after rounding to three places. A limit of -1 becomes the text 'Unlimited'
// in both max columns.
Tfr_acm_user_quota::Tfr_acm_user_quota(QWidget* parent)
    : QDialog(parent)
    , v_acm_sys_dba_ts_quotas(named_data_set(QStringLiteral("v_acm_sys_dba_ts_quotas"),
          {QStringLiteral("select  "), QStringLiteral("t.username, t.tablespace_name,"), QStringLiteral("t.bytes,"),
              QStringLiteral("t.bytes/(1024*1024) as MBytes,"), QStringLiteral("t.max_bytes,"),
              QStringLiteral(
                  "decode(t.max_bytes, -1 , 'Unlimited',  Round(t.max_bytes/(1024*1024), 3) ) as Max_MBytes,"),
              QStringLiteral("t.blocks, "),
              QStringLiteral("decode(t.max_blocks, -1, 'Unlimited', t.max_blocks) as Max_Blocks"),
              QStringLiteral("from v_acm_sys_dba_ts_quotas t"), QStringLiteral("where t.username = :USERNAME"),
              QStringLiteral("order by t.tablespace_name")},
          this))
    , DBEdit_Username(userField(QStringLiteral("DBEdit_Username"), QStringLiteral("USERNAME"), this))
    , DBEdit_Account_Status(userField(QStringLiteral("DBEdit_Account_Status"), QStringLiteral("ACCOUNT_STATUS"), this))
    , DBEdit_Created(userField(QStringLiteral("DBEdit_Created"), QStringLiteral("CREATED"), this))
    , cxGrid1DBTableView1(new ui::GridView(this))
    , Button_Refresh(ui::named<QPushButton>(this, QStringLiteral("Button_Refresh"), QStringLiteral("Refresh")))
    , Button_Add(ui::named<QPushButton>(this, QStringLiteral("Button_Add"), QStringLiteral("Add")))
    , Button_Open(ui::named<QPushButton>(this, QStringLiteral("Button_Open"), QStringLiteral("Open")))
    , Button_Delete(ui::named<QPushButton>(this, QStringLiteral("Button_Delete"), QStringLiteral("Delete")))
    , StatusBar1(new ui::StatusBar(this))
{
    setObjectName(QStringLiteral("fr_acm_user_quota"));
    setWindowTitle(QStringLiteral("User Quotas"));
    setModal(true);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    v_acm_sys_dba_ts_quotas->declareVariable(QStringLiteral("USERNAME"));
    // MAX_MBYTES and MAX_BLOCKS are declared as 40-character text, because each decode yields
    // either a number or 'Unlimited' in the same column.
    v_acm_sys_dba_ts_quotas->addField(QStringLiteral("MAX_MBYTES"), db::FieldType::Text, 40);
    v_acm_sys_dba_ts_quotas->addField(QStringLiteral("MAX_BLOCKS"), db::FieldType::Text, 40);
    // Ties :USERNAME to the list's USERNAME column, which makes these quotas a detail of the
    // list's current row. Without the Users list the variable is left unset.
    if (fr_acm_user)
        v_acm_sys_dba_ts_quotas->setMaster(fr_acm_user->v_acm_user, {QStringLiteral("USERNAME")});
    set_up_list_grid(cxGrid1DBTableView1, QStringLiteral("cxGrid1DBTableView1"), v_acm_sys_dba_ts_quotas,
        {{QStringLiteral("TABLESPACE_NAME"), QStringLiteral("Tablespace"), 160},
            {QStringLiteral("MBYTES"), QStringLiteral("M. Bytes"), 100},
            {QStringLiteral("MAX_MBYTES"), QStringLiteral("Max. M.Bytes"), 130},
            {QStringLiteral("BLOCKS"), QStringLiteral("Blocks"), 90},
            {QStringLiteral("MAX_BLOCKS"), QStringLiteral("Max. Blocks"), 120}});

    connect(Button_Refresh, &QPushButton::clicked, this, &Tfr_acm_user_quota::Button_RefreshClick);
    connect(Button_Add, &QPushButton::clicked, this, &Tfr_acm_user_quota::Button_AddClick);
    connect(Button_Open, &QPushButton::clicked, this, &Tfr_acm_user_quota::Button_OpenClick);
    connect(Button_Delete, &QPushButton::clicked, this, &Tfr_acm_user_quota::Button_DeleteClick);
    // A double-click on a row presses Open, so it passes through the same selection check.
    connect(cxGrid1DBTableView1, &ui::GridView::rowDoubleClicked, Button_Open, &QPushButton::click);

    auto* header = new QGridLayout;
    add_criterion(header, 0, 0, QStringLiteral("Username"), DBEdit_Username);
    add_criterion(header, 0, 1, QStringLiteral("Account Status"), DBEdit_Account_Status);
    add_criterion(header, 0, 2, QStringLiteral("Date Created"), DBEdit_Created);
    lay_out_list_window(this, header, QStringLiteral("Quotas"), cxGrid1DBTableView1,
        {Button_Refresh, Button_Add, Button_Open, Button_Delete}, StatusBar1, QStringLiteral("User"));
    resize(760, 420);
}

void Tfr_acm_user_quota::showEvent(QShowEvent* event)
{
    // Reads the quotas on the first show only. Later shows keep the rows already read, and Refresh
    // is what re-reads them.
    if (!v_acm_sys_dba_ts_quotas->isActive())
        v_acm_sys_dba_ts_quotas->open();
    QDialog::showEvent(event);
}

void Tfr_acm_user_quota::Button_RefreshClick()
{
    shell::refresh_if_open(v_acm_sys_dba_ts_quotas);
}

void Tfr_acm_user_quota::Button_AddClick()
{
    fr_acm_user_quota_add->exec();
}

void Tfr_acm_user_quota::Button_OpenClick()
{
    // Open and Delete both act on the grid's current row, so each stops when check_grid_selection
    // reports no selection.
    if (!shell::check_grid_selection(cxGrid1DBTableView1))
        return;
    // The shared edit dialog is loaded from the selected row before it runs.
    QuotaDialog* editor = fr_acm_user_quota_upd;
    editor->DBLookupComboBox1->setKeyValue(v_acm_sys_dba_ts_quotas->fieldValue(QStringLiteral("TABLESPACE_NAME")));
    // A max_bytes of -1 is what the query shows as 'Unlimited', so it checks CheckBox1. Any other
    // limit puts its MAX_MBYTES text in Edit1: 10485760 bytes gives "10".
    if (v_acm_sys_dba_ts_quotas->fieldValue(QStringLiteral("MAX_BYTES")).toLongLong() == -1) {
        editor->CheckBox1->setChecked(true);
    } else {
        editor->CheckBox1->setChecked(false);
        editor->Edit1->setText(v_acm_sys_dba_ts_quotas->fieldText(QStringLiteral("MAX_MBYTES")));
    }
    editor->exec();
}

void Tfr_acm_user_quota::Button_DeleteClick()
{
    if (!shell::check_grid_selection(cxGrid1DBTableView1))
        return;
    using shell::ServerArg;
    shell::ServerCallOptions options;
    options.commit = shell::CommitVariant::Neither;
    options.successText = QStringLiteral("Quota deleted !");
    // The arguments are the row's username and tablespace followed by two false flags. The grid is
    // re-read only when the procedure returns true; otherwise the shown rows stay as they were.
    if (shell::run_server_procedure(
            {QStringLiteral("P_ACM_USER_QUOTA"),
                {ServerArg::text(v_acm_sys_dba_ts_quotas->fieldText(QStringLiteral("USERNAME"))),
                    ServerArg::text(v_acm_sys_dba_ts_quotas->fieldText(QStringLiteral("TABLESPACE_NAME"))),
                    ServerArg::flag(false), ServerArg::flag(false)}},
            options))
        v_acm_sys_dba_ts_quotas->refresh();
}

void create_quota_windows(QWidget* usersList)
{
    // The list is created first, because both quota dialogs take it as their parent.
    fr_acm_user_quota = new Tfr_acm_user_quota(usersList);
    shell::WindowRegistry::add(QStringLiteral("fr_acm_user_quota"), fr_acm_user_quota);
    // Both dialogs are QuotaDialog and differ only in the texts passed: title, user label, button
    // caption, status text and success text.
    fr_acm_user_quota_add = new QuotaDialog(QStringLiteral("fr_acm_user_quota_add"),
        {QStringLiteral("Add User Quota"), QStringLiteral("User"), QStringLiteral("Add"),
            QStringLiteral("Adding Quota..."), QStringLiteral("Quota added !")},
        fr_acm_user_quota);
    shell::WindowRegistry::add(QStringLiteral("fr_acm_user_quota_add"), fr_acm_user_quota_add);
    fr_acm_user_quota_upd = new QuotaDialog(QStringLiteral("fr_acm_user_quota_upd"),
        {QStringLiteral("User Quota"), QStringLiteral("Username"), QStringLiteral("Save"),
            QStringLiteral("Saving Quota..."), QStringLiteral("Quota saved !")},
        fr_acm_user_quota);
    shell::WindowRegistry::add(QStringLiteral("fr_acm_user_quota_upd"), fr_acm_user_quota_upd);
}

} // namespace zx::administration
