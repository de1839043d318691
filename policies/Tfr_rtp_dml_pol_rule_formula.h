#pragma once

#include "FormulaWindow.h"

namespace zx::policies {

/// The real-time protection DML rule formula window.
class Tfr_rtp_dml_pol_rule_formula : public FormulaWindow
{
    Q_OBJECT

public:
    explicit Tfr_rtp_dml_pol_rule_formula(db::DataSet* rows, QWidget* parent = nullptr)
        : FormulaWindow(QStringLiteral("fr_rtp_dml_pol_rule_formula"), FormulaKind::rule(true), rows, parent)
    { }
};

inline QPointer<Tfr_rtp_dml_pol_rule_formula> fr_rtp_dml_pol_rule_formula;

} // namespace zx::policies
