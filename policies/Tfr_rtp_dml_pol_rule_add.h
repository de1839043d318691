#pragma once

#include "DmlRuleDialog.h"

namespace zx::policies {

/// The real-time protection DML rule add dialog.
class Tfr_rtp_dml_pol_rule_add : public DmlRuleDialog
{
    Q_OBJECT

public:
    explicit Tfr_rtp_dml_pol_rule_add(PolicyEditor* policyEditor, QWidget* parent = nullptr)
        : DmlRuleDialog(Mode::Add, policyEditor, parent)
    { }
};

inline QPointer<Tfr_rtp_dml_pol_rule_add> fr_rtp_dml_pol_rule_add;

} // namespace zx::policies
