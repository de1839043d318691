#pragma once

#include "ConditionDialog.h"

namespace zx::policies {

/// The access control condition editor.
class Tfr_acc_pol_cond_upd : public ConditionDialog
{
    Q_OBJECT

public:
    explicit Tfr_acc_pol_cond_upd(db::DataSet* conditions, QWidget* parent = nullptr)
        : ConditionDialog(Mode::Edit, PolicyFamily::acc(), conditions, parent)
    { }
};

inline QPointer<Tfr_acc_pol_cond_upd> fr_acc_pol_cond_upd;

} // namespace zx::policies
