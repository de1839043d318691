/*
 * Shows everything one grantee holds in three tabs, each backed by a data set whose query filters
 * on a GRANTEE bind variable. showGrantee puts the grantee and its type in the read-only header
 * and shows the window. Activation then calls readAll, which binds the header's grantee into each
 * data set and either refreshes it, if open, or opens it. The per-tab Refresh buttons reuse the
 * same Tab records, and m_reading stops a read that is already running from starting a second one.
 */
#include "Tfr_acm_grantee_priv_all.h"

#include "AdminListParts.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/CheckGridSelection.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zx::administration {

QPointer<Tfr_acm_grantee_priv_all> fr_acm_grantee_priv_all;

namespace {

// Every query of this window filters on :GRANTEE, so the variable is declared once here, at
// construction, before readAll sets it.
db::DataSet* granteeDataSet(const QString& name, const QStringList& sql, QObject* parent)
{
    auto* dataSet = named_data_set(name, sql, parent);
    dataSet->declareVariable(QStringLiteral("GRANTEE"));
    return dataSet;
}

} // namespace

Tfr_acm_grantee_priv_all::Tfr_acm_grantee_priv_all(QWidget* parent)
    : ActivatedWindow(parent)
    , Edit1(new QLineEdit(this))
    , Edit2(new QLineEdit(this))
    , cxPageControl_Priv(new QTabWidget(this))
    , v_acm_priv_sys(granteeDataSet(QStringLiteral("v_acm_priv_sys"),
          {QStringLiteral("select  t.*"), QStringLiteral("from v_acm_priv_sys t"),
              QStringLiteral("where t.grantee = :GRANTEE"), QStringLiteral("order by t.privilege")},
          this))
    , v_acm_priv_obj(granteeDataSet(QStringLiteral("v_acm_priv_obj"),
          {QStringLiteral("select t.*"), QStringLiteral("from v_acm_priv_obj  t"),
              QStringLiteral("where t.grantee = :GRANTEE"),
              QStringLiteral("order by t.owner, t.table_name, t.privilege")},
          this))
    , v_acm_sys_dba_role_privs(granteeDataSet(QStringLiteral("v_acm_sys_dba_role_privs"),
          {QStringLiteral("select t.*"), QStringLiteral("from v_acm_sys_dba_role_privs t"),
              QStringLiteral("where t.grantee = :GRANTEE"), QStringLiteral("order by t.granted_role")},
          this))
    , cxGrid_Sys(new ui::GridView(this))
    , cxGrid_Obj(new ui::GridView(this))
    , cxGrid_Role(new ui::GridView(this))
    , Button_Refresh_Sys(ui::named<QPushButton>(this, QStringLiteral("Button_Refresh_Sys"), QStringLiteral("Refresh")))
    , Button_Refresh_Obj(ui::named<QPushButton>(this, QStringLiteral("Button_Refresh_Obj"), QStringLiteral("Refresh")))
    , Button_Refresh_Role(
          ui::named<QPushButton>(this, QStringLiteral("Button_Refresh_Role"), QStringLiteral("Refresh")))
    , StatusBar1(new ui::StatusBar(this))
{
    setObjectName(QStringLiteral("fr_acm_grantee_priv_all"));
    setWindowTitle(QStringLiteral("Grantee Privileges"));
    // Shown, never typed in: read-only, and coloured so.
    ui::InputColors::setEditable({Edit1, Edit2}, false);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    cxPageControl_Priv->setObjectName(QStringLiteral("cxPageControl_Priv"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // One key string for the Grantee column, which all three grids show first.
    const QString grantee = QStringLiteral("GRANTEE");
    set_up_list_grid(cxGrid_Sys, QStringLiteral("cxGrid_Sys"), v_acm_priv_sys,
        {{grantee, QStringLiteral("Grantee"), 160},
            {QStringLiteral("PRIVILEGE"), QStringLiteral("System Privilege"), 240},
            {QStringLiteral("ADMIN_OPTION"), QStringLiteral("Admin Option"), 100}});
    set_up_list_grid(cxGrid_Obj, QStringLiteral("cxGrid_Obj"), v_acm_priv_obj,
        {{grantee, QStringLiteral("Grantee"), 140}, {QStringLiteral("OWNER"), QStringLiteral("Owner"), 120},
            {QStringLiteral("TABLE_NAME"), QStringLiteral("Object"), 200},
            {QStringLiteral("GRANTOR"), QStringLiteral("Grantor"), 120},
            {QStringLiteral("PRIVILEGE"), QStringLiteral("Privilege"), 120},
            {QStringLiteral("GRANTABLE"), QStringLiteral("Grantable"), 80},
            {QStringLiteral("HIERARCHY"), QStringLiteral("Hierarchy"), 80}});
    set_up_list_grid(cxGrid_Role, QStringLiteral("cxGrid_Role"), v_acm_sys_dba_role_privs,
        {{grantee, QStringLiteral("Grantee"), 160},
            {QStringLiteral("GRANTED_ROLE"), QStringLiteral("Granted Role"), 220},
            {QStringLiteral("ADMIN_OPTION"), QStringLiteral("Admin Option"), 100},
            {QStringLiteral("DEFAULT_ROLE"), QStringLiteral("Default Role"), 100}});
    cxPageControl_Priv->addTab(
        page_with_buttons(cxGrid_Sys, {Button_Refresh_Sys}), QStringLiteral("System Privileges"));
    cxPageControl_Priv->addTab(
        page_with_buttons(cxGrid_Obj, {Button_Refresh_Obj}), QStringLiteral("Object Privileges"));
    cxPageControl_Priv->addTab(page_with_buttons(cxGrid_Role, {Button_Refresh_Role}), QStringLiteral("Roles Granted"));

    // Buttons and tabs are paired by index: tabs() lists system, object and role privileges in the
    // same order as refreshes. Reordering one list without the other wires a button to the wrong
    // data set. Each lambda keeps its own copy of the Tab, whose data set pointer is a const
    // member fixed for the window's life.
    const QList<Tab> all = tabs();
    const QList<QPushButton*> refreshes {Button_Refresh_Sys, Button_Refresh_Obj, Button_Refresh_Role};
    for (int i = 0; i < refreshes.size(); ++i) {
        const Tab tab = all.at(i);
        connect(refreshes.at(i), &QPushButton::clicked, this, [this, tab] {
            // A data set that is not yet open, as before any grantee was read, goes to
            // refresh_if_open rather than to refreshTab, so no status text is shown for it.
            if (!tab.dataSet->isActive()) {
                shell::refresh_if_open(tab.dataSet);
                return;
            }
            refreshTab(tab);
        });
    }

    auto* header = new QGridLayout;
    add_criterion(header, 0, 0, QStringLiteral("Grantee"), Edit1);
    add_criterion(header, 0, 1, QStringLiteral("Grantee Type"), Edit2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(cxPageControl_Priv, 1);
    layout->addWidget(StatusBar1);
    resize(900, 540);
}

QList<Tfr_acm_grantee_priv_all::Tab> Tfr_acm_grantee_priv_all::tabs() const
{
    return {{v_acm_priv_sys, QStringLiteral("Refreshing System Privileges..."),
                QStringLiteral("Opening System Privileges...")},
        {v_acm_priv_obj, QStringLiteral("Refreshing Object Privileges..."),
            QStringLiteral("Opening Object Privileges...")},
        {v_acm_sys_dba_role_privs, QStringLiteral("Refreshing Role Privileges..."),
            QStringLiteral("Opening Role Privileges...")}};
}

// The status bar shows the tab's text only while refresh runs; if refresh throws, clearText is
// skipped and the text stays.
void Tfr_acm_grantee_priv_all::refreshTab(const Tab& tab)
{
    StatusBar1->setText(tab.refreshing);
    tab.dataSet->refresh();
    StatusBar1->clearText();
}

void Tfr_acm_grantee_priv_all::showGrantee(const QString& grantee, const QString& granteeType)
{
    Edit1->setText(grantee);
    Edit2->setText(granteeType);
    // isVisible is read before show_feature_window, which makes it true; only a window that was
    // already visible takes the readAll below.
    const bool shown = isVisible();
    // A feature window of the main window: placed below its ribbon, as the ribbon's windows are.
    ui::show_feature_window(this, parentWidget());
    // Showing the window reads the tabs; one shown already, maybe active already, reads them here.
    if (shown)
        readAll();
}

void Tfr_acm_grantee_priv_all::readAll()
{
    // An error box shown while reading activates the window again when it closes: no second read.
    if (m_reading)
        return;
    m_reading = true;
    // The guard clears the flag on every way out, including a thrown error from refresh or open,
    // so one failed read does not block all later ones.
    const auto done = qScopeGuard([this] { m_reading = false; });
    // Paints at once, so the header's new grantee appears before the reads below run.
    repaint();
    for (const Tab& tab : tabs()) {
        // The bind is set before either branch, so a refresh and a first open both query the new
        // grantee; switching from one grantee to another re-reads every open tab for the second.
        tab.dataSet->setVariable(QStringLiteral("GRANTEE"), Edit1->text());
        if (tab.dataSet->isActive()) {
            refreshTab(tab);
        } else {
            // A closed data set is opened rather than refreshed, with its own opening text.
            StatusBar1->setText(tab.opening);
            tab.dataSet->open();
            StatusBar1->clearText();
        }
    }
}

void Tfr_acm_grantee_priv_all::FormActivate()
{
    // An empty header means showGrantee has not filled it yet; reading then would bind an empty
    // grantee, so activation does nothing.
    if (!Edit1->text().isEmpty())
        readAll();
}

} // namespace zx::administration
