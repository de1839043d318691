#pragma once

#include "FormulaWindow.h"

namespace zx::policies {

/// The access control policy formula window.
class Tfr_acc_pol_formula : public FormulaWindow
{
    Q_OBJECT

public:
    explicit Tfr_acc_pol_formula(db::DataSet* rows, QWidget* parent = nullptr)
        : FormulaWindow(QStringLiteral("fr_acc_pol_formula"), FormulaKind::policy(), rows, parent)
    { }
};

inline QPointer<Tfr_acc_pol_formula> fr_acc_pol_formula;

} // namespace zx::policies
