#pragma once

#include "ItsDialog.h"

#include <QPointer>

namespace zx::alerts {

class Tfr_its_issue;

/// "Issue": the issue of the list's current row.
class Tfr_its_issue_upd : public ItsDialog
{
    Q_OBJECT

public:
    Tfr_its_issue_upd(Tfr_its_issue* list, QWidget* parent = nullptr);

protected:
    void loadRow(const zx::db::DataSet& row) override;
    QList<zx::shell::ServerCall> serverCalls() const override;
};

extern QPointer<Tfr_its_issue_upd> fr_its_issue_upd;

} // namespace zx::alerts
