#pragma once

#include "FormulaWindow.h"

namespace zx::policies {

/// The access control rule formula window.
class Tfr_acc_pol_rule_formula : public FormulaWindow
{
    Q_OBJECT

public:
    explicit Tfr_acc_pol_rule_formula(db::DataSet* rows, QWidget* parent = nullptr)
        : FormulaWindow(QStringLiteral("fr_acc_pol_rule_formula"), FormulaKind::rule(), rows, parent)
    { }
};

inline QPointer<Tfr_acc_pol_rule_formula> fr_acc_pol_rule_formula;

} // namespace zx::policies
