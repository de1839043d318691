#pragma once

#include "ConditionDialog.h"

namespace zx::policies {

/// The real-time protection DDL condition add dialog.
class Tfr_rtp_ddl_pol_cond_add : public ConditionDialog
{
    Q_OBJECT

public:
    explicit Tfr_rtp_ddl_pol_cond_add(db::DataSet* conditions, QWidget* parent = nullptr)
        : ConditionDialog(Mode::Add, PolicyFamily::rtpDdl(), conditions, parent)
    { }
};

inline QPointer<Tfr_rtp_ddl_pol_cond_add> fr_rtp_ddl_pol_cond_add;

} // namespace zx::policies
