#include "Tfr_sys_factor.h"

#include "CaptionBand.h"
#include "FactorIdentityDialog.h"
#include "LookupData.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"
#include "platform/ui/NamedWidget.h"
#include "shell/CheckGridSelection.h"
#include "shell/ConfirmedCall.h"
#include "shell/UnitDM.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace zx::policies {

using shell::ServerArg;

namespace {

ui::GridView* grid(QWidget* parent, const QString& name, db::DataSet* dataSet, const ui::GridColumns& columns)
{
    auto* view = new ui::GridView(parent);
    view->setObjectName(name);
    view->setColumns(columns);
    view->setGridStyle(shell::DM->Style_Form_Grid);
    view->setGroupByBoxVisible(false);
    view->setDataSet(dataSet);
    return view;
}

ui::GridColumn countColumn(const QString& field, const QString& caption, int width)
{
    return {field, caption, width, true, {}, {ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")}};
}

ui::GridColumn dateColumn(const QString& field, const QString& caption)
{
    return {field, caption, 130, true, ui::GridColumn::dateTimeFormat};
}

} // namespace

Tfr_sys_factor::Tfr_sys_factor(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fr_sys_factor"));
    setWindowTitle(QStringLiteral("System Factors"));
    v_sys_factor = session_data_set(this, QStringLiteral("v_sys_factor"),
        {QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_sys_factor t"),
            QStringLiteral("order by t.factor_code")});
    v_sys_factor_pol_type = session_data_set(this, QStringLiteral("v_sys_factor_pol_type"),
        {QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_sys_factor_pol_type t"),
            QStringLiteral("where factor_id = :FACTOR_ID"), QStringLiteral("order by t.policy_type_id")});
    v_sys_factor_pol_type->setMaster(v_sys_factor, {QStringLiteral("FACTOR_ID")});
    v_sys_factor_identity = session_data_set(this, QStringLiteral("v_sys_factor_identity"),
        {QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_sys_factor_identity t"),
            QStringLiteral("where factor_id = :FACTOR_ID"), QStringLiteral("order by t.factor_value")});
    v_sys_factor_identity->setMaster(v_sys_factor, {QStringLiteral("FACTOR_ID")});

    auto* factors = new QGroupBox(QStringLiteral("System Factors"), this);
    cxGrid1 = grid(factors, QStringLiteral("cxGrid1"), v_sys_factor,
        {countColumn(QStringLiteral("FACTOR_CODE"), QStringLiteral("Factor Code"), 170),
            {QStringLiteral("FACTOR_ID"), QStringLiteral("Factor Id"), 70},
            {QStringLiteral("FACTOR_NAME"), QStringLiteral("Factor Name"), 150},
            ui::GridColumn::memoColumn(QStringLiteral("DESCRIPTION"), QStringLiteral("Factor Description"), 280),
            {QStringLiteral("CATEGORY_NAME"), QStringLiteral("Category"), 110},
            {QStringLiteral("RET_DATA_TYPE"), QStringLiteral("Return Data Type"), 110},
            dateColumn(QStringLiteral("DATE_CREATED"), QStringLiteral("Date Created")),
            {QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 100}});
    Button_Refresh = ui::named<QPushButton>(factors, QStringLiteral("Button_Refresh"), QStringLiteral("Refresh"));
    auto* factorRow = new QHBoxLayout(factors);
    factorRow->addWidget(cxGrid1, 1);
    auto* factorButtons = new QVBoxLayout;
    factorButtons->addWidget(Button_Refresh);
    factorButtons->addStretch(1);
    factorRow->addLayout(factorButtons);

    auto* types = new QGroupBox(QStringLiteral("Policy Type Appliances"), this);
    cxGrid2 = grid(types, QStringLiteral("cxGrid2"), v_sys_factor_pol_type,
        {countColumn(QStringLiteral("POLICY_TYPE_CODE"), QStringLiteral("Pol. Tp. Code"), 100),
            {QStringLiteral("POLICY_TYPE_NAME"), QStringLiteral("Policy Type Name"), 200}});
    (new QVBoxLayout(types))->addWidget(cxGrid2);

    auto* identities = new QGroupBox(QStringLiteral("Factor Identities"), this);
    cxGrid3 = grid(identities, QStringLiteral("cxGrid3"), v_sys_factor_identity,
        {countColumn(QStringLiteral("FACTOR_VALUE"), QStringLiteral("Factor Value"), 200),
            {QStringLiteral("TRUST_LEVEL_NO"), QStringLiteral("Trust Level No."), 100},
            {QStringLiteral("TRUST_LEVEL_NAME"), QStringLiteral("Trust Level Name"), 120},
            dateColumn(QStringLiteral("DATE_UPD"), QStringLiteral("Date Upd.")),
            {QStringLiteral("USER_UPD"), QStringLiteral("User Upd."), 90},
            dateColumn(QStringLiteral("DATE_CREATED"), QStringLiteral("Date Created")),
            {QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 90}});
    Button_Identity_Refresh
        = ui::named<QPushButton>(identities, QStringLiteral("Button_Identity_Refresh"), QStringLiteral("Refresh"));
    Button_Identity_Del
        = ui::named<QPushButton>(identities, QStringLiteral("Button_Identity_Del"), QStringLiteral("Delete"));
    Button_Identity_Open
        = ui::named<QPushButton>(identities, QStringLiteral("Button_Identity_Open"), QStringLiteral("Open"));
    Button_Identity_Add
        = ui::named<QPushButton>(identities, QStringLiteral("Button_Identity_Add"), QStringLiteral("Add"));
    auto* identityRow = new QHBoxLayout(identities);
    identityRow->addWidget(cxGrid3, 1);
    auto* identityButtons = new QVBoxLayout;
    for (QPushButton* each : {Button_Identity_Refresh, Button_Identity_Del, Button_Identity_Open, Button_Identity_Add})
        identityButtons->addWidget(each);
    identityButtons->addStretch(1);
    identityRow->addLayout(identityButtons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_band(this, QStringLiteral("System Factors")));
    layout->addWidget(factors, 3);
    auto* lower = new QHBoxLayout;
    lower->addWidget(types, 1);
    lower->addWidget(identities, 2);
    layout->addLayout(lower, 2);
    resize(1100, 680);

    connect(Button_Refresh, &QPushButton::clicked, this, &Tfr_sys_factor::Button_RefreshClick);
    connect(Button_Identity_Refresh, &QPushButton::clicked, this, &Tfr_sys_factor::Button_Identity_RefreshClick);
    connect(Button_Identity_Add, &QPushButton::clicked, this, &Tfr_sys_factor::Button_Identity_AddClick);
    connect(Button_Identity_Open, &QPushButton::clicked, this, &Tfr_sys_factor::Button_Identity_OpenClick);
    connect(Button_Identity_Del, &QPushButton::clicked, this, &Tfr_sys_factor::Button_Identity_DelClick);
    connect(cxGrid3, &ui::GridView::rowDoubleClicked, Button_Identity_Open, &QPushButton::click);
}

void Tfr_sys_factor::setDialogs(FactorIdentityDialog* add, FactorIdentityDialog* editor)
{
    m_add = add;
    m_editor = editor;
}

void Tfr_sys_factor::showEvent(QShowEvent* event)
{
    open_if_closed({v_sys_factor, v_sys_factor_pol_type, v_sys_factor_identity});
    QWidget::showEvent(event);
}

void Tfr_sys_factor::Button_RefreshClick()
{
    shell::refresh_if_open(v_sys_factor);
}

void Tfr_sys_factor::Button_Identity_RefreshClick()
{
    shell::refresh_if_open(v_sys_factor_identity);
}

void Tfr_sys_factor::Button_Identity_AddClick()
{
    if (m_add)
        m_add->exec();
}

void Tfr_sys_factor::Button_Identity_OpenClick()
{
    if (m_editor && shell::check_grid_selection(cxGrid3) && m_editor->openIdentity())
        m_editor->exec();
}

void Tfr_sys_factor::Button_Identity_DelClick()
{
    if (shell::check_grid_selection(cxGrid3)
        && shell::confirmed_call(QStringLiteral("Drop selected Factor Identity  ?"),
            {QStringLiteral("P_SYS_FACTOR_IDENTITY_DEL"),
                {ServerArg::number(v_sys_factor_identity->fieldValue(QStringLiteral("IDENTITY_ID")))}},
            {.successText = QStringLiteral("Factor Identity deleted !")}))
        v_sys_factor_identity->refresh();
}

} // namespace zx::policies
