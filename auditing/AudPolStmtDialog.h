#pragma once

#include "AudPolAuditDialog.h"

#include <QPointer>

class QCheckBox;

namespace zx::auditing {

/// A statement audit of a standard audit policy: a statement audit option (or ALL STATEMENTS), the
/// user it applies to and success, failure or both. NOT EXISTS is never audited for success alone.
/// The add dialog also sets the new audit's status; the edit dialog shows the audit's audit fields.
class AudPolStmtDialog : public AudPolAuditDialog
{
    Q_OBJECT

public:
    /// list: the policy list (the add sends its policy id); audits: the editor's statement audits.
    AudPolStmtDialog(Mode mode, db::DataSet* list, AudPolAuditTab* audits, QWidget* parent = nullptr);

    db::DataSet* const v_aud_sys_stmt_opt;
    db::DataSet* const v_acm_user_stm;
    ui::DBLookupComboBox* const DBLookupComboBox_Aud_Option;
    QCheckBox* const CheckBox_ALL_Stm;
    ui::DBLookupComboBox* const DBLookupComboBox_By_User;

    /// The option sent: ALL STATEMENTS while the box is ticked, else the picked option.
    QString option() const;
    /// The user sent: the picked one, or all users ('<*>') kept from the audit opened.
    QString user() const;
    void CheckBox_ALL_StmClick();

protected:
    void loadRow(const db::DataSet& row) override;
    bool validate() override;
    QList<shell::ServerArg> auditArgs() const override;
};

/// "Add Statement Audit".
class Tfr_aud_pol_stmt_add : public AudPolStmtDialog
{
    Q_OBJECT
public:
    Tfr_aud_pol_stmt_add(db::DataSet* list, AudPolAuditTab* audits, QWidget* parent = nullptr)
        : AudPolStmtDialog(Mode::Add, list, audits, parent)
    { }
};

/// "Statement Audit".
class Tfr_aud_pol_stmt_upd : public AudPolStmtDialog
{
    Q_OBJECT
public:
    Tfr_aud_pol_stmt_upd(db::DataSet* list, AudPolAuditTab* audits, QWidget* parent = nullptr)
        : AudPolStmtDialog(Mode::Edit, list, audits, parent)
    { }
};

extern QPointer<Tfr_aud_pol_stmt_add> fr_aud_pol_stmt_add;
extern QPointer<Tfr_aud_pol_stmt_upd> fr_aud_pol_stmt_upd;

} // namespace zx::auditing
