#pragma once

#include "AdminWindowTypes.h"
#include "shell/RecordDialog.h"

#include <QPointer>

namespace zx::administration {

class UserLookups;

/// The user editor, shown non-modally over the Users list: the profile, lock and tablespaces of
/// one user, the expiry of its password and a new password. It acts on the user it was opened
/// for, wherever the list's current row has moved since.
class Tfr_acm_user_upd : public shell::RecordDialog
{
    Q_OBJECT

public:
    explicit Tfr_acm_user_upd(QWidget* parent = nullptr);

    UserLookups* const lookups;

    QLineEdit* const DBEdit_Username;
    QLineEdit* const DBEdit_Created;
    QLineEdit* const DBEdit_Account_Status;
    QLineEdit* const DBEdit_Pass_Mode;
    QLineEdit* const DBEdit_Expiry_Date;
    QLineEdit* const DBEdit_Lock_Date;
    zx::ui::DBLookupComboBox* const DBLookupComboBox1;
    QCheckBox* const CheckBox_Locked;
    zx::ui::DBLookupComboBox* const DBLookupComboBox2;
    zx::ui::DBLookupComboBox* const DBLookupComboBox3;
    QPushButton* const Button_Save;
    QPushButton* const Button_Expire;
    QPushButton* const Button_Password;
    zx::ui::StatusBar* const StatusBar1;

    /// Takes the user of the list's current row and its settings, and shows the editor (brought
    /// forward when it is open already).
    void openUser(zx::db::DataSet* list);
    /// The user the editor acts on; empty before the first Open.
    QString userName() const { return m_userName; }

    void Button_SaveClick();
    void Button_ExpireClick();
    void Button_PasswordClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool validate() override;
    QList<shell::ServerCall> serverCalls() const override;
    shell::ServerCallOptions callOptions() const override;

private:
    void layOut();
    /// Shows the read-only values of the row, when it is the editor's user.
    void showUserRow(const zx::db::DataSet& list);
    void followList(zx::db::DataSet* list);

    QString m_userName;
    QPointer<zx::db::DataSet> m_list;
};

/// The one user editor; null before it is created and after it is freed.
extern QPointer<Tfr_acm_user_upd> fr_acm_user_upd;

} // namespace zx::administration
