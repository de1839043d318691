#pragma once

#include "PolicyCopyDialog.h"

namespace zx::policies {

/// The access control policy copy dialog.
class Tfr_acc_pol_copy : public PolicyCopyDialog
{
    Q_OBJECT

public:
    explicit Tfr_acc_pol_copy(PolicyListWindow* list, QWidget* parent = nullptr)
        : PolicyCopyDialog(list, parent)
    { }
};

inline QPointer<Tfr_acc_pol_copy> fr_acc_pol_copy;

} // namespace zx::policies
