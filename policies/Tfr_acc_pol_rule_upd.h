#pragma once

#include "RuleDialog.h"

namespace zx::policies {

/// The access control rule editor.
class Tfr_acc_pol_rule_upd : public RuleDialog
{
    Q_OBJECT

public:
    explicit Tfr_acc_pol_rule_upd(PolicyEditor* policyEditor, QWidget* parent = nullptr)
        : RuleDialog(Mode::Edit, policyEditor, parent)
    { }
};

inline QPointer<Tfr_acc_pol_rule_upd> fr_acc_pol_rule_upd;

} // namespace zx::policies
