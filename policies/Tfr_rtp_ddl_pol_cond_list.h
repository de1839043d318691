#pragma once

#include "ConditionListWindow.h"

namespace zx::policies {

/// The (NOT) IN list of a real-time protection DDL condition.
class Tfr_rtp_ddl_pol_cond_list : public ConditionListWindow
{
    Q_OBJECT

public:
    explicit Tfr_rtp_ddl_pol_cond_list(QWidget* parent = nullptr)
        : ConditionListWindow(PolicyFamily::rtpDdl(), parent)
    { }
};

inline QPointer<Tfr_rtp_ddl_pol_cond_list> fr_rtp_ddl_pol_cond_list;

} // namespace zx::policies
