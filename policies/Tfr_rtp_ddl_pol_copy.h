#pragma once

#include "PolicyCopyDialog.h"

namespace zx::policies {

/// The Real-time protection DDL policy copy dialog.
class Tfr_rtp_ddl_pol_copy : public PolicyCopyDialog
{
    Q_OBJECT

public:
    explicit Tfr_rtp_ddl_pol_copy(PolicyListWindow* list, QWidget* parent = nullptr)
        : PolicyCopyDialog(list, parent)
    { }
};

inline QPointer<Tfr_rtp_ddl_pol_copy> fr_rtp_ddl_pol_copy;

} // namespace zx::policies
