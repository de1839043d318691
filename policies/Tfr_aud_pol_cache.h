#pragma once

#include "PolicyCacheWindow.h"

namespace zx::policies {

/// The cache viewer of the standard audit policies' decisions.
class Tfr_aud_pol_cache : public PolicyCacheWindow
{
    Q_OBJECT

public:
    explicit Tfr_aud_pol_cache(QWidget* parent = nullptr)
        : PolicyCacheWindow(PolicyCacheMember::aud(), parent)
    { }
};

inline QPointer<Tfr_aud_pol_cache> fr_aud_pol_cache;

} // namespace zx::policies
