#pragma once

#include "AdminWindowTypes.h"
#include "shell/RecordDialog.h"

namespace zx::administration {

/// The one design of the quota add dialog and the quota editor: the user of the Users list's
/// current row, a permanent tablespace, "Unlimited" or a quota in megabytes. Both set the quota
/// with P_ACM_USER_QUOTA, roll back on error and, on success, refresh the quota list, empty the
/// tablespace, check "Unlimited" and close.
class QuotaDialog : public shell::RecordDialog
{
    Q_OBJECT

public:
    /// The texts that differ between the two dialogs.
    struct Words
    {
        QString caption;
        QString userLabel;
        QString button;
        QString status;
        QString success;
    };

    QuotaDialog(const QString& name, const Words& words, QWidget* parent);

    db::DataSet* const v_sys_tablespace1;
    ui::DBEdit* const DBEdit_User;
    ui::DBLookupComboBox* const DBLookupComboBox1;
    QCheckBox* const CheckBox1;
    QLineEdit* const Edit1;
    QPushButton* const Button_Save;
    ui::StatusBar* const StatusBar1;

    /// The megabytes as the call sends them: digits with an optional "." and decimals; empty when
    /// the text is no such number.
    static QString quotaNumber(const QString& typed);

protected:
    void showEvent(QShowEvent* event) override;
    bool validate() override;
    QList<shell::ServerCall> serverCalls() const override;
    shell::ServerCallOptions callOptions() const override;

private:
    void unlimitedChanged(bool checked);

    Words m_words;
};

} // namespace zx::administration
