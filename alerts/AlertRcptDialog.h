#pragma once

#include "AlertForms.h"
#include "shell/RecordDialog.h"

#include <QPointer>

class QFormLayout;
class QPushButton;

namespace zx::ui {
class DBLookupComboBox;
class StatusBar;
} // namespace zx::ui

namespace zx::alerts {

/// The two dialogs over one recipient role of an alert: the read-only alert code and name of the
/// row they act on, the field "Recipient Role" over every recipient role, the main button.
class AlertRcptDialog : public zx::shell::RecordDialog
{
    Q_OBJECT

public:
    /// source: the row the read-only fields and the hidden key follow; keyField its key column.
    AlertRcptDialog(Mode mode, zx::db::DataSet* source, const QString& keyField, QWidget* parent);

    zx::db::DataSet* const v_aln_rcp_role;
    zx::ui::DBLookupComboBox* const DBLookupComboBox1;
    QPushButton* const mainButton;
    zx::ui::StatusBar* const StatusBar1;

    /// The call the main button makes with the fields as they stand.
    QList<zx::shell::ServerCall> serverCalls() const override;

protected:
    bool validate() override;
    zx::shell::ServerCallOptions callOptions() const override;
    void showEvent(QShowEvent* event) override;
    void addReadOnly(const QList<ReadOnlyField>& fields);
    QFormLayout* form() const { return m_form; }

private:
    zx::db::DataSet* m_source;
    QFormLayout* m_form;
};

/// "Add Recipient Role in Alert": assigns a recipient role to the editor's alert.
class Tfr_aln_alert_rcpt_add : public AlertRcptDialog
{
    Q_OBJECT

public:
    /// alert: the editor's alert record; roles: the editor's role grid, re-read after an add.
    Tfr_aln_alert_rcpt_add(zx::db::DataSet* alert, zx::db::DataSet* roles, QWidget* parent);
};

/// "Recipient in Channel": changes the role of the role grid's current assignment.
class Tfr_aln_alert_rcpt_upd : public AlertRcptDialog
{
    Q_OBJECT

public:
    Tfr_aln_alert_rcpt_upd(zx::db::DataSet* roles, QWidget* parent);

protected:
    void loadRow(const zx::db::DataSet& row) override;
};

/// The recipient roles as every alert window reads them: all of them, active or not, in code order.
zx::db::DataSet* recipient_role_set(QObject* parent);
/// The field "Recipient Role" over them, keyed by RCP_ROLE_ID and showing the name.
zx::ui::DBLookupComboBox* recipient_role_box(zx::db::DataSet* roles, QWidget* parent);

extern QPointer<Tfr_aln_alert_rcpt_add> fr_aln_alert_rcpt_add;
extern QPointer<Tfr_aln_alert_rcpt_upd> fr_aln_alert_rcpt_upd;

} // namespace zx::alerts
