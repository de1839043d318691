#pragma once

#include "PolicyCacheWindow.h"

namespace zx::policies {

/// The cache viewer of the access control policies' decisions.
class Tfr_acc_pol_cache : public PolicyCacheWindow
{
    Q_OBJECT

public:
    explicit Tfr_acc_pol_cache(QWidget* parent = nullptr)
        : PolicyCacheWindow(PolicyCacheMember::acc(), parent)
    { }
};

inline QPointer<Tfr_acc_pol_cache> fr_acc_pol_cache;

} // namespace zx::policies
