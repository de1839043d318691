#include "Tfr_acm_role.h"

#include "AdminListParts.h"
#include "RoleDialog.h"
#include "Tfr_acm_grantee_priv_all.h"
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
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/SearchKeys.h"
#include "shell/WindowRegistry.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zx::administration {

QPointer<Tfr_acm_role> fr_acm_role;

Tfr_acm_role::Tfr_acm_role(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , Edit1(new QLineEdit(this))
    , Button_Search(ui::named<QPushButton>(this, QStringLiteral("Button_Search"), QStringLiteral("Search")))
    , v_acm_role(named_data_set(
          QStringLiteral("v_acm_role"), {QStringLiteral("select t.* from v_acm_role t order by t.role")}, this))
    , cxGrid1DBTableView1(new ui::GridView(this))
    , Button_Refresh(ui::named<QPushButton>(this, QStringLiteral("Button_Refresh"), QStringLiteral("Refresh")))
    , Button_Add(ui::named<QPushButton>(this, QStringLiteral("Button_Add"), QStringLiteral("Add")))
    , Button_Open(ui::named<QPushButton>(this, QStringLiteral("Button_Open"), QStringLiteral("Open")))
    , Button_Drop(ui::named<QPushButton>(this, QStringLiteral("Button_Drop"), QStringLiteral("Drop")))
    , Button_Privileges(ui::named<QPushButton>(this, QStringLiteral("Button_Privileges"), QStringLiteral("Privileges")))
    , Button_Export(ui::named<QPushButton>(this, QStringLiteral("Button_Export"), QStringLiteral("Export...")))
    , StatusBar1(new ui::StatusBar(this))
{
    setObjectName(QStringLiteral("fr_acm_role"));
    setWindowTitle(QStringLiteral("Roles"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(80);
    ui::InputColors::paint(Edit1, ui::InputColors::cream);
    ui::upper_case_input(Edit1);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    v_acm_role->addField(QStringLiteral("ROLE"), db::FieldType::Text, 30);
    v_acm_role->addField(QStringLiteral("PASSWORD_REQUIRED"), db::FieldType::Text, 8);
    set_up_list_grid(cxGrid1DBTableView1, QStringLiteral("cxGrid1DBTableView1"), v_acm_role,
        {{QStringLiteral("ROLE"), QStringLiteral("Role"), 260},
            {QStringLiteral("PASSWORD_REQUIRED"), QStringLiteral("Password Req."), 140}});

    connect(Button_Search, &QPushButton::clicked, this, &Tfr_acm_role::Button_SearchClick);
    connect(Button_Refresh, &QPushButton::clicked, this, [this] { shell::refresh_if_open(v_acm_role); });
    connect(Button_Add, &QPushButton::clicked, this, &Tfr_acm_role::Button_AddClick);
    connect(Button_Open, &QPushButton::clicked, this, &Tfr_acm_role::Button_OpenClick);
    connect(Button_Drop, &QPushButton::clicked, this, &Tfr_acm_role::Button_DropClick);
    connect(Button_Privileges, &QPushButton::clicked, this, &Tfr_acm_role::Button_PrivilegesClick);
    shell::ExportGridOptions exportOptions;
    exportOptions.status = shell::statusBarText(StatusBar1);
    exportOptions.configurationItem = true;
    exportOptions.configurationActions = false;
    PopupMenu_Export = shell::install_export_grid(Button_Export, cxGrid1DBTableView1, exportOptions);
    shell::search_keys(Button_Search, {Edit1}, cxGrid1DBTableView1, Button_Open);

    auto* criteria = new QGridLayout;
    add_criterion(criteria, 0, 0, QStringLiteral("Role"), Edit1);
    criteria->addWidget(Button_Search, 0, 2);
    lay_out_list_window(this, criteria, QStringLiteral("Roles"), cxGrid1DBTableView1,
        {Button_Refresh, Button_Add, Button_Open, Button_Drop, Button_Privileges, Button_Export}, StatusBar1);
    resize(700, 520);
}

void Tfr_acm_role::Button_SearchClick()
{
    const auto where = shell::build_search_where({shell::SearchCriterion::like(QStringLiteral("role"), Edit1)});
    if (where)
        shell::run_search(v_acm_role,
            QStringLiteral("select  t.* from v_acm_role t ") + *where + QStringLiteral(" order by t.role "),
            shell::statusBarText(StatusBar1), cxGrid1DBTableView1);
}

void Tfr_acm_role::Button_AddClick()
{
    fr_acm_role_add->exec();
}

void Tfr_acm_role::Button_OpenClick()
{
    if (shell::check_grid_selection(cxGrid1DBTableView1))
        fr_acm_role_upd->openRole(
            v_acm_role->fieldText(QStringLiteral("ROLE")), v_acm_role->fieldText(QStringLiteral("PASSWORD_REQUIRED")));
}

void Tfr_acm_role::Button_DropClick()
{
    if (!shell::check_grid_selection(cxGrid1DBTableView1))
        return;
    shell::ServerCallOptions options;
    options.commit = shell::CommitVariant::Neither;
    options.successText = QStringLiteral("Role dropped !");
    if (shell::confirmed_call(QStringLiteral("Drop selected Role ?"),
            {QStringLiteral("P_ACM_ROLE_DROP"),
                {shell::ServerArg::text(v_acm_role->fieldText(QStringLiteral("ROLE")))}},
            options))
        v_acm_role->refresh();
}

void Tfr_acm_role::Button_PrivilegesClick()
{
    if (shell::check_grid_selection(cxGrid1DBTableView1))
        fr_acm_grantee_priv_all->showGrantee(v_acm_role->fieldText(QStringLiteral("ROLE")), QStringLiteral("Role"));
}

void create_role_windows(QWidget* mainWindow)
{
    fr_acm_role = new Tfr_acm_role(mainWindow);
    shell::WindowRegistry::add(QStringLiteral("fr_acm_role"), fr_acm_role);

    RoleDialog* add = new RoleDialog(shell::RecordDialog::Mode::Add, fr_acm_role);
    add->setObjectName(QStringLiteral("fr_acm_role_add"));
    add->setWindowTitle(QStringLiteral("Add Role"));
    add->setParentList(fr_acm_role->v_acm_role, shell::RecordDialog::ParentRefresh::Refresh);
    QObject::connect(add->Button_Save, &QPushButton::clicked, add, [add] {
        if (!add->save())
            return;
        add->Edit1->clear();
        add->RadioButton_Not_Identified->click();
        add->Edit2->clear();
        add->accept();
    });
    fr_acm_role_add = add;
    shell::WindowRegistry::add(QStringLiteral("fr_acm_role_add"), fr_acm_role_add);
    fr_acm_role_upd = new Tfr_acm_role_upd(fr_acm_role);
    shell::WindowRegistry::add(QStringLiteral("fr_acm_role_upd"), fr_acm_role_upd);
}

} // namespace zx::administration
