#pragma once

#include "PolicyEditor.h"

namespace zx::policies {

/// The access control policy editor.
class Tfr_acc_pol_upd : public PolicyEditor
{
    Q_OBJECT

public:
    explicit Tfr_acc_pol_upd(PolicyListWindow* list, QWidget* parent = nullptr)
        : PolicyEditor(list, parent)
    { }
};

inline QPointer<Tfr_acc_pol_upd> fr_acc_pol_upd;

} // namespace zx::policies
