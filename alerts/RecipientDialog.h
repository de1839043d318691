#pragma once

#include "shell/RecordDialog.h"

#include <QPointer>

class QFormLayout;
class QLineEdit;
class QPushButton;

namespace zx::ui {
class DBLookupComboBox;
class StatusBar;
} // namespace zx::ui

namespace zx::alerts {

/// The two dialogs of a recipient: name, e-mail, SMS number (may be empty) and the one recipient
/// role, with the main button.
class RecipientDialog : public zx::shell::RecordDialog
{
    Q_OBJECT

public:
    RecipientDialog(Mode mode, QWidget* parent);

    zx::db::DataSet* const v_aln_rcp_role;
    QLineEdit* const Edit1; ///< name
    QLineEdit* const Edit2; ///< e-mail
    QLineEdit* const Edit3; ///< SMS number
    zx::ui::DBLookupComboBox* const DBLookupComboBox1; ///< role
    QPushButton* const mainButton; ///< Button_Add or Button_Save
    zx::ui::StatusBar* const StatusBar1;

protected:
    bool validate() override;
    /// 'name', 'e-mail', 'SMS number' ('' when empty), role id.
    QList<zx::shell::ServerArg> recipientArgs() const;
    void showEvent(QShowEvent* event) override;
    QFormLayout* form() const { return m_form; }

private:
    QFormLayout* m_form;
};

/// "Add Recipient": a new recipient; the list is not re-read, and "Clear entry data ?" Yes clears
/// every field and closes.
class Tfr_aln_rcp_rcpt_add : public RecipientDialog
{
    Q_OBJECT

public:
    explicit Tfr_aln_rcp_rcpt_add(QWidget* parent = nullptr);
    QList<zx::shell::ServerCall> serverCalls() const override;

protected:
    zx::shell::ServerCallOptions callOptions() const override;
};

/// "Recipient": changes the recipient opened from the list; closes after a save.
class Tfr_aln_rcp_rcpt_upd : public RecipientDialog
{
    Q_OBJECT

public:
    Tfr_aln_rcp_rcpt_upd(zx::db::DataSet* list, QWidget* parent = nullptr);
    QList<zx::shell::ServerCall> serverCalls() const override;

protected:
    void loadRow(const zx::db::DataSet& row) override;
    zx::shell::ServerCallOptions callOptions() const override;
};

extern QPointer<Tfr_aln_rcp_rcpt_add> fr_aln_rcp_rcpt_add;
extern QPointer<Tfr_aln_rcp_rcpt_upd> fr_aln_rcp_rcpt_upd;

} // namespace zx::alerts
