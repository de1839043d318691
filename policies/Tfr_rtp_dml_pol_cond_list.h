#pragma once

#include "ConditionListWindow.h"

namespace zx::policies {

/// The (NOT) IN list of a real-time protection DML condition.
class Tfr_rtp_dml_pol_cond_list : public ConditionListWindow
{
    Q_OBJECT

public:
    explicit Tfr_rtp_dml_pol_cond_list(QWidget* parent = nullptr)
        : ConditionListWindow(PolicyFamily::rtpDml(), parent)
    { }
};

inline QPointer<Tfr_rtp_dml_pol_cond_list> fr_rtp_dml_pol_cond_list;

} // namespace zx::policies
