#pragma once

#include "shell/RecordDialog.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zx::ui {
class DBEdit;
class DBLookupComboBox;
class StatusBar;
} // namespace zx::ui

namespace zx::reporting {

class Tfr_REP_CENTER;

/// The frame of the six detail dialogs of the reporting center: the read-only "Report" field, the
/// inputs, one action button ("Add" or "Save") and a status bar. Add dialogs send the loaded
/// report's REPORT_ID and refresh the tab's data set; edit dialogs send the key of the tab's current
/// row, show its audit fields, re-read the row and close.
class ReportDetailDialog : public zx::shell::RecordDialog
{
    Q_OBJECT

public:
    /// word: "Column", "Parameter" or "Privilege" (status and success texts).
    ReportDetailDialog(Mode mode, Tfr_REP_CENTER* center, zx::db::DataSet* rows, const QString& keyField,
        const QString& word, const QString& caption);

    zx::ui::DBEdit* const DBEdit_Report;
    QPushButton* const mainButton; ///< Button_Add or Button_Save
    zx::ui::StatusBar* const StatusBar1;

protected:
    zx::shell::ServerCallOptions callOptions() const override;
    QFormLayout* form() const { return m_form; }
    /// Lays the dialog out once the inputs are in the form.
    void finishLayout();
    /// Paints inputs locked for a native report pale pink and read-only, or cream and editable.
    static void lockNative(const QList<QWidget*>& inputs, bool native);
    bool isNativeRow() const;

    QPointer<Tfr_REP_CENTER> m_center;
    QPointer<zx::db::DataSet> m_rows;

private:
    void mainButtonClick();

    QFormLayout* m_form;
    QString m_word;
};

/// "Add Report Column" / "Report Column".
class ReportColumnDialog : public ReportDetailDialog
{
    Q_OBJECT

public:
    ReportColumnDialog(Mode mode, Tfr_REP_CENTER* center);

    QLineEdit* const Edit1;
    QComboBox* const cxComboBox1;
    QLineEdit* const Edit2;
    QCheckBox* const CheckBox_S_F;
    QCheckBox* const CheckBox_S_A;
    QSpinBox* const JvSpinEdit_SO;
    zx::ui::DBLookupComboBox* const DBLookupComboBox_Opr;
    QLineEdit* const Edit_Operand_1;
    QLineEdit* const Edit_Operand_2;
    zx::db::DataSet* const v_sys_operation_code;

protected:
    void showEvent(QShowEvent* event) override;
    void loadRow(const zx::db::DataSet& row) override;
    bool validate() override;
    QList<zx::shell::ServerCall> serverCalls() const override;
};

/// "Add Base SQL Parameter" / "Base SQL Parameter".
class ReportParamDialog : public ReportDetailDialog
{
    Q_OBJECT

public:
    ReportParamDialog(Mode mode, Tfr_REP_CENTER* center);

    QLineEdit* const Edit1;
    QComboBox* const cxComboBox1;
    QLineEdit* const Edit2;
    QComboBox* const cxComboBox2;
    QCheckBox* const CheckBox_TE;

protected:
    void showEvent(QShowEvent* event) override;
    void loadRow(const zx::db::DataSet& row) override;
    bool validate() override;
    QList<zx::shell::ServerCall> serverCalls() const override;
};

/// "Add Report Privilege" / "Report Privilege".
class ReportPrivilegeDialog : public ReportDetailDialog
{
    Q_OBJECT

public:
    ReportPrivilegeDialog(Mode mode, Tfr_REP_CENTER* center);

    zx::ui::DBLookupComboBox* const DBLookupComboBox_Role;
    zx::ui::DBLookupComboBox* const DBLookupComboBox_Priv;
    zx::db::DataSet* const v_zantorix_role;
    zx::db::DataSet* const v_rep_priv;

protected:
    void showEvent(QShowEvent* event) override;
    void loadRow(const zx::db::DataSet& row) override;
    bool validate() override;
    QList<zx::shell::ServerCall> serverCalls() const override;
};

} // namespace zx::reporting
