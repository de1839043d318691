#pragma once

#include "PolicyAddDialog.h"

namespace zx::policies {

/// The access control policy add dialog.
class Tfr_acc_pol_add : public PolicyAddDialog
{
    Q_OBJECT

public:
    explicit Tfr_acc_pol_add(PolicyListWindow* list, QWidget* parent = nullptr)
        : PolicyAddDialog(list, parent)
    { }
};

inline QPointer<Tfr_acc_pol_add> fr_acc_pol_add;

} // namespace zx::policies
