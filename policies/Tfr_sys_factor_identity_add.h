#pragma once

#include "FactorIdentityDialog.h"

namespace zx::policies {

/// The identity add dialog of the factors window.
class Tfr_sys_factor_identity_add : public FactorIdentityDialog
{
    Q_OBJECT

public:
    explicit Tfr_sys_factor_identity_add(Tfr_sys_factor* factors, QWidget* parent = nullptr)
        : FactorIdentityDialog(Mode::Add, factors, parent)
    { }
};

inline QPointer<Tfr_sys_factor_identity_add> fr_sys_factor_identity_add;

} // namespace zx::policies
