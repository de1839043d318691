#pragma once

#include "ConditionDialog.h"

namespace zx::policies {

/// The access control condition add dialog.
class Tfr_acc_pol_cond_add : public ConditionDialog
{
    Q_OBJECT

public:
    explicit Tfr_acc_pol_cond_add(db::DataSet* conditions, QWidget* parent = nullptr)
        : ConditionDialog(Mode::Add, PolicyFamily::acc(), conditions, parent)
    { }
};

inline QPointer<Tfr_acc_pol_cond_add> fr_acc_pol_cond_add;

} // namespace zx::policies
