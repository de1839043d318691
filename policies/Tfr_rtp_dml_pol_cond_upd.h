#pragma once

#include "ConditionDialog.h"

namespace zx::policies {

/// The real-time protection DML condition editor.
class Tfr_rtp_dml_pol_cond_upd : public ConditionDialog
{
    Q_OBJECT

public:
    explicit Tfr_rtp_dml_pol_cond_upd(db::DataSet* conditions, QWidget* parent = nullptr)
        : ConditionDialog(Mode::Edit, PolicyFamily::rtpDml(), conditions, parent)
    { }
};

inline QPointer<Tfr_rtp_dml_pol_cond_upd> fr_rtp_dml_pol_cond_upd;

} // namespace zx::policies
