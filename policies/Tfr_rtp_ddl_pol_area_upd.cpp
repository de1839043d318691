#include "Tfr_rtp_ddl_pol_area_upd.h"

#include "AreaOperand.h"
#include "CaptionBand.h"
#include "RowAuditFields.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::policies {

using shell::ServerArg;

namespace {

ui::DBEdit* rowField(QWidget* owner, const QString& name, db::DataSet* areas, const QString& field)
{
    auto* edit = ui::named<ui::DBEdit>(owner, name);
    edit->setDataBinding(areas, field);
    ui::InputColors::setEditable(edit, false);
    // Only shown: the dialog opens on the operator.
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

} // namespace

Tfr_rtp_ddl_pol_area_upd::Tfr_rtp_ddl_pol_area_upd(db::DataSet* areas, QWidget* parent)
    : RecordDialog(Mode::Edit, parent)
{
    setObjectName(QStringLiteral("fr_rtp_ddl_pol_area_upd"));
    setWindowTitle(QStringLiteral("fr_rtp_ddl_pol_area_upd"));
    DBEdit1 = rowField(this, QStringLiteral("DBEdit1"), areas, QStringLiteral("POLICY_NAME"));
    DBEdit2 = rowField(this, QStringLiteral("DBEdit2"), areas, QStringLiteral("AREA_FACTOR_NAME"));
    DBEdit101 = rowField(this, QStringLiteral("DBEdit101"), areas, QStringLiteral("AREA_FACTOR"));
    DBEdit101->hide();
    // The operand as the column holds it: an operand added through the policy's add dialog (1000
    // characters) comes back whole and a Save sends it back unchanged.
    test = AreaOperand::createDialogInputs(
        this, AreaOperand::columnOperandLength, cxComboBox_Area_Opr_Code, Edit_Area_Operand, CheckBox_U);
    Button_Save = new QPushButton(QStringLiteral("Save"), this);
    Button_Save->setObjectName(QStringLiteral("Button_Save"));
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_band(this, QStringLiteral("Add Secured Area Factor")));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Policy Name"), DBEdit1);
    form->addRow(QStringLiteral("Area Factor"), DBEdit2);
    form->addRow(QStringLiteral("Operator Code"), cxComboBox_Area_Opr_Code);
    form->addRow(QStringLiteral("Operand"), Edit_Area_Operand);
    form->addRow(QString(), CheckBox_U);
    layout->addLayout(form);
    layout->addWidget(Button_Save, 0, Qt::AlignRight);
    layout->addWidget(new RowAuditFields(areas, this));
    layout->addWidget(StatusBar1);

    bindParentKey(areas, QStringLiteral("POLICY_ID"));
    setParentList(areas, ParentRefresh::RefreshRecord);
    setMinimumWidth(460);
    setStatusBar(StatusBar1);
    setCloseAfterSave(true);
    connect(Button_Save, &QPushButton::clicked, this, &RecordDialog::save);
}

void Tfr_rtp_ddl_pol_area_upd::loadRow(const db::DataSet& row)
{
    const QString opr = row.fieldText(QStringLiteral("OPR_CODE"));
    test->setOpr(opr);
    if (!AreaOperand::takesNoOperand(opr))
        Edit_Area_Operand->setText(row.fieldText(QStringLiteral("OPERAND")));
}

bool Tfr_rtp_ddl_pol_area_upd::validate()
{
    return test->validate();
}

QList<shell::ServerCall> Tfr_rtp_ddl_pol_area_upd::serverCalls() const
{
    return {{QStringLiteral("P_RTP_DDL_POL_AREA_UPD"),
        {parentKey(), ServerArg::text(DBEdit101->text()), ServerArg::text(test->opr()),
            ServerArg::text(test->operand())}}};
}

shell::ServerCallOptions Tfr_rtp_ddl_pol_area_upd::callOptions() const
{
    return {.statusText = QStringLiteral("Saving Secured Area Factor..."),
        .successText = QStringLiteral("Secured Area Factor saved !")};
}

} // namespace zx::policies
