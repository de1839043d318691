/*
 * Builds the channel add and edit dialogs. ChannelDialog lays out the code, name, description,
 * type and an "e-Mail Settings" group. validate checks those fields, and headArgs and mailArgs
 * turn them into the argument blocks both calls share. The add form calls P_ALN_CHANNEL_INS with a
 * fixed type 1 between the two blocks. The edit form captures the list's current channel, loads it
 * into the fields, shows read-only audit fields and an "Alert Usage" grid of that channel's
 * alerts, and calls P_ALN_CHANNEL_UPD with the channel key first.
 */
#include "ChannelDialog.h"

#include "AlertForms.h"
#include "AlertPictures.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/FormDialogLayout.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/CheckGridSelection.h"
#include "shell/TextRoutines.h"
#include "shell/UnitDM.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::alerts {

// Set by create_alerts_windows; they turn null when their dialog is destroyed.
QPointer<Tfr_aln_channel_add> fr_aln_channel_add;
QPointer<Tfr_aln_channel_upd> fr_aln_channel_upd;

using zx::shell::ServerArg;
using zx::ui::named;

namespace {

/// The usage grid: the alerts of the editor's channel.
zx::db::DataSet* usageSet(zx::db::DataSet* channel, QObject* parent)
{
    // The alerts are limited by :CHANNEL_ID, which comes from the captured channel record through
    // setMaster, so the grid follows that channel.
    auto* dataSet = new zx::db::DataSet(zx::shell::DM->Zantorix, parent);
    dataSet->setObjectName(QStringLiteral("v_aln_alert"));
    dataSet->setSql({QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_aln_alert t"),
        QStringLiteral("where channel_id = :CHANNEL_ID"), QStringLiteral("order by alert_id")});
    dataSet->declareVariable(QStringLiteral("CHANNEL_ID"), zx::db::FieldType::Integer);
    dataSet->setMaster(channel, {QStringLiteral("CHANNEL_ID")});
    return dataSet;
}

zx::ui::GridView* usageGrid(zx::db::DataSet* alerts, QWidget* parent)
{
    // The footer is shown for the row count that the first column carries, and risk levels appear
    // as the pictures from risk_level_items.
    auto* view = named<zx::ui::GridView>(parent, QStringLiteral("cxGrid1"));
    view->setGridStyle(zx::shell::DM->Style_Form_Grid);
    view->setFooterVisible(true);
    view->setDataSet(alerts);
    using zx::ui::GridColumn;
    view->setColumns({
        {QStringLiteral("ALERT_CODE"), QStringLiteral("Alert Code"), 110, true, {},
            {zx::ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")}},
        {QStringLiteral("ALERT_NAME"), QStringLiteral("Alert Name"), 170},
        GridColumn::checkBoxColumn(QStringLiteral("STATUS_ID"), QStringLiteral("Status"), 60),
        GridColumn::memoColumn(QStringLiteral("ALERT_DESC"), QStringLiteral("Alert Desc."), 180),
        {QStringLiteral("TYPE_NAME"), QStringLiteral("Alert Type"), 130},
        GridColumn::imageColumn(QStringLiteral("RISK_LEVEL_ID"), QStringLiteral("Risk Level"), 90, risk_level_items()),
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Date Created"), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 110},
    });
    return view;
}

} // namespace

// Edit_Type depends on the mode: in add mode it is a plain field holding "e-Mail Channel", and in
// edit mode it is a DBEdit bound later. The edit constructor static_casts it, so the two must stay
// in step.
ChannelDialog::ChannelDialog(Mode mode, QWidget* parent)
    : RecordDialog(mode, parent)
    , Edit1(zx::ui::upper_case_edit(this, QStringLiteral("Edit1"), 20))
    , Edit2(zx::ui::input_edit(this, QStringLiteral("Edit2"), 100))
    , Memo1(named<QPlainTextEdit>(this, QStringLiteral("Memo1")))
    , Edit_Type(mode == Mode::Add
              ? named<QLineEdit>(this, QStringLiteral("Edit_Type"), QStringLiteral("e-Mail Channel"))
              : named<zx::ui::DBEdit>(this, QStringLiteral("Edit_Type")))
    , Edit4(zx::ui::input_edit(this, QStringLiteral("Edit4"), 100))
    , Edit5(zx::ui::input_edit(this, QStringLiteral("Edit5"), 5))
    , Edit10(zx::ui::input_edit(this, QStringLiteral("Edit10"), 5))
    , Edit6(zx::ui::input_edit(this, QStringLiteral("Edit6"), 100))
    , Edit7(zx::ui::input_edit(this, QStringLiteral("Edit7"), 100))
    , CheckBox_Use_Auth(named<QCheckBox>(this, QStringLiteral("CheckBox_Use_Auth"), QStringLiteral("Use Account")))
    , Edit8(zx::ui::input_edit(this, QStringLiteral("Edit8"), 30))
    , Edit9(zx::ui::input_edit(this, QStringLiteral("Edit9"), 30))
    , mainButton(main_button(mode, this))
    , StatusBar1(new zx::ui::StatusBar(this))
    , m_form(new QFormLayout)
{
    setModal(true);
    zx::ui::InputColors::paint(Edit1, zx::ui::InputColors::cream);
    zx::ui::InputColors::paint(Memo1, zx::ui::InputColors::cream);
    // The type cannot be edited: add always sends type 1, and edit sends no type.
    zx::ui::InputColors::setEditable(Edit_Type, false);
    m_form->addRow(QStringLiteral("Channel Code"), Edit1);
    m_form->addRow(QStringLiteral("Channel Name"), Edit2);
    m_form->addRow(QStringLiteral("Channel Desc."), Memo1);
    m_form->addRow(QStringLiteral("Channel Type"), Edit_Type);
    auto* mail = new QGroupBox(QStringLiteral("e-Mail Settings"), this);
    auto* mailForm = new QFormLayout(mail);
    mailForm->addRow(QStringLiteral("Host"), Edit4);
    mailForm->addRow(QStringLiteral("Port"), Edit5);
    mailForm->addRow(QStringLiteral("TimeOut (s)"), Edit10);
    mailForm->addRow(QStringLiteral("Sender Name"), Edit6);
    mailForm->addRow(QStringLiteral("e-Mail"), Edit7);
    // The checkbox stands as the label of the account field it governs.
    mailForm->addRow(CheckBox_Use_Auth, Edit8);
    mailForm->addRow(QStringLiteral("Password"), Edit9);
    m_form->addRow(mail);
    // Checked at start: the account and password count.
    CheckBox_Use_Auth->setChecked(true);
    // The account and password fields follow the box, as the date pickers follow Active in the
    // lists.
    zx::ui::InputColors::follow(CheckBox_Use_Auth, {Edit8, Edit9});
    setStatusBar(StatusBar1);
    zx::ui::lay_out_form_dialog(this, m_form, {mainButton}, StatusBar1);
    connect(mainButton, &QPushButton::clicked, this, &RecordDialog::save);
}

bool ChannelDialog::validate()
{
    // The checks run in table order, and the first failure returns, so the focus lands on the
    // topmost bad field.
    const struct
    {
        QLineEdit* field;
        const char* empty;
        const char* notInteger; ///< nullptr: any text
    } checks[] = {
        {Edit1, "Enter Channel Code !", nullptr},
        {Edit2, "Enter Channel Name !", nullptr},
        {Edit4, "Enter Host !", nullptr},
        {Edit5, "Enter Port !", "Enter an Integer as Port !"},
        {Edit10, "Enter Timeout !", "Enter an Integer as Timeout !"},
        {Edit6, "Enter Sender Name !", nullptr},
        {Edit7, "Enter Sender e-Mail !", nullptr},
    };
    // For example, Port "25a" is not empty, so the integer test fails and "Enter an Integer as
    // Port !" is shown on Edit5.
    for (const auto& check : checks) {
        if (check.field->text().isEmpty())
            return fail(QString::fromLatin1(check.empty), check.field);
        // Port and time-out go to the server bare: only integers pass.
        if (check.notInteger && !zx::shell::is_integer(check.field->text()))
            return fail(QString::fromLatin1(check.notInteger), check.field);
    }
    // Account and password are required only while the box is checked; mailArgs sends them as
    // typed either way.
    if (CheckBox_Use_Auth->isChecked() && Edit8->text().isEmpty())
        return fail(QStringLiteral("Enter Account !"), Edit8);
    if (CheckBox_Use_Auth->isChecked() && Edit9->text().isEmpty())
        return fail(QStringLiteral("Enter Password !"), Edit9);
    return true;
}

QList<ServerArg> ChannelDialog::headArgs() const
{
    // Both procedures receive code, name and description in this order.
    return {ServerArg::text(Edit1->text()), ServerArg::text(Edit2->text()), ServerArg::text(Memo1->toPlainText())};
}

QList<ServerArg> ChannelDialog::mailArgs() const
{
    // Port and time-out go as numbers, which validate has already limited to integers; the box
    // goes as a flag.
    return {ServerArg::text(Edit4->text()), ServerArg::number(Edit5->text()), ServerArg::number(Edit10->text()),
        ServerArg::text(Edit6->text()), ServerArg::text(Edit7->text()), ServerArg::flag(CheckBox_Use_Auth->isChecked()),
        ServerArg::text(Edit8->text()), ServerArg::text(Edit9->text())};
}

Tfr_aln_channel_add::Tfr_aln_channel_add(QWidget* parent)
    : ChannelDialog(Mode::Add, parent)
{
    setObjectName(QStringLiteral("fr_aln_channel_add"));
    setWindowTitle(QStringLiteral("Add Channel"));
    // A heading row is put above the channel code.
    form()->insertRow(0, new QLabel(QStringLiteral("New Channel"), this));
    resize(520, 560);
    // The time-out and "Use Account" stay for the next channel.
    setEntryInputs({Edit1, Edit2, Memo1, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9});
}

QList<zx::shell::ServerCall> Tfr_aln_channel_add::serverCalls() const
{
    // Every channel the console creates is an e-mail channel: type 1.
    return {{QStringLiteral("P_ALN_CHANNEL_INS"), headArgs() + QList<ServerArg> {ServerArg::number(1)} + mailArgs()}};
}

zx::shell::ServerCallOptions Tfr_aln_channel_add::callOptions() const
{
    return call_options(
        QStringLiteral("Adding Channel..."), QStringLiteral("Channel added ! Search again to see the result !"));
}

Tfr_aln_channel_upd::Tfr_aln_channel_upd(zx::db::DataSet* list, QWidget* parent)
    : ChannelDialog(Mode::Edit, parent)
    , v_aln_alert(usageSet(captureRecord(list, QStringLiteral("v_aln_channel"), QStringLiteral("CHANNEL_ID")), this))
    , cxGrid1(usageGrid(v_aln_alert, this))
    , JvXPButton1(zx::ui::named<QPushButton>(this, QStringLiteral("JvXPButton1"), QStringLiteral("Refresh")))
{
    setObjectName(QStringLiteral("fr_aln_channel_upd"));
    setWindowTitle(QStringLiteral("Channel"));
    resize(820, 760);
    // After a save, only the channel's row in the list is re-read, and the dialog closes.
    setParentList(list, ParentRefresh::RefreshRecord);
    setCloseAfterSave(true);
    // The cast holds because Mode::Edit made Edit_Type a DBEdit.
    static_cast<zx::ui::DBEdit*>(Edit_Type)->setDataBinding(record(), QStringLiteral("CHANNEL_TYPE_NAME"));
    // The four audit fields are listed here with the channel's own labels.
    add_read_only_fields(this, form(), record(),
        {{"DBEdit_Date_Upd", "DATE_UPD", "Date Upd."}, {"DBEdit_User_Upd", "USER_UPD", "User Upd."},
            {"DBEdit_Date_Created", "DATE_CREATED", "Date Created"},
            {"DBEdit_User_Created", "USER_CREATED", "User Created"}});
    auto* usage = new QGroupBox(QStringLiteral("Alert Usage"), this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(JvXPButton1);
    buttons->addStretch();
    auto* usageLayout = new QHBoxLayout(usage);
    usageLayout->addWidget(cxGrid1, 1);
    usageLayout->addLayout(buttons);
    form()->addRow(usage);
    // Refresh re-reads the usage grid only when it is already open.
    connect(JvXPButton1, &QPushButton::clicked, this, [this] { zx::shell::refresh_if_open(v_aln_alert); });
}

void Tfr_aln_channel_upd::showEvent(QShowEvent* event)
{
    ChannelDialog::showEvent(event);
    // The usage grid is read on the first show; later shows rely on Refresh.
    if (!v_aln_alert->isActive())
        v_aln_alert->open();
}

void Tfr_aln_channel_upd::loadRow(const zx::db::DataSet& row)
{
    // Reads each column of the row the dialog opened on.
    const auto value = [&row](const char* field) { return row.fieldValue(QString::fromLatin1(field)); };
    Edit1->setText(value("CHANNEL_CODE").toString());
    Edit2->setText(value("CHANNEL_NAME").toString());
    Memo1->setPlainText(value("CHANNEL_DESC").toString());
    Edit4->setText(value("EMAIL_HOST").toString());
    Edit5->setText(value("EMAIL_PORT").toString());
    Edit10->setText(value("EMAIL_TIMEOUT").toString());
    Edit6->setText(value("EMAIL_SENDER_NAME").toString());
    Edit7->setText(value("EMAIL_SENDER_EMAIL").toString());
    // Checked unless the channel says 0; the account and password follow the box.
    const QVariant useAuth = value("EMAIL_USE_AUTH");
    // A null value checks the box, 0 clears it, and 1 or any other number checks it.
    CheckBox_Use_Auth->setChecked(useAuth.isNull() || useAuth.toInt() != 0);
    Edit8->setText(value("EMAIL_ACCOUNT").toString());
    Edit9->setText(value("EMAIL_PASS").toString());
}

QList<zx::shell::ServerCall> Tfr_aln_channel_upd::serverCalls() const
{
    // The call sends the channel key, then the head block, then the mail block, with no type
    // argument, so editing never changes the type.
    return {{QStringLiteral("P_ALN_CHANNEL_UPD"), QList<ServerArg> {parentKey()} + headArgs() + mailArgs()}};
}

zx::shell::ServerCallOptions Tfr_aln_channel_upd::callOptions() const
{
    return call_options(QStringLiteral("Saving Channel..."), QStringLiteral("Channel saved !"));
}

} // namespace zx::alerts
