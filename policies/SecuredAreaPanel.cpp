#include "SecuredAreaPanel.h"

#include "PolicyEditor.h"
#include "PolicyListWindow.h"
#include "Tfr_rtp_ddl_pol_area_add.h"
#include "Tfr_rtp_ddl_pol_area_upd.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"
#include "shell/CheckGridSelection.h"
#include "shell/ConfirmedCall.h"
#include "shell/MsgDlg.h"
#include "shell/UnitDM.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::policies {

using shell::ServerArg;

SecuredAreaPanel::SecuredAreaPanel(PolicyEditor* editor)
    : QGroupBox(QStringLiteral("Secured Area"), editor)
    , m_editor(editor)
    , m_areas(new db::DataSet(shell::DM->Zantorix, this))
{
    setObjectName(QStringLiteral("Panel_Secured_Area"));
    m_areas->setObjectName(QStringLiteral("v_rtp_ddl_pol_area"));
    m_areas->setSql({QStringLiteral("select t.rowid, t.* "), QStringLiteral("from v_rtp_ddl_pol_area t"),
        QStringLiteral("where t.policy_id = :POLICY_ID")});
    m_areas->setMaster(editor->record(), {QStringLiteral("POLICY_ID")});

    auto* layout = new QHBoxLayout(this);
    cxGrid2 = new ui::GridView(this);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setColumns({{QStringLiteral("AREA_FACTOR_NAME"), QStringLiteral("Area Factor"), 120},
        {QStringLiteral("OPR_CODE"), QStringLiteral("Opr. Code"), 100},
        {QStringLiteral("OPERAND"), QStringLiteral("Operand"), 160}});
    cxGrid2->setGridStyle(shell::DM->Style_Form_Grid);
    cxGrid2->setGroupByBoxVisible(false);
    cxGrid2->setColumnFiltersEnabled(false);
    cxGrid2->setDataSet(m_areas);
    layout->addWidget(cxGrid2, 1);
    auto* buttons = new QVBoxLayout;
    const auto button = [this, buttons](const char* name, const char* caption) {
        auto* each = new QPushButton(QLatin1String(caption), this);
        each->setObjectName(QLatin1String(name));
        buttons->addWidget(each);
        return each;
    };
    Button_Area_Refresh = button("Button_Area_Refresh", "Refresh");
    Button_Area_Add = button("Button_Area_Add", "Add");
    Button_Area_Open = button("Button_Area_Open", "Open");
    Button_Area_Del = button("Button_Area_Del", "Delete");
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(Button_Area_Refresh, &QPushButton::clicked, this, &SecuredAreaPanel::Button_Area_RefreshClick);
    connect(Button_Area_Add, &QPushButton::clicked, this, &SecuredAreaPanel::Button_Area_AddClick);
    connect(Button_Area_Open, &QPushButton::clicked, this, &SecuredAreaPanel::Button_Area_OpenClick);
    connect(Button_Area_Del, &QPushButton::clicked, this, &SecuredAreaPanel::Button_Area_DelClick);
    connect(cxGrid2, &ui::GridView::rowDoubleClicked, this, &SecuredAreaPanel::Button_Area_OpenClick);
}

void SecuredAreaPanel::setDialogs(Tfr_rtp_ddl_pol_area_add* add, Tfr_rtp_ddl_pol_area_upd* upd)
{
    m_add = add;
    m_upd = upd;
}

void SecuredAreaPanel::openAreas()
{
    if (!m_areas->isActive())
        m_areas->open();
}

bool SecuredAreaPanel::checkAreaRow() const
{
    QString message;
    if (!m_areas->isActive())
        message = QStringLiteral("Data not opened !");
    else if (m_areas->isEmpty() || m_areas->currentRow() < 0)
        message = QStringLiteral("No Area Factor found !");
    if (message.isEmpty())
        return true;
    shell::show_error(message);
    return false;
}

void SecuredAreaPanel::Button_Area_RefreshClick()
{
    shell::refresh_if_open(m_areas);
}

void SecuredAreaPanel::Button_Area_AddClick()
{
    if (m_add)
        m_add->exec();
}

void SecuredAreaPanel::Button_Area_OpenClick()
{
    if (!checkAreaRow() || !m_upd)
        return;
    m_upd->loadCurrentRow();
    m_upd->exec();
}

void SecuredAreaPanel::Button_Area_DelClick()
{
    if (!checkAreaRow())
        return;
    const shell::ServerCall call {QStringLiteral("P_RTP_DDL_POL_AREA_DEL"),
        {ServerArg::number(m_areas->fieldValue(QStringLiteral("POLICY_ID"))),
            ServerArg::text(m_areas->fieldText(QStringLiteral("AREA_FACTOR")))}};
    if (shell::confirmed_call(QStringLiteral("Delete selected Area Factor ?"), call,
            {.successText = QStringLiteral("Area Factor deleted !")}))
        m_areas->refresh();
}

} // namespace zx::policies
