#pragma once

#include "ConditionDialog.h"

namespace zx::policies {

/// The real-time protection DDL condition editor.
class Tfr_rtp_ddl_pol_cond_upd : public ConditionDialog
{
    Q_OBJECT

public:
    explicit Tfr_rtp_ddl_pol_cond_upd(db::DataSet* conditions, QWidget* parent = nullptr)
        : ConditionDialog(Mode::Edit, PolicyFamily::rtpDdl(), conditions, parent)
    { }
};

inline QPointer<Tfr_rtp_ddl_pol_cond_upd> fr_rtp_ddl_pol_cond_upd;

} // namespace zx::policies
