#pragma once

#include "AdminWindowTypes.h"
#include "shell/RecordDialog.h"

#include <QPointer>
#include <QVariant>

namespace zx::administration {

class UserLookups;

/// The add dialog of the Users window: a new user with its profile, password mode (a password,
/// or a certificate or directory DN), lock and expiry, and tablespaces.
class Tfr_acm_user_add : public shell::RecordDialog
{
    Q_OBJECT

public:
    explicit Tfr_acm_user_add(QWidget* parent = nullptr);

    UserLookups* const lookups;
    zx::db::DataSet* const v_identified_mode;

    QLineEdit* const Edit1;
    zx::ui::DBLookupComboBox* const DBLookupComboBox1;
    zx::ui::DBLookupComboBox* const DBLookupComboBox4;
    QCheckBox* const CheckBox_Locked;
    QLineEdit* const Edit2;
    QLineEdit* const Edit4;
    QCheckBox* const CheckBox_Pass_Exp;
    QLineEdit* const Edit3;
    zx::ui::DBLookupComboBox* const DBLookupComboBox2;
    zx::ui::DBLookupComboBox* const DBLookupComboBox3;
    QPushButton* const Button_Add;
    zx::ui::StatusBar* const StatusBar1;

    /// Enables the password or the DN inputs after the chosen password mode.
    void DBLookupComboBox4CloseUp();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool validate() override;
    QList<shell::ServerCall> serverCalls() const override;
    shell::ServerCallOptions callOptions() const override;

private:
    void layOut();
    /// The mode's key when a key went down in its field; invalid while no key is down there.
    QVariant m_modeAtKeyDown;
    bool m_keyDown = false;
};

/// The one add-user dialog; null before it is created and after it is freed.
extern QPointer<Tfr_acm_user_add> fr_acm_user_add;

} // namespace zx::administration
