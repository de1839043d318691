#pragma once

#include "PolicyEditor.h"

namespace zx::policies {

/// The Real-time protection DML policy editor.
class Tfr_rtp_dml_pol_upd : public PolicyEditor
{
    Q_OBJECT

public:
    explicit Tfr_rtp_dml_pol_upd(PolicyListWindow* list, QWidget* parent = nullptr)
        : PolicyEditor(list, parent)
    { }
};

inline QPointer<Tfr_rtp_dml_pol_upd> fr_rtp_dml_pol_upd;

} // namespace zx::policies
