#include "Tfr_acm_profile.h"

#include "AdminListParts.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/BuildSearchWhere.h"
#include "shell/CheckGridSelection.h"
#include "shell/ExportGrid.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/SearchKeys.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zx::administration {

QPointer<Tfr_acm_profile> fr_acm_profile;
QPointer<Tfr_acm_profile_limit> fr_acm_profile_limit;

QStringList profile_names_sql()
{
    return {QStringLiteral("select t.*"), QStringLiteral("from v_acm_sys_profname  t"),
        QStringLiteral("order by t.profile#")};
}

Tfr_acm_profile::Tfr_acm_profile(QWidget* parent)
    : ActivatedWindow(parent)
    , v_acm_sys_profname(named_data_set(QStringLiteral("v_acm_sys_profname"), profile_names_sql(), this))
    , cxGrid1DBTableView1(new ui::GridView(this))
    , Button_Refresh(ui::named<QPushButton>(this, QStringLiteral("Button_Refresh"), QStringLiteral("Refresh")))
    , StatusBar1(new ui::StatusBar(this))
{
    setObjectName(QStringLiteral("fr_acm_profile"));
    setWindowTitle(QStringLiteral("Profiles"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    set_up_list_grid(cxGrid1DBTableView1, QStringLiteral("cxGrid1DBTableView1"), v_acm_sys_profname,
        {{QStringLiteral("PROFILE#"), QStringLiteral("Profile Id"), 100},
            {QStringLiteral("NAME"), QStringLiteral("Profile Name"), 260}});
    connect(Button_Refresh, &QPushButton::clicked, this, [this] { shell::refresh_if_open(v_acm_sys_profname); });
    lay_out_list_window(this, nullptr, QStringLiteral("Profiles"), cxGrid1DBTableView1, {Button_Refresh}, StatusBar1);
    resize(560, 420);
}

void Tfr_acm_profile::FormActivate()
{
    if (!v_acm_sys_profname->isActive())
        v_acm_sys_profname->open();
}

Tfr_acm_profile_limit::Tfr_acm_profile_limit(QWidget* parent)
    : ActivatedWindow(parent)
    , v_acm_sys_profname(named_data_set(QStringLiteral("v_acm_sys_profname"), profile_names_sql(), this))
    , DBLookupComboBox1(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox1"), v_acm_sys_profname, QStringLiteral("NAME")))
    , Edit1(ui::input_edit(this, QStringLiteral("Edit1"), 80, false))
    , Edit2(ui::input_edit(this, QStringLiteral("Edit2"), 80, false))
    , Button_Search(ui::named<QPushButton>(this, QStringLiteral("Button_Search"), QStringLiteral("Search")))
    , v_acm_sys_dba_profiles(named_data_set(QStringLiteral("v_acm_sys_dba_profiles"),
          {QStringLiteral("select t.*"), QStringLiteral("from v_acm_sys_dba_profiles  t"),
              QStringLiteral("order by t.profile, t.resource_name, t.resource_type, t.limit")},
          this))
    , cxGrid1DBTableView1(new ui::GridView(this))
    , Button_Refresh(ui::named<QPushButton>(this, QStringLiteral("Button_Refresh"), QStringLiteral("Refresh")))
    , Button_Export(ui::named<QPushButton>(this, QStringLiteral("Button_Export"), QStringLiteral("Export...")))
    , StatusBar1(new ui::StatusBar(this))
{
    setObjectName(QStringLiteral("fr_acm_profile_limit"));
    setWindowTitle(QStringLiteral("Profile Limits"));
    ui::upper_case_input(Edit1);
    ui::upper_case_input(Edit2);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    set_up_list_grid(cxGrid1DBTableView1, QStringLiteral("cxGrid1DBTableView1"), v_acm_sys_dba_profiles,
        {{QStringLiteral("PROFILE"), QStringLiteral("Profile"), 180},
            {QStringLiteral("RESOURCE_NAME"), QStringLiteral("Resource Name"), 220},
            {QStringLiteral("RESOURCE_TYPE"), QStringLiteral("Resource Type"), 110},
            {QStringLiteral("LIMIT"), QStringLiteral("Limit"), 140}});
    connect(Button_Search, &QPushButton::clicked, this, &Tfr_acm_profile_limit::Button_SearchClick);
    connect(Button_Refresh, &QPushButton::clicked, this, [this] { shell::refresh_if_open(v_acm_sys_dba_profiles); });
    shell::ExportGridOptions exportOptions;
    exportOptions.wording = shell::ExportWording::Second;
    exportOptions.status = shell::statusBarText(StatusBar1);
    PopupMenu_Export = shell::install_export_grid(Button_Export, cxGrid1DBTableView1, exportOptions);
    shell::search_keys(Button_Search, {DBLookupComboBox1, Edit1, Edit2});

    auto* criteria = new QGridLayout;
    add_criterion(criteria, 0, 0, QStringLiteral("Profile"), DBLookupComboBox1);
    add_criterion(criteria, 0, 1, QStringLiteral("Resource Name"), Edit1);
    add_criterion(criteria, 0, 2, QStringLiteral("Resource Type"), Edit2);
    criteria->addWidget(Button_Search, 0, 6);
    lay_out_list_window(this, criteria, QStringLiteral("Profile Limits"), cxGrid1DBTableView1,
        {Button_Refresh, Button_Export}, StatusBar1);
    resize(900, 560);
}

void Tfr_acm_profile_limit::FormActivate()
{
    if (!v_acm_sys_profname->isActive())
        v_acm_sys_profname->open();
}

void Tfr_acm_profile_limit::Button_SearchClick()
{
    using shell::SearchCriterion;
    const auto where
        = shell::build_search_where({SearchCriterion::lookupText(QStringLiteral("profile"), DBLookupComboBox1),
            SearchCriterion::like(QStringLiteral("resource_name"), Edit1),
            SearchCriterion::like(QStringLiteral("resource_type"), Edit2)});
    if (!where)
        return;
    shell::SearchOptions options;
    options.bestFit = true;
    shell::run_search(v_acm_sys_dba_profiles,
        QStringLiteral("select  t.* from v_acm_sys_dba_profiles t ") + *where + QStringLiteral(" order by t.profile"),
        shell::statusBarText(StatusBar1), cxGrid1DBTableView1, options);
}

} // namespace zx::administration
