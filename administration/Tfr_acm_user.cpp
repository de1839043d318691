#include "Tfr_acm_user.h"

#include "Tfr_acm_grantee_priv_all.h"
#include "Tfr_acm_user_add.h"
#include "Tfr_acm_user_quota.h"
#include "Tfr_acm_user_upd.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/BuildSearchWhere.h"
#include "shell/CheckGridSelection.h"
#include "shell/ConfirmedCall.h"
#include "shell/ExportGrid.h"
#include "shell/MsgDlg.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/SearchKeys.h"
#include "shell/UnitDM.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::administration {

QPointer<Tfr_acm_user> fr_acm_user;

namespace {

using zx::ui::GridColumn;

zx::ui::GridColumns userColumns()
{
    const zx::ui::GridSummary count {zx::ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")};
    return {
        {QStringLiteral("USERNAME"), QStringLiteral("Username"), 150, true, {}, count, count},
        {QStringLiteral("USER_ID"), QStringLiteral("User Id"), 85},
        {QStringLiteral("ACCOUNT_STATUS"), QStringLiteral("Account Status"), 150},
        {QStringLiteral("PASS_MODE"), QStringLiteral("Password Mode"), 140},
        {QStringLiteral("LOCK_DATE"), QStringLiteral("Lock Date"), 145, true, GridColumn::dateTimeFormat},
        {QStringLiteral("EXPIRY_DATE"), QStringLiteral("Expiry Date"), 145, true, GridColumn::dateTimeFormat},
        {QStringLiteral("PROFILE"), QStringLiteral("Profile"), 160},
        {QStringLiteral("EXTERNAL_NAME"), QStringLiteral("External Name"), 150},
        {QStringLiteral("CREATED"), QStringLiteral("Created"), 145, true, GridColumn::dateTimeFormat},
    };
}

void declareUserFields(zx::db::DataSet* dataSet)
{
    using zx::db::FieldType;
    dataSet->addField(QStringLiteral("USERNAME"), FieldType::Text, 30);
    dataSet->addField(QStringLiteral("USER_ID"), FieldType::Integer);
    dataSet->addField(QStringLiteral("PASS_MODE"), FieldType::Text, 9);
    dataSet->addField(QStringLiteral("EXTERNAL_NAME"), FieldType::Text, 4000);
    dataSet->addField(QStringLiteral("ACCOUNT_STATUS"), FieldType::Text, 32);
    dataSet->addField(QStringLiteral("LOCK_DATE"), FieldType::DateTime);
    dataSet->addField(QStringLiteral("EXPIRY_DATE"), FieldType::DateTime);
    dataSet->addField(QStringLiteral("DEFAULT_TABLESPACE"), FieldType::Text, 30);
    dataSet->addField(QStringLiteral("TEMPORARY_TABLESPACE"), FieldType::Text, 30);
    dataSet->addField(QStringLiteral("CREATED"), FieldType::DateTime);
    dataSet->addField(QStringLiteral("PROFILE"), FieldType::Text, 30);
}

} // namespace

Tfr_acm_user::Tfr_acm_user(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , Edit1(new QLineEdit(this))
    , Button_Search(ui::named<QPushButton>(this, QStringLiteral("Button_Search"), QStringLiteral("Search")))
    , v_acm_user(new zx::db::DataSet(shell::DM->Zantorix, this))
    , cxGrid1DBTableView1(new zx::ui::GridView(this))
    , Button_Refresh(ui::named<QPushButton>(this, QStringLiteral("Button_Refresh"), QStringLiteral("Refresh")))
    , Button_Add(ui::named<QPushButton>(this, QStringLiteral("Button_Add"), QStringLiteral("Add")))
    , Button_Open(ui::named<QPushButton>(this, QStringLiteral("Button_Open"), QStringLiteral("Open")))
    , Button_Drop(ui::named<QPushButton>(this, QStringLiteral("Button_Drop"), QStringLiteral("Drop")))
    , CheckBox1(new QCheckBox(QStringLiteral("Cascd."), this))
    , Button_Privileges(ui::named<QPushButton>(this, QStringLiteral("Button_Privileges"), QStringLiteral("Privileges")))
    , Button_Quotas(ui::named<QPushButton>(this, QStringLiteral("Button_Quotas"), QStringLiteral("Quotas")))
    , Button_Export(ui::named<QPushButton>(this, QStringLiteral("Button_Export"), QStringLiteral("Export...")))
    , StatusBar1(new zx::ui::StatusBar(this))
{
    setObjectName(QStringLiteral("fr_acm_user"));
    setWindowTitle(QStringLiteral("Users"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(80);
    zx::ui::InputColors::paint(Edit1, zx::ui::InputColors::cream);
    ui::upper_case_input(Edit1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    v_acm_user->setObjectName(QStringLiteral("v_acm_user"));
    // The unfiltered query; the first search replaces it before anything runs.
    v_acm_user->setSql({QStringLiteral("select t.* from v_acm_user t order by t.username")});
    declareUserFields(v_acm_user);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setGridStyle(shell::DM->Style_Form_Grid);
    cxGrid1DBTableView1->setNavigatorVisible(true);
    cxGrid1DBTableView1->setGroupByBoxVisible(false);
    cxGrid1DBTableView1->setFooterVisible(true);
    cxGrid1DBTableView1->setColumns(userColumns());
    cxGrid1DBTableView1->setDataSet(v_acm_user);

    connect(Button_Search, &QPushButton::clicked, this, &Tfr_acm_user::Button_SearchClick);
    connect(Button_Refresh, &QPushButton::clicked, this, &Tfr_acm_user::Button_RefreshClick);
    connect(Button_Add, &QPushButton::clicked, this, &Tfr_acm_user::Button_AddClick);
    connect(Button_Open, &QPushButton::clicked, this, &Tfr_acm_user::Button_OpenClick);
    connect(Button_Drop, &QPushButton::clicked, this, &Tfr_acm_user::Button_DropClick);
    connect(Button_Quotas, &QPushButton::clicked, this, &Tfr_acm_user::Button_QuotasClick);
    connect(Button_Privileges, &QPushButton::clicked, this, &Tfr_acm_user::Button_PrivilegesClick);
    shell::ExportGridOptions exportOptions;
    exportOptions.configurationItem = true;
    exportOptions.status = shell::statusBarText(StatusBar1);
    PopupMenu_Export = shell::install_export_grid(Button_Export, cxGrid1DBTableView1, exportOptions);
    shell::search_keys(Button_Search, {Edit1}, cxGrid1DBTableView1, Button_Open);
    layOut();
}

void Tfr_acm_user::layOut()
{
    auto* options = new QGroupBox(QStringLiteral("Search Options"), this);
    auto* search = new QHBoxLayout(options);
    search->addWidget(new QLabel(QStringLiteral("Username"), options));
    search->addWidget(Edit1, 1);
    search->addWidget(Button_Search);

    auto* users = new QGroupBox(QStringLiteral("Users"), this);
    auto* grid = new QVBoxLayout(users);
    grid->addWidget(cxGrid1DBTableView1);

    auto* buttons = new QVBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*> {Button_Refresh, Button_Add, Button_Open, Button_Drop,
             CheckBox1, Button_Privileges, Button_Quotas, Button_Export})
        buttons->addWidget(widget);
    buttons->addStretch(1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(users, 1);
    middle->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options);
    layout->addLayout(middle, 1);
    layout->addWidget(StatusBar1);
    resize(1100, 600);
}

void Tfr_acm_user::Button_SearchClick()
{
    const auto where = shell::build_search_where({shell::SearchCriterion::like(QStringLiteral("username"), Edit1)});
    if (!where)
        return;
    shell::run_search(v_acm_user,
        QStringLiteral("select  t.* from v_acm_user t ") + *where + QStringLiteral(" order by t.username "),
        shell::statusBarText(StatusBar1), cxGrid1DBTableView1);
}

void Tfr_acm_user::Button_RefreshClick()
{
    shell::refresh_if_open(v_acm_user);
}

void Tfr_acm_user::Button_AddClick()
{
    fr_acm_user_add->exec();
}

void Tfr_acm_user::Button_OpenClick()
{
    if (!shell::check_grid_selection(cxGrid1DBTableView1))
        return;
    fr_acm_user_upd->openUser(v_acm_user);
}

void Tfr_acm_user::Button_DropClick()
{
    if (!shell::check_grid_selection(cxGrid1DBTableView1))
        return;
    const shell::ServerCall call {QStringLiteral("P_ACM_USER_DROP"),
        {shell::ServerArg::text(v_acm_user->fieldText(QStringLiteral("USERNAME"))),
            shell::ServerArg::flag(CheckBox1->isChecked())}};
    shell::ServerCallOptions options;
    options.commit = shell::CommitVariant::RollbackOrCommit;
    options.statusText = QStringLiteral("Dropping user...");
    options.status = shell::statusBarText(StatusBar1);
    options.reset = [this] { CheckBox1->setChecked(false); };
    options.successText = QStringLiteral("User dropped !");
    if (shell::confirmed_call(QStringLiteral("Drop User ?"), call, options))
        v_acm_user->refresh();
}

void Tfr_acm_user::Button_QuotasClick()
{
    if (shell::check_grid_selection(cxGrid1DBTableView1))
        fr_acm_user_quota->exec();
}

void Tfr_acm_user::Button_PrivilegesClick()
{
    if (shell::check_grid_selection(cxGrid1DBTableView1))
        fr_acm_grantee_priv_all->showGrantee(v_acm_user->fieldText(QStringLiteral("USERNAME")), QStringLiteral("User"));
}

void Tfr_acm_user::SEC_USER_REFRESH_RECORD(const QString& userName)
{
    v_acm_user->close();
    v_acm_user->open();
    if (!v_acm_user->locate(QStringLiteral("USERNAME"), userName))
        shell::show_error(QStringLiteral("User not found !"));
}

} // namespace zx::administration
