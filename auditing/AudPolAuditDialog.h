#pragma once

#include "shell/RecordDialog.h"

#include <QList>

class QCheckBox;
class QLayout;
class QPushButton;

namespace zx::ui {
class DBLookupComboBox;
class StatusBar;
} // namespace zx::ui

namespace zx::auditing {

class AudPolAuditTab;

/// The choices of what an audit records, v_audit_success_clause: 1 success and failure, 2 success,
/// 3 failure (AUDIT_SUCCESS_ID, AUDIT_SUCCESS_NAME).
db::DataSet* audit_success_clause(QObject* owner);

/// The base of the add and edit dialogs of a policy's statement and object audits: what the audit
/// is comes from the dialog of its kind; the base holds success, failure or both, the new audit's
/// status (add only), the main button ("Add" or "Save"), the audit's audit fields (edit only) and
/// the status bar. Names, titles, calls and texts follow the kind of the tab's audits.
class AudPolAuditDialog : public shell::RecordDialog
{
    Q_OBJECT

public:
    db::DataSet* const v_audit_success_clause;
    ui::DBLookupComboBox* const DBLookupComboBox_Success;
    QCheckBox* const CheckBox_Status; ///< add only
    QPushButton* const Button_Main; ///< "Add" or "Save"
    ui::StatusBar* const StatusBar1;

protected:
    /// list: the policy list (the add sends its policy id); audits: the editor's tab of the kind.
    AudPolAuditDialog(Mode mode, db::DataSet* list, AudPolAuditTab* audits, QWidget* parent);

    /// An input picking a row of list by key, showing the fields given (the key when none).
    ui::DBLookupComboBox* lookup(const char* name, db::DataSet* list, const char* key, const QStringList& shown = {});
    /// The kind's inputs above the status, the button, the audit fields and the status bar;
    /// entryInputs are what "Clear entry data ?" empties after an add.
    void layOut(QLayout* inputs, const QList<QWidget*>& entryInputs, int minimumWidth);
    /// The lists the kind's inputs pick from, masters first.
    void setLists(const QList<db::DataSet*>& lists) { m_lists = lists; }
    /// Opens the lists not open yet (at showing, and before a row is loaded).
    void openLists();

    /// The audit's arguments after the policy or audit id; the add sends the status after them.
    virtual QList<shell::ServerArg> auditArgs() const = 0;

    void showEvent(QShowEvent* event) override;
    QList<shell::ServerCall> serverCalls() const override;
    shell::ServerCallOptions callOptions() const override;

private:
    AudPolAuditTab* m_audits;
    QList<db::DataSet*> m_lists;
};

} // namespace zx::auditing
