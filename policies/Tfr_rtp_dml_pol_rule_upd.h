#pragma once

#include "DmlRuleDialog.h"

namespace zx::policies {

/// The real-time protection DML rule editor.
class Tfr_rtp_dml_pol_rule_upd : public DmlRuleDialog
{
    Q_OBJECT

public:
    explicit Tfr_rtp_dml_pol_rule_upd(PolicyEditor* policyEditor, QWidget* parent = nullptr)
        : DmlRuleDialog(Mode::Edit, policyEditor, parent)
    { }
};

inline QPointer<Tfr_rtp_dml_pol_rule_upd> fr_rtp_dml_pol_rule_upd;

} // namespace zx::policies
