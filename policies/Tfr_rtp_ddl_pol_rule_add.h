#pragma once

#include "RuleDialog.h"

namespace zx::policies {

/// The real-time protection DDL rule add dialog.
class Tfr_rtp_ddl_pol_rule_add : public RuleDialog
{
    Q_OBJECT

public:
    explicit Tfr_rtp_ddl_pol_rule_add(PolicyEditor* policyEditor, QWidget* parent = nullptr)
        : RuleDialog(Mode::Add, policyEditor, parent)
    { }
};

inline QPointer<Tfr_rtp_ddl_pol_rule_add> fr_rtp_ddl_pol_rule_add;

} // namespace zx::policies
