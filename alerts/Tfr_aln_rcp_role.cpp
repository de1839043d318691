/*
 * Builds the Alert Recipient Roles window: a master grid of roles over a detail grid of the
 * selected role's recipients, each in a panel with its own Refresh button. v_aln_rcp_rcpt is tied
 * to v_aln_rcp_role through RCP_ROLE_ID. Both sets open on activation, not in the constructor. An
 * export menu is attached to the roles grid only.
 */
#include "Tfr_aln_rcp_role.h"

#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"
#include "platform/ui/NamedWidget.h"
#include "shell/CheckGridSelection.h"
#include "shell/ExportGrid.h"
#include "shell/UnitDM.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::alerts {

QPointer<Tfr_aln_rcp_role> fr_aln_rcp_role;

namespace {

// The grid shows its navigator and footer and uses the shared form grid style.
zx::ui::GridView* grid(const QString& name, zx::db::DataSet* data, QWidget* parent)
{
    auto* view = new zx::ui::GridView(parent);
    view->setObjectName(name);
    view->setGridStyle(zx::shell::DM->Style_Form_Grid);
    view->setNavigatorVisible(true);
    view->setFooterVisible(true);
    view->setDataSet(data);
    return view;
}

/// A titled panel holding a grid with its Refresh button beside it.
QGroupBox* panel(const QString& title, zx::ui::GridView* view, QPushButton* refresh, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(refresh);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(view, 1);
    layout->addLayout(buttons);
    return box;
}

} // namespace

// Both data sets use the DM->Zantorix session and are parented to the window. The export options
// come from a lambda called in place: second wording and no XML.
Tfr_aln_rcp_role::Tfr_aln_rcp_role(QWidget* parent)
    : zx::shell::ActivatedWindow(parent)
    , v_aln_rcp_role(new zx::db::DataSet(zx::shell::DM->Zantorix, this))
    , v_aln_rcp_rcpt(new zx::db::DataSet(zx::shell::DM->Zantorix, this))
    , cxGrid1(grid(QStringLiteral("cxGrid1"), v_aln_rcp_role, this))
    , cxGrid2(grid(QStringLiteral("cxGrid2"), v_aln_rcp_rcpt, this))
    , Button_Refresh_1(zx::ui::named<QPushButton>(this, QStringLiteral("Button_Refresh_1"), QStringLiteral("Refresh")))
    , Button_Refresh_2(zx::ui::named<QPushButton>(this, QStringLiteral("Button_Refresh_2"), QStringLiteral("Refresh")))
    , PopupMenu_Export(zx::shell::export_grid_menu(this, cxGrid1, [] {
        zx::shell::ExportGridOptions options;
        options.wording = zx::shell::ExportWording::Second;
        options.withXml = false;
        return options;
    }()))
{
    setObjectName(QStringLiteral("fr_aln_rcp_role"));
    setWindowTitle(QStringLiteral("Alert Recipient Roles"));
    resize(820, 560);
    v_aln_rcp_role->setObjectName(QStringLiteral("v_aln_rcp_role"));
    // The role query selects no rowid; the recipient query does.
    v_aln_rcp_role->setSql({QStringLiteral("select t.*"), QStringLiteral("from v_aln_rcp_role  t"),
        QStringLiteral("order by t.rcp_role_code")});
    v_aln_rcp_rcpt->setObjectName(QStringLiteral("v_aln_rcp_rcpt"));
    v_aln_rcp_rcpt->setSql({QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_aln_rcp_rcpt t"),
        QStringLiteral("where rcp_role_id = :RCP_ROLE_ID"), QStringLiteral("order by t.recipient_id")});
    // setMaster ties the :RCP_ROLE_ID variable to the current role's RCP_ROLE_ID.
    v_aln_rcp_rcpt->setMaster(v_aln_rcp_role, {QStringLiteral("RCP_ROLE_ID")});

    using zx::ui::GridColumn;
    using zx::ui::GridSummary;
    // The same count summary goes on the first column of both grids.
    const GridSummary count {GridSummary::Kind::Count, QStringLiteral("Rec No = 0")};
    cxGrid1->setColumns({
        {QStringLiteral("RCP_ROLE_CODE"), QStringLiteral("Rcpt. Role Code"), 130, true, {}, count},
        {QStringLiteral("RCP_ROLE_NAME"), QStringLiteral("Rcpt. Role Name"), 200},
        GridColumn::memoColumn(QStringLiteral("RCP_ROLE_DESC"), QStringLiteral("Rcpt. Role Desc."), 240),
        GridColumn::checkBoxColumn(QStringLiteral("STATUS_ID"), QStringLiteral("Status"), 60),
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Date Created"), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 110},
    });
    cxGrid2->setColumns({
        {QStringLiteral("RECIPIENT_NAME"), QStringLiteral("Recipient Name"), 180, true, {}, count},
        {QStringLiteral("RECIPIENT_EMAIL"), QStringLiteral("e-Mail"), 200},
        {QStringLiteral("RECIPIENT_SMS_NO"), QStringLiteral("SMS No."), 120},
        GridColumn::checkBoxColumn(QStringLiteral("STATUS_ID"), QStringLiteral("Status"), 60),
        {QStringLiteral("DATE_UPD"), QStringLiteral("Date Updated "), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_UPD"), QStringLiteral("User Updated"), 110},
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Date Created"), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 110},
    });

    // Equal stretch factors of 1 give the two panels the same height.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel(QStringLiteral("Alert Recipient Roles"), cxGrid1, Button_Refresh_1, this), 1);
    layout->addWidget(panel(QStringLiteral("Alert Role's Recipients"), cxGrid2, Button_Refresh_2, this), 1);

    // Each button re-queries its own set, and only when that set is already open.
    connect(Button_Refresh_1, &QPushButton::clicked, this, [this] { zx::shell::refresh_if_open(v_aln_rcp_role); });
    connect(Button_Refresh_2, &QPushButton::clicked, this, [this] { zx::shell::refresh_if_open(v_aln_rcp_rcpt); });
}

// Each set opens only when it is inactive, so activating the window again does not re-query. The
// role set opens first, and the recipient set follows it as its detail.
void Tfr_aln_rcp_role::FormActivate()
{
    if (!v_aln_rcp_role->isActive())
        v_aln_rcp_role->open();
    if (!v_aln_rcp_rcpt->isActive())
        v_aln_rcp_rcpt->open();
}

} // namespace zx::alerts
