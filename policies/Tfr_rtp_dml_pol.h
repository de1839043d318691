#pragma once

#include "PolicyListWindow.h"
#include "platform/db/DataSet.h"

namespace zx::policies {

/// The Real-time protection DML policy list.
class Tfr_rtp_dml_pol : public PolicyListWindow
{
    Q_OBJECT

public:
    explicit Tfr_rtp_dml_pol(QWidget* parent = nullptr)
        : PolicyListWindow(PolicyFamily::rtpDml(), parent)
        , v_rtp_dml_pol(dataSet())
    { }

    /// The list data set, named after the view it reads.
    db::DataSet* const v_rtp_dml_pol;
};

inline QPointer<Tfr_rtp_dml_pol> fr_rtp_dml_pol;

} // namespace zx::policies
