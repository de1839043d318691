#pragma once

#include "ItsDialog.h"

#include <QPointer>

namespace zx::alerts {

class Tfr_its_issue;

/// "Add Issue": a new issue in a group; the issues list is not re-read, the user is told to refresh.
class Tfr_its_issue_add : public ItsDialog
{
    Q_OBJECT

public:
    Tfr_its_issue_add(Tfr_its_issue* list, QWidget* parent = nullptr);

protected:
    QList<zx::shell::ServerCall> serverCalls() const override;
};

extern QPointer<Tfr_its_issue_add> fr_its_issue_add;

} // namespace zx::alerts
