/*
 * Builds the dialog over one recipient role of an alert and its add and edit forms. The base
 * dialog shows the alert code and name read-only from the source row, the recipient role box over
 * v_aln_rcp_role and a main button whose click calls RecordDialog::save. It overrides validate,
 * serverCalls and callOptions. The add form sends the alert's key to P_ALN_ALERT_RCPT_INS and
 * re-reads the whole role grid; the edit form loads the current assignment's role, sends
 * P_ALN_ALERT_RCPT_UPD, re-reads that record and closes. The role list opens on the first show.
 */
#include "AlertRcptDialog.h"

#include "AlertForms.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/FormDialogLayout.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/UnitDM.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace zx::alerts {

// Filled by create_alerts_windows from the alert editor; as QPointers they become null once their
// dialog is destroyed.
QPointer<Tfr_aln_alert_rcpt_add> fr_aln_alert_rcpt_add;
QPointer<Tfr_aln_alert_rcpt_upd> fr_aln_alert_rcpt_upd;

using zx::shell::ServerArg;

zx::db::DataSet* recipient_role_set(QObject* parent)
{
    auto* dataSet = new zx::db::DataSet(zx::shell::DM->Zantorix, parent);
    dataSet->setObjectName(QStringLiteral("v_aln_rcp_role"));
    // No status filter: inactive roles are listed too, in order of role code.
    dataSet->setSql({QStringLiteral("select t.*"), QStringLiteral("from v_aln_rcp_role  t"),
        QStringLiteral("order by t.rcp_role_code")});
    return dataSet;
}

zx::ui::DBLookupComboBox* recipient_role_box(zx::db::DataSet* roles, QWidget* parent)
{
    auto* box = zx::ui::named<zx::ui::DBLookupComboBox>(parent, QStringLiteral("DBLookupComboBox1"));
    box->setListSource(roles, QStringLiteral("RCP_ROLE_ID"), {QStringLiteral("RCP_ROLE_NAME")});
    zx::ui::InputColors::paint(box, zx::ui::InputColors::cream);
    return box;
}

// m_source and m_form are set in the initializer list because the body's addReadOnly uses both.
AlertRcptDialog::AlertRcptDialog(Mode mode, zx::db::DataSet* source, const QString& keyField, QWidget* parent)
    : RecordDialog(mode, parent)
    , v_aln_rcp_role(recipient_role_set(this))
    , DBLookupComboBox1(recipient_role_box(v_aln_rcp_role, this))
    , mainButton(main_button(mode, this))
    , StatusBar1(new zx::ui::StatusBar(this))
    , m_source(source)
    , m_form(new QFormLayout)
{
    setModal(true);
    // The edit form is taller because it also holds the four audit fields.
    resize(460, mode == Mode::Add ? 220 : 320);
    // parentKey(), which is the first argument of each call below, comes from the keyField column
    // of source.
    bindParentKey(source, keyField);
    // The read-only fields bind to source. In the edit form that is the role grid, so its rows
    // must carry ALERT_CODE and ALERT_NAME.
    addReadOnly({{"DBEdit_Alert_Code", "ALERT_CODE", "Alert Code"}, {"DBEdit_Alert_Name", "ALERT_NAME", "Alert Name"}});
    m_form->addRow(QStringLiteral("Recipient Role"), DBLookupComboBox1);
    setStatusBar(StatusBar1);
    zx::ui::lay_out_form_dialog(this, m_form, {mainButton}, StatusBar1);
    connect(mainButton, &QPushButton::clicked, this, &RecordDialog::save);
}

void AlertRcptDialog::addReadOnly(const QList<ReadOnlyField>& fields)
{
    add_read_only_fields(this, m_form, m_source, fields);
}

void AlertRcptDialog::showEvent(QShowEvent* event)
{
    RecordDialog::showEvent(event);
    // The roles are read on the first show only; later shows keep the rows already read.
    if (!v_aln_rcp_role->isActive())
        v_aln_rcp_role->open();
}

bool AlertRcptDialog::validate()
{
    // Without a picked role, the result of fail with the message and the box is returned instead.
    return DBLookupComboBox1->hasValue() || fail(QStringLiteral("Enter Recipient Role !"), DBLookupComboBox1);
}

QList<zx::shell::ServerCall> AlertRcptDialog::serverCalls() const
{
    const bool add = mode() == Mode::Add;
    // Both procedures take the same two arguments: the bound key (ALERT_ID when adding,
    // ALERT_RCPT_ID when editing) and the picked RCP_ROLE_ID as a number.
    return {{add ? QStringLiteral("P_ALN_ALERT_RCPT_INS") : QStringLiteral("P_ALN_ALERT_RCPT_UPD"),
        {parentKey(), ServerArg::number(DBLookupComboBox1->keyValue())}}};
}

zx::shell::ServerCallOptions AlertRcptDialog::callOptions() const
{
    const bool add = mode() == Mode::Add;
    zx::shell::ServerCallOptions options;
    options.statusText = add ? QStringLiteral("Adding Recipient Role in Alert...")
                             : QStringLiteral("Saving Recipient Role in Alert...");
    options.successText
        = add ? QStringLiteral("Recipient Role added in Alert !") : QStringLiteral("Recipient Role saved in Alert !");
    return options;
}

Tfr_aln_alert_rcpt_add::Tfr_aln_alert_rcpt_add(zx::db::DataSet* alert, zx::db::DataSet* roles, QWidget* parent)
    : AlertRcptDialog(Mode::Add, alert, QStringLiteral("ALERT_ID"), parent)
{
    setObjectName(QStringLiteral("fr_aln_alert_rcpt_add"));
    setWindowTitle(QStringLiteral("Add Recipient Role in Alert"));
    form()->insertRow(0, new QLabel(QStringLiteral("New Recipient Role in Alert"), this));
    // After an add, the whole role grid is refreshed so the new assignment appears.
    setParentList(roles, ParentRefresh::Refresh);
    setEntryInputs({DBLookupComboBox1});
}

Tfr_aln_alert_rcpt_upd::Tfr_aln_alert_rcpt_upd(zx::db::DataSet* roles, QWidget* parent)
    : AlertRcptDialog(Mode::Edit, roles, QStringLiteral("ALERT_RCPT_ID"), parent)
{
    setObjectName(QStringLiteral("fr_aln_alert_rcpt_upd"));
    setWindowTitle(QStringLiteral("Recipient in Channel"));
    addReadOnly(audit_fields());
    // After a save, only the current record of the grid is re-read, and the dialog closes.
    setParentList(roles, ParentRefresh::RefreshRecord);
    setCloseAfterSave(true);
}

void Tfr_aln_alert_rcpt_upd::loadRow(const zx::db::DataSet& row)
{
    // Only the role box is filled here; the read-only fields follow the bound row.
    DBLookupComboBox1->setKeyValue(row.fieldValue(QStringLiteral("RCP_ROLE_ID")));
}

} // namespace zx::alerts
