#pragma once

#include "PolicyCacheWindow.h"

namespace zx::policies {

/// The cache viewer of the real-time protection DDL policies' decisions.
class Tfr_rtp_ddl_pol_cache : public PolicyCacheWindow
{
    Q_OBJECT

public:
    explicit Tfr_rtp_ddl_pol_cache(QWidget* parent = nullptr)
        : PolicyCacheWindow(PolicyCacheMember::rtpDdl(), parent)
    { }
};

inline QPointer<Tfr_rtp_ddl_pol_cache> fr_rtp_ddl_pol_cache;

} // namespace zx::policies
