#pragma once

#include "PolicyAddDialog.h"

namespace zx::policies {

/// The Real-time protection DML policy add dialog.
class Tfr_rtp_dml_pol_add : public PolicyAddDialog
{
    Q_OBJECT

public:
    explicit Tfr_rtp_dml_pol_add(PolicyListWindow* list, QWidget* parent = nullptr)
        : PolicyAddDialog(list, parent)
    { }
};

inline QPointer<Tfr_rtp_dml_pol_add> fr_rtp_dml_pol_add;

} // namespace zx::policies
