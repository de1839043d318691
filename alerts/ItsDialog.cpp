#include "ItsDialog.h"

#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/FormDialogLayout.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/MemoText.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/AuditFieldRows.h"
#include "shell/ClearEntry.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zx::alerts {

using zx::shell::RecordDialog;
using zx::shell::ServerArg;

namespace {

QPushButton* mainButtonFor(RecordDialog::Mode mode, QWidget* parent)
{
    const bool add = mode == RecordDialog::Mode::Add;
    return zx::ui::named<QPushButton>(parent, add ? QStringLiteral("Button_Add") : QStringLiteral("Button_Save"),
        add ? QStringLiteral("Add") : QStringLiteral("Save"));
}

ItsLookups* lookupsFor(const ItsDialogSetup& setup, QWidget* parent)
{
    if (setup.lookups == ItsDialogSetup::Lookups::None)
        return nullptr;
    return new ItsLookups(setup.classOrder, setup.lookups == ItsDialogSetup::Lookups::ClassAndGroup, parent);
}

QString captionFor(const ItsDialogSetup& setup)
{
    return setup.mode == RecordDialog::Mode::Add ? QStringLiteral("Add ") + setup.word : setup.word;
}

} // namespace

ItsDialog::ItsDialog(const ItsDialogSetup& setup, QWidget* parent)
    : RecordDialog(setup.mode, parent)
    , Edit1(new QLineEdit(this))
    , Memo1(new QPlainTextEdit(this))
    , mainButton(mainButtonFor(setup.mode, this))
    , StatusBar1(new zx::ui::StatusBar(this))
    , lookups(lookupsFor(setup, this))
    , m_word(setup.word)
{
    setWindowTitle(captionFor(setup));
    setModal(true);
    resize(520, setup.mode == Mode::Add ? 300 : 400);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(nameLength);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    for (QWidget* input : QList<QWidget*> {Edit1, Memo1})
        zx::ui::InputColors::paint(input, zx::ui::InputColors::cream);
    zx::ui::limit_memo(Memo1, descLength, zx::ui::LineBreaks::AsTyped);

    auto* form = new QFormLayout;
    form->addRow(setup.word + QStringLiteral(" Name"), Edit1);
    if (lookups) {
        DBLookupComboBox1 = lookups->DBLookupComboBox1;
        form->addRow(QStringLiteral("Class"), DBLookupComboBox1);
        DBLookupComboBox2 = lookups->DBLookupComboBox2;
        if (DBLookupComboBox2)
            form->addRow(QStringLiteral("Group"), DBLookupComboBox2);
    }
    form->addRow(setup.word + QStringLiteral(" Description"), Memo1);

    setStatusBar(StatusBar1);
    if (setup.mode == Mode::Add) {
        setParentList(setup.list, setup.word == QLatin1String("Issue") ? ParentRefresh::None : ParentRefresh::Refresh);
    } else {
        bindParentKey(setup.list, setup.keyField);
        setParentList(setup.list, ParentRefresh::RefreshRecord);
        setCloseAfterSave(true);
        zx::shell::add_audit_fields(this, form, setup.list);
    }

    zx::ui::lay_out_form_dialog(this, form, {mainButton}, StatusBar1);
    connect(mainButton, &QPushButton::clicked, this, &ItsDialog::mainButtonClick);
}

void ItsDialog::FormActivate()
{
    if (lookups)
        lookups->reread();
}

void ItsDialog::showEvent(QShowEvent* event)
{
    RecordDialog::showEvent(event);
    FormActivate();
}

bool ItsDialog::validate()
{
    if (Edit1->text().isEmpty())
        return fail(QStringLiteral("Enter ") + m_word + QStringLiteral(" Name !"), Edit1);
    // A lookup counts only while it shows a row of its list.
    if (DBLookupComboBox1 && DBLookupComboBox1->currentIndex() < 0)
        return fail(QStringLiteral("Enter Class !"), DBLookupComboBox1);
    if (DBLookupComboBox2 && DBLookupComboBox2->currentIndex() < 0)
        return fail(QStringLiteral("Enter Group !"), DBLookupComboBox2);
    return true;
}

zx::shell::ServerCallOptions ItsDialog::callOptions() const
{
    const bool add = mode() == Mode::Add;
    zx::shell::ServerCallOptions options;
    options.statusText
        = (add ? QStringLiteral("Adding ") : QStringLiteral("Saving ")) + m_word + QStringLiteral(", please wait...");
    options.successText = !m_successText.isEmpty()
        ? m_successText
        : m_word + (add ? QStringLiteral(" added !") : QStringLiteral(" saved !"));
    return options;
}

ServerArg ItsDialog::nameArg() const
{
    return ServerArg::text(Edit1->text());
}

ServerArg ItsDialog::descArg() const
{
    return ServerArg::text(Memo1->toPlainText());
}

ServerArg ItsDialog::classArg() const
{
    return ServerArg::number(DBLookupComboBox1->keyValue());
}

ServerArg ItsDialog::groupArg() const
{
    return ServerArg::number(DBLookupComboBox2->keyValue());
}

void ItsDialog::mainButtonClick()
{
    if (!save() || mode() != Mode::Add)
        return;
    QList<QWidget*> inputs {Edit1, Memo1};
    if (DBLookupComboBox1)
        inputs.append(DBLookupComboBox1);
    if (DBLookupComboBox2)
        inputs.append(DBLookupComboBox2);
    zx::shell::clear_entry(inputs);
    accept();
}

} // namespace zx::alerts
