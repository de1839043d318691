#pragma once

#include "PolicyEditor.h"

namespace zx::policies {

/// The Real-time protection DDL policy editor.
class Tfr_rtp_ddl_pol_upd : public PolicyEditor
{
    Q_OBJECT

public:
    explicit Tfr_rtp_ddl_pol_upd(PolicyListWindow* list, QWidget* parent = nullptr)
        : PolicyEditor(list, parent)
    { }
};

inline QPointer<Tfr_rtp_ddl_pol_upd> fr_rtp_ddl_pol_upd;

} // namespace zx::policies
