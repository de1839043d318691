#pragma once

#include "FormulaWindow.h"

namespace zx::policies {

/// The real-time protection DDL policy formula window.
class Tfr_rtp_ddl_pol_formula : public FormulaWindow
{
    Q_OBJECT

public:
    explicit Tfr_rtp_ddl_pol_formula(db::DataSet* rows, QWidget* parent = nullptr)
        : FormulaWindow(QStringLiteral("fr_rtp_ddl_pol_formula"), FormulaKind::policy(), rows, parent)
    { }
};

inline QPointer<Tfr_rtp_ddl_pol_formula> fr_rtp_ddl_pol_formula;

} // namespace zx::policies
