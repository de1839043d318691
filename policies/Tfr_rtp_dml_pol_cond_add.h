#pragma once

#include "ConditionDialog.h"

namespace zx::policies {

/// The real-time protection DML condition add dialog.
class Tfr_rtp_dml_pol_cond_add : public ConditionDialog
{
    Q_OBJECT

public:
    explicit Tfr_rtp_dml_pol_cond_add(db::DataSet* conditions, QWidget* parent = nullptr)
        : ConditionDialog(Mode::Add, PolicyFamily::rtpDml(), conditions, parent)
    { }
};

inline QPointer<Tfr_rtp_dml_pol_cond_add> fr_rtp_dml_pol_cond_add;

} // namespace zx::policies
