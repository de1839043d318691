#pragma once

#include "shell/RecordDialog.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zx::ui {
class DBLookupComboBox;
class StatusBar;
} // namespace zx::ui

namespace zx::alerts {

class AlertLookups;

/// The fields, checks and call the alert add dialog and the alert editor share: code, name,
/// description, type, risk level, channel, and the watched policy with its threshold and interval.
class AlertDialog : public zx::shell::RecordDialog
{
    Q_OBJECT

public:
    AlertDialog(Mode mode, QWidget* parent);

    AlertLookups* const lookups;
    QLineEdit* const Edit1; ///< code
    QLineEdit* const Edit2; ///< name
    QPlainTextEdit* const Memo1;
    zx::ui::DBLookupComboBox* const DBLookupComboBox1; ///< type
    QComboBox* const cxImageComboBox1; ///< risk level 1 to 5
    zx::ui::DBLookupComboBox* const DBLookupComboBox2; ///< channel
    zx::ui::DBLookupComboBox* const DBLookupComboBox3; ///< policy type
    zx::ui::DBLookupComboBox* const DBLookupComboBox4; ///< policy
    QLineEdit* const Edit3; ///< threshold
    zx::ui::DBLookupComboBox* const DBLookupComboBox5; ///< interval type
    QLineEdit* const Edit4; ///< interval
    QPushButton* const mainButton; ///< Button_Add or Button_Save
    zx::ui::StatusBar* const StatusBar1;

    /// The risk level picked (1 to 5), or 0.
    int riskLevel() const;
    void setRiskLevel(const QVariant& level);

protected:
    bool validate() override;
    QList<zx::shell::ServerArg> alertArgs() const;
    /// The form the fields sit in; the editor adds its own rows.
    QFormLayout* form() const { return m_form; }
    void showEvent(QShowEvent* event) override;

private:
    QFormLayout* m_form;
};

} // namespace zx::alerts
