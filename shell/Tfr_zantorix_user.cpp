#include "Tfr_zantorix_user.h"

#include "CheckGridSelection.h"
#include "ListGrid.h"
#include "UnitDM.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::shell {

QPointer<Tfr_zantorix_user> fr_zantorix_user;
QPointer<Tfr_zantorix_role> fr_zantorix_role;

namespace {

const ui::GridSummary recNo {ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")};

/// A grid beside its Refresh button above the status bar.
void layOut(QWidget* window, QWidget* grids, QPushButton* refresh, ui::StatusBar* status)
{
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(refresh);
    buttons->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(grids, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(window);
    layout->addLayout(body, 1);
    layout->addWidget(status);
}

} // namespace

Tfr_zantorix_user::Tfr_zantorix_user(QWidget* parent)
    : ActivatedWindow(parent)
    , v_zantorix_user(new db::DataSet(DM->Zantorix, this))
    , v_zantorix_user_role(new db::DataSet(DM->Zantorix, this))
    , Button_Refresh(ui::named<QPushButton>(this, QStringLiteral("Button_Refresh"), QStringLiteral("Refresh")))
    , StatusBar1(ui::named<ui::StatusBar>(this, QStringLiteral("StatusBar1")))
{
    setObjectName(QStringLiteral("fr_zantorix_user"));
    setWindowTitle(QStringLiteral("Zantorix Accounts"));
    v_zantorix_user->setObjectName(QStringLiteral("v_zantorix_user"));
    v_zantorix_user->setSql(
        {QStringLiteral("select distinct grantee "), QString(), QStringLiteral("from v_zantorix_user_role")});
    v_zantorix_user_role->setObjectName(QStringLiteral("v_zantorix_user_role"));
    v_zantorix_user_role->setSql({QStringLiteral("select * "), QString(), QStringLiteral("from v_zantorix_user_role"),
        QString(), QStringLiteral("where grantee = :GRANTEE")});
    v_zantorix_user_role->setMaster(v_zantorix_user, {QStringLiteral("GRANTEE")});

    auto* grids = new QWidget(this);
    cxGrid1 = list_grid(grids, QStringLiteral("cxGrid1"), v_zantorix_user,
        {{QStringLiteral("GRANTEE"), QStringLiteral("Zantorix Account"), 220, true, {}, recNo}});
    auto* roles = ui::named<QGroupBox>(grids, QStringLiteral("Panel_Roles"), QStringLiteral("Granted Zantorix Roles"));
    cxGrid2 = list_grid(roles, QStringLiteral("cxGrid2"), v_zantorix_user_role,
        {{QStringLiteral("GRANTED_ROLE"), QStringLiteral("Zantorix Role"), 200, true, {}, recNo},
            {QStringLiteral("ROLE_DESC"), QStringLiteral("Zantorix Role Description"), 220}});
    (new QVBoxLayout(roles))->addWidget(cxGrid2);
    auto* stack = new QVBoxLayout(grids);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(cxGrid1, 1);
    stack->addWidget(roles, 1);
    layOut(this, grids, Button_Refresh, StatusBar1);
    resize(620, 520);
    connect(Button_Refresh, &QPushButton::clicked, this, &Tfr_zantorix_user::Button_RefreshClick);
}

void Tfr_zantorix_user::FormActivate()
{
    // The roles follow the focused account: opening the accounts opens them too.
    open_if_closed(v_zantorix_user);
    open_if_closed(v_zantorix_user_role);
}

void Tfr_zantorix_user::Button_RefreshClick()
{
    if (refresh_if_open(v_zantorix_user))
        refresh_if_open(v_zantorix_user_role);
}

Tfr_zantorix_role::Tfr_zantorix_role(QWidget* parent)
    : ActivatedWindow(parent)
    , v_zantorix_role(new db::DataSet(DM->Zantorix, this))
    , Button_Refresh(ui::named<QPushButton>(this, QStringLiteral("Button_Refresh"), QStringLiteral("Refresh")))
    , StatusBar1(ui::named<ui::StatusBar>(this, QStringLiteral("StatusBar1")))
{
    setObjectName(QStringLiteral("fr_zantorix_role"));
    setWindowTitle(QStringLiteral("Zantorix Roles"));
    v_zantorix_role->setObjectName(QStringLiteral("v_zantorix_role"));
    v_zantorix_role->setSql({QStringLiteral("select *"), QString(), QStringLiteral("from v_zantorix_role")});
    cxGrid1 = list_grid(this, QStringLiteral("cxGrid1"), v_zantorix_role,
        {{QStringLiteral("ROLE"), QStringLiteral("Zantorix Role"), 200, true, {}, recNo},
            {QStringLiteral("ROLE_DESC"), QStringLiteral("Zantorix Role Description"), 220}});
    layOut(this, cxGrid1, Button_Refresh, StatusBar1);
    resize(560, 320);
    connect(Button_Refresh, &QPushButton::clicked, this, &Tfr_zantorix_role::Button_RefreshClick);
}

void Tfr_zantorix_role::FormActivate()
{
    open_if_closed(v_zantorix_role);
}

void Tfr_zantorix_role::Button_RefreshClick()
{
    refresh_if_open(v_zantorix_role);
}

} // namespace zx::shell
