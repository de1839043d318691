#pragma once

#include "RuleDialog.h"

namespace zx::policies {

/// The access control rule add dialog.
class Tfr_acc_pol_rule_add : public RuleDialog
{
    Q_OBJECT

public:
    explicit Tfr_acc_pol_rule_add(PolicyEditor* policyEditor, QWidget* parent = nullptr)
        : RuleDialog(Mode::Add, policyEditor, parent)
    { }
};

inline QPointer<Tfr_acc_pol_rule_add> fr_acc_pol_rule_add;

} // namespace zx::policies
