#pragma once

#include "FormulaWindow.h"

namespace zx::policies {

/// The real-time protection DDL rule formula window.
class Tfr_rtp_ddl_pol_rule_formula : public FormulaWindow
{
    Q_OBJECT

public:
    explicit Tfr_rtp_ddl_pol_rule_formula(db::DataSet* rows, QWidget* parent = nullptr)
        : FormulaWindow(QStringLiteral("fr_rtp_ddl_pol_rule_formula"), FormulaKind::rule(), rows, parent)
    { }
};

inline QPointer<Tfr_rtp_ddl_pol_rule_formula> fr_rtp_ddl_pol_rule_formula;

} // namespace zx::policies
