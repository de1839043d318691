#pragma once

#include "ItsDialog.h"

#include <QPointer>

namespace zx::alerts {

class Tfr_its_issue_group;

/// "Add Group": a new issue group in a class.
class Tfr_its_issue_group_add : public ItsDialog
{
    Q_OBJECT

public:
    Tfr_its_issue_group_add(Tfr_its_issue_group* list, QWidget* parent = nullptr);

protected:
    QList<zx::shell::ServerCall> serverCalls() const override;
};

extern QPointer<Tfr_its_issue_group_add> fr_its_issue_group_add;

} // namespace zx::alerts
