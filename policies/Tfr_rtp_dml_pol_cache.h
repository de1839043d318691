#pragma once

#include "PolicyCacheWindow.h"

namespace zx::policies {

/// The cache viewer of the real-time protection DML policies' decisions.
class Tfr_rtp_dml_pol_cache : public PolicyCacheWindow
{
    Q_OBJECT

public:
    explicit Tfr_rtp_dml_pol_cache(QWidget* parent = nullptr)
        : PolicyCacheWindow(PolicyCacheMember::rtpDml(), parent)
    { }
};

inline QPointer<Tfr_rtp_dml_pol_cache> fr_rtp_dml_pol_cache;

} // namespace zx::policies
