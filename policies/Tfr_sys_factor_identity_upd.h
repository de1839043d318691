#pragma once

#include "FactorIdentityDialog.h"

namespace zx::policies {

/// The identity editor of the factors window.
class Tfr_sys_factor_identity_upd : public FactorIdentityDialog
{
    Q_OBJECT

public:
    explicit Tfr_sys_factor_identity_upd(Tfr_sys_factor* factors, QWidget* parent = nullptr)
        : FactorIdentityDialog(Mode::Edit, factors, parent)
    { }
};

inline QPointer<Tfr_sys_factor_identity_upd> fr_sys_factor_identity_upd;

} // namespace zx::policies
