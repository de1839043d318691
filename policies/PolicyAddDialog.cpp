#include "PolicyAddDialog.h"

#include "PolicyListWindow.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/MemoText.h"
#include "platform/ui/StatusBar.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::policies {

using shell::ServerArg;

PolicyAddDialog::PolicyAddDialog(PolicyListWindow* list, QWidget* parent)
    : RecordDialog(Mode::Add, parent)
    , lookups(this, list->family().hasRuleEval)
    , m_family(list->family())
{
    setObjectName(m_family.instance(QStringLiteral("_add")));
    setWindowTitle(m_family.addCaption);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(200);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui::limit_memo(Memo1, 1000, ui::LineBreaks::AsTyped);
    Memo1->setMaximumHeight(90);
    ui::InputColors::setEditable({Edit1, Memo1}, true);
    Button_Add = new QPushButton(QStringLiteral("Add"), this);
    Button_Add->setObjectName(QStringLiteral("Button_Add"));
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto* layout = new QVBoxLayout(this);
    m_form = new QFormLayout;
    m_form->addRow(QStringLiteral("Policy Name"), Edit1);
    m_form->addRow(QStringLiteral("Policy Description"), Memo1);
    if (lookups.DBLookupComboBox_Rule_Eval) {
        m_form->addRow(QStringLiteral("Rule Evaluation"), lookups.DBLookupComboBox_Rule_Eval);
        m_form->addRow(QStringLiteral("Audit Option"), lookups.DBLookupComboBox_Aud_Option);
    }
    m_form->addRow(QStringLiteral("User Appliance"), lookups.DBLookupComboBox_User_Apply);
    layout->addLayout(m_form);
    m_extras = new QVBoxLayout;
    layout->addLayout(m_extras);
    layout->addWidget(Button_Add, 0, Qt::AlignRight);
    layout->addWidget(StatusBar1);

    setMinimumWidth(560);
    setParentList(list->dataSet(), ParentRefresh::Reopen);
    setAddedRecordKey(QStringLiteral("POLICY_NAME"), [this] { return QVariant(Edit1->text()); });
    setStatusBar(StatusBar1);
    setEntryInputs(QList<QWidget*> {Edit1, Memo1} + lookups.boxes());
    connect(Button_Add, &QPushButton::clicked, this, &RecordDialog::save);
}

void PolicyAddDialog::showEvent(QShowEvent* event)
{
    lookups.open();
    RecordDialog::showEvent(event);
}

bool PolicyAddDialog::validateName()
{
    return !Edit1->text().isEmpty() || fail(QStringLiteral("Enter Policy Name !"), Edit1);
}

bool PolicyAddDialog::validate()
{
    return validateName() && lookups.validate();
}

shell::ServerCall PolicyAddDialog::insertCall() const
{
    // The constants stand where the editor's save sends use cache and debug log (DDL: silent
    // deny first): a new policy uses the cache and logs no debug.
    QList<ServerArg> args {ServerArg::text(Edit1->text()), ServerArg::text(Memo1->toPlainText())};
    if (m_family.hasRuleEval) {
        args << ServerArg::number(lookups.DBLookupComboBox_Aud_Option->keyValue())
             << ServerArg::number(lookups.DBLookupComboBox_User_Apply->keyValue())
             << ServerArg::number(lookups.DBLookupComboBox_Rule_Eval->keyValue());
    } else {
        args << ServerArg::number(lookups.DBLookupComboBox_User_Apply->keyValue());
    }
    if (m_family.hasDdlSettings)
        args << ServerArg::number(1);
    args << ServerArg::number(1) << ServerArg::number(0);
    return {m_family.procedure(QStringLiteral("INS")), args};
}

QList<shell::ServerCall> PolicyAddDialog::serverCalls() const
{
    return {insertCall()};
}

shell::ServerCallOptions PolicyAddDialog::callOptions() const
{
    return {.statusText = m_family.addStatus, .successText = m_family.addedText};
}

} // namespace zx::policies
