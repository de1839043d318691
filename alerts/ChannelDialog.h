#pragma once

#include "shell/RecordDialog.h"

#include <QPointer>

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zx::ui {
class GridView;
class StatusBar;
} // namespace zx::ui

namespace zx::alerts {

/// The fields, checks and arguments the channel add dialog and editor share: code, name,
/// description, the read-only type and the e-mail settings, whose account and password follow
/// "Use Account".
class ChannelDialog : public zx::shell::RecordDialog
{
    Q_OBJECT

public:
    ChannelDialog(Mode mode, QWidget* parent);

    QLineEdit* const Edit1; ///< code
    QLineEdit* const Edit2; ///< name
    QPlainTextEdit* const Memo1;
    QLineEdit* const Edit_Type; ///< the channel type, read-only
    QLineEdit* const Edit4; ///< host
    QLineEdit* const Edit5; ///< port
    QLineEdit* const Edit10; ///< time-out in seconds
    QLineEdit* const Edit6; ///< sender name
    QLineEdit* const Edit7; ///< sender e-mail
    QCheckBox* const CheckBox_Use_Auth;
    QLineEdit* const Edit8; ///< account
    QLineEdit* const Edit9; ///< password, shown in clear
    QPushButton* const mainButton; ///< Button_Add or Button_Save
    zx::ui::StatusBar* const StatusBar1;

protected:
    bool validate() override;
    /// From the host on: 'host', port, time-out, 'sender', 'e-mail', use-account 1 or 0, 'account',
    /// 'password' (the account and password as the fields hold them, whatever the box says).
    QList<zx::shell::ServerArg> mailArgs() const;
    QList<zx::shell::ServerArg> headArgs() const;
    QFormLayout* form() const { return m_form; }

private:
    QFormLayout* m_form;
};

/// "Add Channel": a new e-mail channel (type 1); the list is not re-read, and "Clear entry data ?"
/// Yes clears all but the time-out and "Use Account" and closes.
class Tfr_aln_channel_add : public ChannelDialog
{
    Q_OBJECT

public:
    explicit Tfr_aln_channel_add(QWidget* parent = nullptr);
    QList<zx::shell::ServerCall> serverCalls() const override;

protected:
    zx::shell::ServerCallOptions callOptions() const override;
};

/// "Channel": the editor of the channel opened from the list, with the alerts that use it ("Alert
/// Usage"); closes after a save.
class Tfr_aln_channel_upd : public ChannelDialog
{
    Q_OBJECT

public:
    Tfr_aln_channel_upd(zx::db::DataSet* list, QWidget* parent = nullptr);

    zx::db::DataSet* const v_aln_alert; ///< the alerts of the channel
    zx::ui::GridView* const cxGrid1;
    QPushButton* const JvXPButton1; ///< the usage grid's Refresh

    QList<zx::shell::ServerCall> serverCalls() const override;

protected:
    void loadRow(const zx::db::DataSet& row) override;
    zx::shell::ServerCallOptions callOptions() const override;
    void showEvent(QShowEvent* event) override;
};

extern QPointer<Tfr_aln_channel_add> fr_aln_channel_add;
extern QPointer<Tfr_aln_channel_upd> fr_aln_channel_upd;

} // namespace zx::alerts
