#pragma once

#include "PolicyAddDialog.h"

#include <QList>
#include <QPointer>

class QCheckBox;

namespace zx::policies {

class AreaFactorLine;

/// "Add Real-Time Protection DDL Policy": the policy and the secured-area factors ticked, all in one
/// transaction: a failing area insert undoes the policy too and the entries stay.
class Tfr_rtp_ddl_pol_add : public PolicyAddDialog
{
    Q_OBJECT

public:
    explicit Tfr_rtp_ddl_pol_add(PolicyListWindow* list, QWidget* parent = nullptr);

    QCheckBox* CheckBox_DDL_Log;
    QCheckBox* CheckBox_CMD_Log;
    /// The factor lines in their fixed order: owner, type, name, action.
    QList<AreaFactorLine*> areaLines;

protected:
    bool validate() override;
    QList<shell::ServerCall> serverCalls() const override;
};

inline QPointer<Tfr_rtp_ddl_pol_add> fr_rtp_ddl_pol_add;

} // namespace zx::policies
