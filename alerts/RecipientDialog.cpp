#include "RecipientDialog.h"

#include "AlertForms.h"
#include "AlertRcptDialog.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/FormDialogLayout.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zx::alerts {

QPointer<Tfr_aln_rcp_rcpt_add> fr_aln_rcp_rcpt_add;
QPointer<Tfr_aln_rcp_rcpt_upd> fr_aln_rcp_rcpt_upd;

using zx::shell::ServerArg;

RecipientDialog::RecipientDialog(Mode mode, QWidget* parent)
    : RecordDialog(mode, parent)
    , v_aln_rcp_role(recipient_role_set(this))
    , Edit1(zx::ui::input_edit(this, QStringLiteral("Edit1"), 100))
    , Edit2(zx::ui::input_edit(this, QStringLiteral("Edit2"), 100))
    , Edit3(zx::ui::input_edit(this, QStringLiteral("Edit3"), 100))
    , DBLookupComboBox1(recipient_role_box(v_aln_rcp_role, this))
    , mainButton(main_button(mode, this))
    , StatusBar1(new zx::ui::StatusBar(this))
    , m_form(new QFormLayout)
{
    setModal(true);
    m_form->addRow(QStringLiteral("Recipient Name"), Edit1);
    m_form->addRow(QStringLiteral("e-Mail"), Edit2);
    m_form->addRow(QStringLiteral("SMS No."), Edit3);
    m_form->addRow(QStringLiteral("Recipient Role"), DBLookupComboBox1);
    setStatusBar(StatusBar1);
    zx::ui::lay_out_form_dialog(this, m_form, {mainButton}, StatusBar1);
    connect(mainButton, &QPushButton::clicked, this, &RecordDialog::save);
}

void RecipientDialog::showEvent(QShowEvent* event)
{
    RecordDialog::showEvent(event);
    if (!v_aln_rcp_role->isActive())
        v_aln_rcp_role->open();
}

bool RecipientDialog::validate()
{
    if (Edit1->text().isEmpty())
        return fail(QStringLiteral("Enter Recipient Name !"), Edit1);
    if (Edit2->text().isEmpty())
        return fail(QStringLiteral("Enter e-Mail !"), Edit2);
    if (!DBLookupComboBox1->hasValue())
        return fail(QStringLiteral("Enter Recipient Role !"), DBLookupComboBox1);
    return true;
}

QList<ServerArg> RecipientDialog::recipientArgs() const
{
    return {ServerArg::text(Edit1->text()), ServerArg::text(Edit2->text()), ServerArg::text(Edit3->text()),
        ServerArg::number(DBLookupComboBox1->keyValue())};
}

Tfr_aln_rcp_rcpt_add::Tfr_aln_rcp_rcpt_add(QWidget* parent)
    : RecipientDialog(Mode::Add, parent)
{
    setObjectName(QStringLiteral("fr_aln_rcp_rcpt_add"));
    setWindowTitle(QStringLiteral("Add Recipient"));
    form()->insertRow(0, new QLabel(QStringLiteral("New Recipient"), this));
    resize(460, 260);
    setEntryInputs({Edit1, Edit2, Edit3, DBLookupComboBox1});
}

QList<zx::shell::ServerCall> Tfr_aln_rcp_rcpt_add::serverCalls() const
{
    return {{QStringLiteral("P_ALN_RCP_RCPT_INS"), recipientArgs()}};
}

zx::shell::ServerCallOptions Tfr_aln_rcp_rcpt_add::callOptions() const
{
    return call_options(
        QStringLiteral("Adding Recipient..."), QStringLiteral("Recipient added ! Search again to see the result !"));
}

Tfr_aln_rcp_rcpt_upd::Tfr_aln_rcp_rcpt_upd(zx::db::DataSet* list, QWidget* parent)
    : RecipientDialog(Mode::Edit, parent)
{
    setObjectName(QStringLiteral("fr_aln_rcp_rcpt_upd"));
    setWindowTitle(QStringLiteral("Recipient"));
    resize(460, 380);
    add_read_only_fields(this, form(),
        captureRecord(list, QStringLiteral("v_aln_rcp_rcpt"), QStringLiteral("RECIPIENT_ID")), audit_fields());
    setParentList(list, ParentRefresh::RefreshRecord);
    setCloseAfterSave(true);
}

void Tfr_aln_rcp_rcpt_upd::loadRow(const zx::db::DataSet& row)
{
    Edit1->setText(row.fieldValue(QStringLiteral("RECIPIENT_NAME")).toString());
    Edit2->setText(row.fieldValue(QStringLiteral("RECIPIENT_EMAIL")).toString());
    Edit3->setText(row.fieldValue(QStringLiteral("RECIPIENT_SMS_NO")).toString());
    if (!v_aln_rcp_role->isActive())
        v_aln_rcp_role->open();
    DBLookupComboBox1->setKeyValue(row.fieldValue(QStringLiteral("RCP_ROLE_ID")));
}

QList<zx::shell::ServerCall> Tfr_aln_rcp_rcpt_upd::serverCalls() const
{
    return {{QStringLiteral("P_ALN_RCP_RCPT_UPD"), QList<ServerArg> {parentKey()} + recipientArgs()}};
}

zx::shell::ServerCallOptions Tfr_aln_rcp_rcpt_upd::callOptions() const
{
    return call_options(QStringLiteral("Saving Recipient..."), QStringLiteral("Recipient saved !"));
}

} // namespace zx::alerts
