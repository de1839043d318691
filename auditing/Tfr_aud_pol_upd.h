#pragma once

#include "shell/RecordDialog.h"

#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zx::ui {
class DBEdit;
class StatusBar;
} // namespace zx::ui

namespace zx::auditing {

class AudPolAuditTab;
class Tfr_aud_pol;

/// "Standard Audit Policy": the list's current policy with its name, description and switches
/// (its type only shown), its cached decisions, and its audits: the object audits of an object
/// policy or the statement audits of a statement policy. The policy UNDEFINED (id 0) also imports
/// the database's default audits.
class Tfr_aud_pol_upd : public shell::RecordDialog
{
    Q_OBJECT

public:
    Tfr_aud_pol_upd(Tfr_aud_pol* list, QWidget* parent = nullptr);

    QLineEdit* const Edit1;
    QPlainTextEdit* const Memo1;
    ui::DBEdit* const DBEdit_Type;
    QCheckBox* const CheckBox_Use_Cache;
    QCheckBox* const CheckBox_Debug_Log;
    QPushButton* const Button_Save;
    QPushButton* const Button_Del_Cache;
    QTabWidget* const cxPageControl_Audits;
    AudPolAuditTab* const TabSheet_Stmt;
    AudPolAuditTab* const TabSheet_Obj;
    QGroupBox* const Panel_Ora_Def_Aud;
    QPushButton* const Button_Import;
    ui::StatusBar* const StatusBar1;

    /// Refreshes the open audit lists (after the policy's status changed).
    void refreshAudits();

    void FormActivate();
    void Button_Del_CacheClick();
    void Button_ImportClick();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void loadRow(const db::DataSet& row) override;
    bool validate() override;
    QList<shell::ServerCall> serverCalls() const override;
    shell::ServerCallOptions callOptions() const override;

private:
    Tfr_aud_pol* const m_list;
};

extern QPointer<Tfr_aud_pol_upd> fr_aud_pol_upd;

} // namespace zx::auditing
