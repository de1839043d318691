#pragma once

#include "PolicyCopyDialog.h"

namespace zx::policies {

/// The Real-time protection DML policy copy dialog.
class Tfr_rtp_dml_pol_copy : public PolicyCopyDialog
{
    Q_OBJECT

public:
    explicit Tfr_rtp_dml_pol_copy(PolicyListWindow* list, QWidget* parent = nullptr)
        : PolicyCopyDialog(list, parent)
    { }
};

inline QPointer<Tfr_rtp_dml_pol_copy> fr_rtp_dml_pol_copy;

} // namespace zx::policies
