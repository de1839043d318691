#pragma once

#include "AlertDialog.h"

#include <QPointer>

namespace zx::ui {
class GridView;
}

namespace zx::alerts {

class Tfr_aln_alert_rcpt_add;
class Tfr_aln_alert_rcpt_upd;

/// "Alert": the editor of the alert opened from the list, with the grid of its recipient roles
/// (Refresh, Add, Open, Delete, Active). It stays open after a save.
class Tfr_aln_alert_upd : public AlertDialog
{
    Q_OBJECT

public:
    explicit Tfr_aln_alert_upd(zx::db::DataSet* list, QWidget* parent = nullptr);

    zx::db::DataSet* const v_aln_alert_rcpt;
    zx::ui::GridView* const cxGrid1;
    QPushButton* const Button_Refresh;
    QPushButton* const Button_Add;
    QPushButton* const Button_Open;
    QPushButton* const Button_Del;
    QPushButton* const Button_Stat_Act;
    Tfr_aln_alert_rcpt_add* const rcptAdd;
    Tfr_aln_alert_rcpt_upd* const rcptUpd;

    void Button_AddClick();
    void Button_OpenClick();
    void Button_DelClick();
    void Button_Stat_ActClick();
    /// The call Save makes with the fields as they stand.
    QList<zx::shell::ServerCall> serverCalls() const override;

protected:
    void loadRow(const zx::db::DataSet& row) override;
    zx::shell::ServerCallOptions callOptions() const override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* rolePanel();
    /// The question, then the call with the role grid's current ALERT_RCPT_ID.
    bool roleCall(const QString& question, const QString& procedure, const QString& status, const QString& success);
};

extern QPointer<Tfr_aln_alert_upd> fr_aln_alert_upd;

} // namespace zx::alerts
