#pragma once

#include "ItsListWindow.h"

namespace zx::alerts {

/// "Issue Groups": the list of issue groups with their classes, filled when first shown; Refresh,
/// Add, Open, Delete.
class Tfr_its_issue_group : public ItsListWindow
{
    Q_OBJECT

public:
    explicit Tfr_its_issue_group(QWidget* parent = nullptr);

    zx::db::DataSet* const v_its_group;
};

extern QPointer<Tfr_its_issue_group> fr_its_issue_group;

} // namespace zx::alerts
