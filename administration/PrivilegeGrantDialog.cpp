/*
 * Builds one modal add-mode dialog that grants either a system privilege or a role to a grantee,
 * using a Kind record that holds the texts and the procedure name. The constructor picks the item
 * lookup and its display field by comparing the kind's procedure with the role kind's procedure.
 * Any Kind whose procedure equals role's therefore behaves as a role dialog. Grant is wired to
 * RecordDialog::save. The overrides validate, serverCalls and callOptions supply its checks, its
 * one procedure call and its options.
 */
#include "PrivilegeGrantDialog.h"

#include "AdminListParts.h"
#include "PrivilegeLookups.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/FormDialogLayout.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QPushButton>

namespace zx::administration {

// Shared handles to the two grant dialogs. PrivilegeListWindow::Button_GrantClick picks one by its
// own kind and runs it with exec.
QPointer<PrivilegeGrantDialog> fr_acm_priv_system_grant;
QPointer<PrivilegeGrantDialog> fr_acm_priv_role_grant;

// Fields in declaration order: object name, caption, item label, missing-item message, status
// text, procedure and success text.
const PrivilegeGrantDialog::Kind PrivilegeGrantDialog::systemPrivilege {QStringLiteral("fr_acm_priv_system_grant"),
    QStringLiteral("Grant System Privilege"), QStringLiteral("System Privilege"),
    QStringLiteral("Enter System Privilege !"), QStringLiteral("Granting Privilege..."),
    QStringLiteral("P_ACM_PRIV_SYS_GRANT"),
    QStringLiteral("System Privilege Granted ! Refresh data to view the result !")};

const PrivilegeGrantDialog::Kind PrivilegeGrantDialog::role {QStringLiteral("fr_acm_priv_role_grant"),
    QStringLiteral("Grant Role"), QStringLiteral("Role"), QStringLiteral("Enter Role !"),
    QStringLiteral("Granting Role..."), QStringLiteral("P_ACM_PRIV_ROLE_GRANT"),
    QStringLiteral("Role Granted ! Refresh data to view the result !")};

// The item lookup and the combo's display field both hinge on the procedure: the role kind shows
// ROLE from the role lookup, and any other kind shows NAME from the system privilege lookup.
PrivilegeGrantDialog::PrivilegeGrantDialog(const Kind& kind, QWidget* parent)
    : RecordDialog(Mode::Add, parent)
    , v_acm_grantee(grantee_lookup(QStringLiteral("from v_acm_grantee  t"), this))
    , items(kind.procedure == role.procedure ? role_lookup(this) : system_privilege_lookup(this))
    , DBLookupComboBox_Grantee(grantee_combo(QStringLiteral("DBLookupComboBox_Grantee"), v_acm_grantee, this))
    , DBLookupComboBox_Item(ui::named<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox_Item"), items,
          kind.procedure == role.procedure ? QStringLiteral("ROLE") : QStringLiteral("NAME")))
    , CheckBox_Admin(new QCheckBox(QStringLiteral("with Admin Option"), this))
    , Button_Grant(ui::named<QPushButton>(this, QStringLiteral("Button_Grant"), QStringLiteral("Grant")))
    , StatusBar1(new ui::StatusBar(this))
    , m_kind(kind)
{
    setObjectName(kind.name);
    setWindowTitle(kind.caption);
    setModal(true);
    CheckBox_Admin->setObjectName(QStringLiteral("CheckBox_Admin"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    setEntryInputs({DBLookupComboBox_Grantee, DBLookupComboBox_Item, CheckBox_Admin});
    connect(Button_Grant, &QPushButton::clicked, this, &RecordDialog::save);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Grantee"), DBLookupComboBox_Grantee);
    form->addRow(kind.itemLabel, DBLookupComboBox_Item);
    form->addRow(QString(), CheckBox_Admin);
    ui::lay_out_form_dialog(this, form, {Button_Grant}, StatusBar1);
    resize(460, 220);
}

void PrivilegeGrantDialog::showEvent(QShowEvent* event)
{
    // Loads the grantee and item lookups before the base show handling, so both combos have rows
    // when the dialog appears.
    open_closed({v_acm_grantee, items});
    RecordDialog::showEvent(event);
}

bool PrivilegeGrantDialog::validate()
{
    // Grantee is checked before item, and the first empty one fails with its own message and focus
    // target, so one attempt shows one message.
    if (!DBLookupComboBox_Grantee->hasValue())
        return fail(QStringLiteral("Enter Grantee !"), DBLookupComboBox_Grantee);
    if (!DBLookupComboBox_Item->hasValue())
        return fail(m_kind.itemMissing, DBLookupComboBox_Item);
    return true;
}

QList<shell::ServerCall> PrivilegeGrantDialog::serverCalls() const
{
    using shell::ServerArg;
    // Sends the displayed texts, not lookup keys, in the order grantee, item, admin flag. For
    // example, grantee APP_USER with role CONNECT and the box checked gives procedure(APP_USER,
    // CONNECT, true).
    return {{m_kind.procedure,
        {ServerArg::text(DBLookupComboBox_Grantee->displayText()),
            ServerArg::text(DBLookupComboBox_Item->displayText()), ServerArg::flag(CheckBox_Admin->isChecked())}}};
}

shell::ServerCallOptions PrivilegeGrantDialog::callOptions() const
{
    shell::ServerCallOptions options;
    // CommitVariant::Neither, unlike the quota dialog's RollbackOnError, sets no rollback or
    // commit in these options.
    options.commit = shell::CommitVariant::Neither;
    options.statusText = m_kind.status;
    options.successText = m_kind.success;
    return options;
}

} // namespace zx::administration
