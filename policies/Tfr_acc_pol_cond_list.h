#pragma once

#include "ConditionListWindow.h"

namespace zx::policies {

/// The (NOT) IN list of a access control condition.
class Tfr_acc_pol_cond_list : public ConditionListWindow
{
    Q_OBJECT

public:
    explicit Tfr_acc_pol_cond_list(QWidget* parent = nullptr)
        : ConditionListWindow(PolicyFamily::acc(), parent)
    { }
};

inline QPointer<Tfr_acc_pol_cond_list> fr_acc_pol_cond_list;

} // namespace zx::policies
