#include "Tfr_rtp_ddl_pol_area_add.h"

#include "AreaOperand.h"
#include "PolicyListWindow.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/StatusBar.h"
#include "shell/UnitDM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::policies {

using shell::ServerArg;

Tfr_rtp_ddl_pol_area_add::Tfr_rtp_ddl_pol_area_add(PolicyListWindow* /*list*/, db::DataSet* areas, QWidget* parent)
    : RecordDialog(Mode::Add, parent)
{
    setObjectName(QStringLiteral("fr_rtp_ddl_pol_area_add"));
    setWindowTitle(QStringLiteral("Add Secured Area Factor"));
    v_area_factor = new db::DataSet(shell::DM->Zantorix, this);
    v_area_factor->setObjectName(QStringLiteral("v_area_factor"));
    QStringList sql;
    const QList<std::pair<const char*, const char*>> factors {{"OBJ_OWNER", "Object Owner"},
        {"OBJ_TYPE", "Object Type"}, {"OBJ_NAME", "Object Name"}, {"DDL_EVENT", "Action"}};
    for (const auto& [code, name] : factors) {
        if (!sql.isEmpty())
            sql.append(QStringLiteral("union all"));
        sql << QStringLiteral("select '%1' as area_factor_code, '%2' as area_factor_name ")
                   .arg(QLatin1String(code), QLatin1String(name))
            << QStringLiteral("from dual");
    }
    v_area_factor->setSql(sql);

    DBEdit1 = new ui::DBEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    // The editor's policy, which the area grid follows.
    DBEdit1->setDataBinding(areas->master(), QStringLiteral("POLICY_NAME"));
    ui::InputColors::setEditable(DBEdit1, false);
    DBEdit1->setFocusPolicy(Qt::ClickFocus);
    DBLookupComboBox_Area_Factor = new ui::DBLookupComboBox(this);
    DBLookupComboBox_Area_Factor->setObjectName(QStringLiteral("DBLookupComboBox_Area_Factor"));
    DBLookupComboBox_Area_Factor->setListSource(
        v_area_factor, QStringLiteral("AREA_FACTOR_CODE"), {QStringLiteral("AREA_FACTOR_NAME")});
    test = AreaOperand::createDialogInputs(
        this, AreaOperand::addDialogOperandLength, cxComboBox_Area_Opr_Code, Edit_Area_Operand, CheckBox_U);
    ui::InputColors::setEditable(DBLookupComboBox_Area_Factor, true);
    Button_Add = new QPushButton(QStringLiteral("Add"), this);
    Button_Add->setObjectName(QStringLiteral("Button_Add"));
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Policy Name"), DBEdit1);
    form->addRow(QStringLiteral("Area Factor"), DBLookupComboBox_Area_Factor);
    form->addRow(QStringLiteral("Operator Code"), cxComboBox_Area_Opr_Code);
    form->addRow(QStringLiteral("Operand"), Edit_Area_Operand);
    form->addRow(QString(), CheckBox_U);
    layout->addLayout(form);
    layout->addWidget(Button_Add, 0, Qt::AlignRight);
    layout->addWidget(StatusBar1);

    bindParentKey(areas->master(), QStringLiteral("POLICY_ID"));
    setParentList(areas, ParentRefresh::Refresh);
    setMinimumWidth(460);
    setStatusBar(StatusBar1);
    setEntryInputs({DBLookupComboBox_Area_Factor, cxComboBox_Area_Opr_Code, Edit_Area_Operand});
    connect(Button_Add, &QPushButton::clicked, this, &RecordDialog::save);
}

void Tfr_rtp_ddl_pol_area_add::showEvent(QShowEvent* event)
{
    if (!v_area_factor->isActive() && shell::DM->Zantorix->isConnected())
        v_area_factor->open();
    RecordDialog::showEvent(event);
}

bool Tfr_rtp_ddl_pol_area_add::validate()
{
    if (!DBLookupComboBox_Area_Factor->hasValue())
        return fail(QStringLiteral("Area Factor must be completed !"), DBLookupComboBox_Area_Factor);
    return test->validate();
}

QList<shell::ServerCall> Tfr_rtp_ddl_pol_area_add::serverCalls() const
{
    return {{QStringLiteral("P_RTP_DDL_POL_AREA_INS"),
        {ServerArg::number(2), parentKey(), ServerArg::text(DBLookupComboBox_Area_Factor->keyValue().toString()),
            ServerArg::text(test->opr()), ServerArg::text(test->operand())}}};
}

shell::ServerCallOptions Tfr_rtp_ddl_pol_area_add::callOptions() const
{
    return {.statusText = QStringLiteral("Adding Secured Area Factor..."),
        .successText = QStringLiteral("Secured Area Factor added !")};
}

} // namespace zx::policies
