#pragma once

#include "AlertDialog.h"

#include <QPointer>

namespace zx::alerts {

/// "Add Alert": a new alert; the list is not re-read ("Search again to see the result !"), and
/// "Clear entry data ?" Yes clears every field but the channel and closes.
class Tfr_aln_alert_add : public AlertDialog
{
    Q_OBJECT

public:
    explicit Tfr_aln_alert_add(QWidget* parent = nullptr);

    /// The call the main button makes with the fields as they stand.
    QList<zx::shell::ServerCall> serverCalls() const override;

protected:
    zx::shell::ServerCallOptions callOptions() const override;
};

extern QPointer<Tfr_aln_alert_add> fr_aln_alert_add;

} // namespace zx::alerts
