#pragma once

#include "ItsDialog.h"

#include <QPointer>

namespace zx::alerts {

class Tfr_its_issue_class;

/// "Add Class": a new issue class.
class Tfr_its_issue_class_add : public ItsDialog
{
    Q_OBJECT

public:
    Tfr_its_issue_class_add(Tfr_its_issue_class* list, QWidget* parent = nullptr);

protected:
    QList<zx::shell::ServerCall> serverCalls() const override;
};

extern QPointer<Tfr_its_issue_class_add> fr_its_issue_class_add;

} // namespace zx::alerts
