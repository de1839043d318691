/*
 * Builds the statement-audit dialog on top of AudPolAuditDialog. Two named data sets feed the
 * option and user lookups, and the ALL STATEMENTS box takes the place of the option lookup while
 * it is ticked. loadRow fills the controls from an audit row. validate checks them in a fixed
 * order and stops at the first gap. auditArgs sends option, user and success/failure as three
 * server arguments. option() and user() alone decide what is checked and what is sent, so
 * validation and the call read the same values.
 */
#include "AudPolStmtDialog.h"

#include "NamedDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/InputColors.h"

#include <QCheckBox>
#include <QFormLayout>

namespace zx::auditing {

QPointer<Tfr_aud_pol_stmt_add> fr_aud_pol_stmt_add;
QPointer<Tfr_aud_pol_stmt_upd> fr_aud_pol_stmt_upd;

using shell::ServerArg;

namespace {

// This option name is reached only through the box, because the option list's query filters it out
// by name. loadRow compares each row's option against it to decide whether to tick the box.
const QString allStatements = QStringLiteral("ALL STATEMENTS");

} // namespace

// The option list keeps only options that have at least one enabled action (the exists subquery),
// sorted by name. It decodes the 0/1 shortcut and system-privilege flags into NO/YES for the
// drop-down's extra columns.
AudPolStmtDialog::AudPolStmtDialog(Mode mode, db::DataSet* list, AudPolAuditTab* audits, QWidget* parent)
    : AudPolAuditDialog(mode, list, audits, parent)
    , v_aud_sys_stmt_opt(named_data_set("v_aud_sys_stmt_opt",
          {QStringLiteral("select t.rowid, t.*,"),
              QStringLiteral("Decode(IS_SHORTCUT, 0, 'NO', 1, 'YES') as IS_SHORTCUT_YES_NO,"),
              QStringLiteral("Decode(IS_SYS_PRIV, 0, 'NO', 1, 'YES') as IS_SYS_PRIV_YES_NO"),
              QStringLiteral("from v_aud_sys_stmt_opt t"), QStringLiteral("where exists"), QStringLiteral("("),
              QStringLiteral("select a.option_id from v_aud_sys_stmt_opt_act a"),
              QStringLiteral(" where a.option_id = t.option_id"), QStringLiteral(" and act_enabled = 1"),
              QStringLiteral(" )"), QStringLiteral("and t.option_name <> 'ALL STATEMENTS'"),
              QStringLiteral("order by t.option_name")},
          this))
    , v_acm_user_stm(named_data_set("v_acm_user_stm",
          {QStringLiteral("select t.* "), QStringLiteral("from v_acm_user  t"), QStringLiteral("order by t.username")},
          this))
    , DBLookupComboBox_Aud_Option(lookup("DBLookupComboBox_Aud_Option", v_aud_sys_stmt_opt, "OPTION_NAME",
          {QStringLiteral("OPTION_NAME"), QStringLiteral("IS_SHORTCUT_YES_NO"), QStringLiteral("IS_SYS_PRIV_YES_NO")}))
    , CheckBox_ALL_Stm(new QCheckBox(QStringLiteral("ALL STATEMENTS (All Top-Sql level)"), this))
    , DBLookupComboBox_By_User(lookup("DBLookupComboBox_By_User", v_acm_user_stm, "USERNAME"))
{
    CheckBox_ALL_Stm->setObjectName(QStringLiteral("CheckBox_ALL_Stm"));
    DBLookupComboBox_Aud_Option->setMinimumWidth(451);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Statement"), DBLookupComboBox_Aud_Option);
    form->addRow(QString(), CheckBox_ALL_Stm);
    form->addRow(QStringLiteral("Username"), DBLookupComboBox_By_User);
    form->addRow(QStringLiteral("Success/Failure"), DBLookupComboBox_Success);
    layOut(form, {DBLookupComboBox_Aud_Option, DBLookupComboBox_By_User, DBLookupComboBox_Success}, 600);
    setLists({v_aud_sys_stmt_opt, v_acm_user_stm});
    // QCheckBox::clicked fires on user clicks, not on setChecked. So loadRow and the edit-mode
    // handler call CheckBox_ALL_StmClick themselves after changing the box in code.
    connect(CheckBox_ALL_Stm, &QCheckBox::clicked, this, &AudPolStmtDialog::CheckBox_ALL_StmClick);
    // In the edit dialog, picking an option takes back ALL STATEMENTS.
    if (mode == Mode::Edit) {
        // A non-null key means an option was picked. CheckBox_ALL_StmClick clears the lookup when
        // the box is ticked, and that sends a null key, so unticking here cannot trigger itself
        // again.
        connect(DBLookupComboBox_Aud_Option, &ui::DBLookupComboBox::keyValueChanged, this, [this](const QVariant& key) {
            if (!key.isNull() && CheckBox_ALL_Stm->isChecked()) {
                CheckBox_ALL_Stm->setChecked(false);
                CheckBox_ALL_StmClick();
            }
        });
    }
}

// Ticking clears the picked option and locks the lookup. Unticking only unlocks it and leaves it
// empty for a new pick.
void AudPolStmtDialog::CheckBox_ALL_StmClick()
{
    const bool all = CheckBox_ALL_Stm->isChecked();
    if (all)
        DBLookupComboBox_Aud_Option->clearValue();
    ui::InputColors::setEditable(DBLookupComboBox_Aud_Option, !all);
}

QString AudPolStmtDialog::option() const
{
    return CheckBox_ALL_Stm->isChecked() ? allStatements : DBLookupComboBox_Aud_Option->keyValue().toString();
}

void AudPolStmtDialog::loadRow(const db::DataSet& row)
{
    // Opens the lists before any key is set, so the keys below are looked up in open lists.
    openLists();
    const QString rowOption = row.fieldText(QStringLiteral("AUDIT_OPTION"));
    const bool all = rowOption == allStatements;
    // An ALL STATEMENTS row leaves the lookup empty, since that option is absent from its list.
    // Any other option becomes the lookup's key.
    DBLookupComboBox_Aud_Option->setKeyValue(all ? QVariant() : QVariant(rowOption));
    CheckBox_ALL_Stm->setChecked(all);
    // setChecked emitted no click, so the lookup's editable state is brought in line with the box
    // here.
    CheckBox_ALL_StmClick();
    DBLookupComboBox_By_User->setKeyValue(row.fieldValue(QStringLiteral("AUDIT_BY_USER")));
    DBLookupComboBox_Success->setKeyValue(row.fieldValue(QStringLiteral("SUCCESS_FAILURE")));
}

QString AudPolStmtDialog::user() const
{
    // An audit for all users ('<*>', as imported defaults hold it) is no row of the user list but
    // stays what the audit is for.
    if (DBLookupComboBox_By_User->hasValue())
        return DBLookupComboBox_By_User->keyValue().toString();
    // When the loaded user key matches no row of the user list, only '<*>' survives. Any other
    // unmatched name reads as empty, and validate then asks for a user.
    const QString requested = DBLookupComboBox_By_User->requestedKey().toString();
    return requested == QLatin1String("<*>") ? requested : QString();
}

bool AudPolStmtDialog::validate()
{
    // The checks run in this order, and fail returns at the first one that is missing, together
    // with the control to point at.
    if (!CheckBox_ALL_Stm->isChecked() && !DBLookupComboBox_Aud_Option->hasValue())
        return fail(QStringLiteral("Enter Statement Audit !"), DBLookupComboBox_Aud_Option);
    if (user().isEmpty())
        return fail(QStringLiteral("Enter Audit User !"), DBLookupComboBox_By_User);
    if (!DBLookupComboBox_Success->hasValue())
        return fail(QStringLiteral("Enter Success/Failure !"), DBLookupComboBox_Success);
    // Success/failure key 2 stands for success alone, so NOT EXISTS with key 2 is refused. Other
    // keys pass, whether picked from the list or ticked through the box.
    if (option() == QLatin1String("NOT EXISTS") && DBLookupComboBox_Success->keyValue().toInt() == 2)
        return fail(QStringLiteral("NOT EXISTS cannot be audited for Success !"), DBLookupComboBox_Success);
    return true;
}

QList<ServerArg> AudPolStmtDialog::auditArgs() const
{
    // The server expects this order: option text, user text, then the success/failure key as a
    // number.
    return {
        ServerArg::text(option()), ServerArg::text(user()), ServerArg::number(DBLookupComboBox_Success->keyValue())};
}

} // namespace zx::auditing
