/*
 * Copies the list's current policy under a new name. The dialog shows the source name and
 * description bound read-only to the list's data set, and takes a new name and description. Copy
 * runs RecordDialog::save. This class supplies the input check, the server call and its messages
 * through its overrides of validate, serverCalls and callOptions. The call goes to the family's
 * COPY procedure with the bound POLICY_ID, the new name and the new description.
 */
#include "PolicyCopyDialog.h"

#include "PolicyListWindow.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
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

PolicyCopyDialog::PolicyCopyDialog(PolicyListWindow* list, QWidget* parent)
    : RecordDialog(Mode::Add, parent)
    , m_family(list->family())
{
    setObjectName(m_family.instance(QStringLiteral("_copy")));
    setWindowTitle(m_family.copyCaption);
    DBEdit1 = new ui::DBEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setDataBinding(list->dataSet(), QStringLiteral("POLICY_NAME"));
    DBMemo1 = new ui::DBMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setDataBinding(list->dataSet(), QStringLiteral("POLICY_DESC"));
    // The bound source fields get read-only colouring. Click-only focus keeps keyboard focus on
    // the new name.
    ui::InputColors::setEditable({DBEdit1, DBMemo1}, false);
    // The source is only shown: the dialog opens on the new name.
    DBEdit1->setFocusPolicy(Qt::ClickFocus);
    DBMemo1->setFocusPolicy(Qt::ClickFocus);
    DBMemo1->setMaximumHeight(90);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(200);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // The new description is capped at 1000 characters, and its line breaks are kept as typed.
    ui::limit_memo(Memo1, 1000, ui::LineBreaks::AsTyped);
    Memo1->setMaximumHeight(90);
    ui::InputColors::setEditable({Edit1, Memo1}, true);
    Button_Copy = new QPushButton(QStringLiteral("Copy"), this);
    Button_Copy->setObjectName(QStringLiteral("Button_Copy"));
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Policy Name"), DBEdit1);
    form->addRow(QStringLiteral("Policy Description"), DBMemo1);
    form->addRow(QStringLiteral("New Policy Name"), Edit1);
    form->addRow(QStringLiteral("New Policy Description"), Memo1);
    layout->addLayout(form);
    layout->addWidget(Button_Copy, 0, Qt::AlignRight);
    layout->addWidget(StatusBar1);

    setMinimumWidth(560);
    // parentKey() in serverCalls comes from this binding to the list's POLICY_ID.
    bindParentKey(list->dataSet(), QStringLiteral("POLICY_ID"));
    setParentList(list->dataSet(), ParentRefresh::Refresh);
    setStatusBar(StatusBar1);
    setEntryInputs({Edit1, Memo1});
    connect(Button_Copy, &QPushButton::clicked, this, &RecordDialog::save);
}

bool PolicyCopyDialog::validate()
{
    // Accepts any non-empty name. Otherwise it returns what fail gives after showing the message
    // against Edit1.
    return !Edit1->text().isEmpty() || fail(QStringLiteral("Enter New Policy Name !"), Edit1);
}

QList<shell::ServerCall> PolicyCopyDialog::serverCalls() const
{
    // Argument order: source key, new name, new description.
    return {{m_family.procedure(QStringLiteral("COPY")),
        {parentKey(), ServerArg::text(Edit1->text()), ServerArg::text(Memo1->toPlainText())}}};
}

shell::ServerCallOptions PolicyCopyDialog::callOptions() const
{
    return {.statusText = m_family.copyStatus, .successText = m_family.copiedText};
}

} // namespace zx::policies
