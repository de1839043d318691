#pragma once

#include "ItsListWindow.h"

namespace zx::alerts {

/// "Issue Classes": the list of issue classes, filled when first shown; Refresh, Add, Open, Delete.
class Tfr_its_issue_class : public ItsListWindow
{
    Q_OBJECT

public:
    explicit Tfr_its_issue_class(QWidget* parent = nullptr);

    zx::db::DataSet* const v_its_class;
};

extern QPointer<Tfr_its_issue_class> fr_its_issue_class;

} // namespace zx::alerts
