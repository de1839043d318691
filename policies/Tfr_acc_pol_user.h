#pragma once

#include "PolicyUsersWindow.h"

namespace zx::policies {

/// The users of the access control policy open in its editor.
class Tfr_acc_pol_user : public PolicyUsersWindow
{
    Q_OBJECT

public:
    explicit Tfr_acc_pol_user(PolicyEditor* editor, QWidget* parent = nullptr)
        : PolicyUsersWindow(editor, parent)
    { }
};

inline QPointer<Tfr_acc_pol_user> fr_acc_pol_user;

} // namespace zx::policies
