#include "Tfr_rtp_ddl_pol_add.h"

#include "AreaFactorLine.h"
#include "AreaOperand.h"
#include "platform/ui/DBLookupComboBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zx::policies {

using shell::ServerArg;

Tfr_rtp_ddl_pol_add::Tfr_rtp_ddl_pol_add(PolicyListWindow* list, QWidget* parent)
    : PolicyAddDialog(list, parent)
{
    CheckBox_DDL_Log = new QCheckBox(QStringLiteral("DDL Log"), this);
    CheckBox_DDL_Log->setObjectName(QStringLiteral("CheckBox_DDL_Log"));
    CheckBox_CMD_Log = new QCheckBox(QStringLiteral("CMD Log"), this);
    CheckBox_CMD_Log->setObjectName(QStringLiteral("CheckBox_CMD_Log"));
    CheckBox_CMD_Log->setChecked(true);
    auto* logs = new QHBoxLayout;
    logs->addWidget(CheckBox_DDL_Log);
    logs->addWidget(CheckBox_CMD_Log);
    logs->addStretch(1);
    form()->addRow(logs);

    auto* area = new QGroupBox(QStringLiteral("Secured Area"), this);
    auto* grid = new QGridLayout(area);
    grid->addWidget(new QLabel(QStringLiteral("Area Factor"), area), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Operator Code"), area), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Operand"), area), 0, 2);
    areaLines = {
        new AreaFactorLine(area, grid, 1, QStringLiteral("OBJ_OWNER"), QStringLiteral("Object Owner"),
            QStringLiteral("Obj_Owner"), QStringLiteral("CheckBox_U_A_O_O")),
        new AreaFactorLine(area, grid, 2, QStringLiteral("OBJ_TYPE"), QStringLiteral("Object Type"),
            QStringLiteral("Obj_Type"), QStringLiteral("CheckBox_U_A_O_T")),
        new AreaFactorLine(area, grid, 3, QStringLiteral("OBJ_NAME"), QStringLiteral("Object Name"),
            QStringLiteral("Obj_Name"), QStringLiteral("CheckBox_U_A_O_N")),
        new AreaFactorLine(area, grid, 4, QStringLiteral("DDL_EVENT"), QStringLiteral("Action (Event)"),
            QStringLiteral("DDL_Event"), QStringLiteral("CheckBox_U_A_O_A")),
    };
    grid->setColumnStretch(2, 1);
    extras()->addWidget(area);

    // Unticking a factor empties its operator and operand; "CMD Log" and the "U" boxes stay.
    QList<QWidget*> entries {Edit1, Memo1, CheckBox_DDL_Log};
    for (AreaFactorLine* line : areaLines)
        entries.append(line->factor);
    setEntryInputs(entries + lookups.boxes());
}

bool Tfr_rtp_ddl_pol_add::validate()
{
    if (!validateName())
        return false;
    if (std::none_of(areaLines.begin(), areaLines.end(), [](AreaFactorLine* line) { return line->isTicked(); }))
        return fail(QStringLiteral("Complete at least one Secured Area Option !"), nullptr);
    for (AreaFactorLine* line : areaLines) {
        if (line->isTicked() && !line->test()->validate())
            return false;
    }
    return lookups.validate();
}

QList<shell::ServerCall> Tfr_rtp_ddl_pol_add::serverCalls() const
{
    shell::ServerCall insert = insertCall();
    insert.args << ServerArg::flag(CheckBox_DDL_Log->isChecked()) << ServerArg::flag(CheckBox_CMD_Log->isChecked());
    QList<shell::ServerCall> calls {insert};
    // Mode 1: the area belongs to the policy just inserted in this still open transaction.
    for (AreaFactorLine* line : areaLines) {
        if (!line->isTicked())
            continue;
        calls.append({family().procedure(QStringLiteral("AREA_INS")),
            {ServerArg::number(1), ServerArg::null(), ServerArg::text(line->code()),
                ServerArg::text(line->test()->opr()), ServerArg::text(line->test()->operand())}});
    }
    return calls;
}

} // namespace zx::policies
