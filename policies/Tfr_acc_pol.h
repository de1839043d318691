#pragma once

#include "PolicyListWindow.h"
#include "platform/db/DataSet.h"

namespace zx::policies {

/// The access control policy list.
class Tfr_acc_pol : public PolicyListWindow
{
    Q_OBJECT

public:
    explicit Tfr_acc_pol(QWidget* parent = nullptr)
        : PolicyListWindow(PolicyFamily::acc(), parent)
        , v_acc_pol(dataSet())
    { }

    /// The list data set, named after the view it reads.
    db::DataSet* const v_acc_pol;
};

inline QPointer<Tfr_acc_pol> fr_acc_pol;

} // namespace zx::policies
