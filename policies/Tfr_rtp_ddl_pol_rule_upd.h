#pragma once

#include "RuleDialog.h"

namespace zx::policies {

/// The real-time protection DDL rule editor.
class Tfr_rtp_ddl_pol_rule_upd : public RuleDialog
{
    Q_OBJECT

public:
    explicit Tfr_rtp_ddl_pol_rule_upd(PolicyEditor* policyEditor, QWidget* parent = nullptr)
        : RuleDialog(Mode::Edit, policyEditor, parent)
    { }
};

inline QPointer<Tfr_rtp_ddl_pol_rule_upd> fr_rtp_ddl_pol_rule_upd;

} // namespace zx::policies
