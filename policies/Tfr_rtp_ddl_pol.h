#pragma once

#include "PolicyListWindow.h"
#include "platform/db/DataSet.h"

namespace zx::policies {

/// The Real-time protection DDL policy list.
class Tfr_rtp_ddl_pol : public PolicyListWindow
{
    Q_OBJECT

public:
    explicit Tfr_rtp_ddl_pol(QWidget* parent = nullptr)
        : PolicyListWindow(PolicyFamily::rtpDdl(), parent)
        , v_rtp_ddl_pol(dataSet())
    { }

    /// The list data set, named after the view it reads.
    db::DataSet* const v_rtp_ddl_pol;
};

inline QPointer<Tfr_rtp_ddl_pol> fr_rtp_ddl_pol;

} // namespace zx::policies
