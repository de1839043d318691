#pragma once

#include "PolicyUsersWindow.h"

namespace zx::policies {

/// The users of the real-time protection DML policy open in its editor.
class Tfr_rtp_dml_pol_user : public PolicyUsersWindow
{
    Q_OBJECT

public:
    explicit Tfr_rtp_dml_pol_user(PolicyEditor* editor, QWidget* parent = nullptr)
        : PolicyUsersWindow(editor, parent)
    { }
};

inline QPointer<Tfr_rtp_dml_pol_user> fr_rtp_dml_pol_user;

} // namespace zx::policies
