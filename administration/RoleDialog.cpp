/*
 * Creates or alters a database role through a modal record dialog. The authentication is chosen
 * with three radio buttons whose group ids, 0, 1 and 2, are sent as the mode number. Add mode
 * takes a typed upper-case name and calls P_ACM_ROLE_CREATE. The Tfr_acm_role_upd subclass shows
 * the name read-only, preselects the authentication from the role's stored value in openRole, and
 * calls P_ACM_ROLE_ALTER. The password field is enabled only while the password mode is checked.
 */
#include "RoleDialog.h"

#include "Tfr_acm_role.h"
#include "platform/db/DataSet.h"
#include "platform/ui/FormDialogLayout.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zx::administration {

// Shared handles to the add dialog and the edit subclass.
QPointer<RoleDialog> fr_acm_role_add;
QPointer<Tfr_acm_role_upd> fr_acm_role_upd;

namespace {

QRadioButton* radio(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

// Edit1 comes from input_edit in add mode and from shown_edit, named DBEdit1, in edit mode. The
// password edit is built the same way in both modes.
RoleDialog::RoleDialog(Mode mode, QWidget* parent)
    : RecordDialog(mode, parent)
    , Edit1(mode == Mode::Add ? ui::input_edit(this, QStringLiteral("Edit1"), 30, false)
                              : ui::shown_edit(this, QStringLiteral("DBEdit1")))
    , RadioButton_Not_Identified(
          radio(QStringLiteral("RadioButton_Not_Identified"), QStringLiteral("Not Identified"), this))
    , RadioButton_Password(
          radio(QStringLiteral("RadioButton_Password"), QStringLiteral("Identified by Password"), this))
    , RadioButton_Externally(
          radio(QStringLiteral("RadioButton_Externally"), QStringLiteral("Identified Externally"), this))
    , Edit2(ui::input_edit(this, QStringLiteral("Edit2"), 30, false))
    , Button_Save(
          ui::named<QPushButton>(this, mode == Mode::Add ? QStringLiteral("Button_Add") : QStringLiteral("Button_Save"),
              mode == Mode::Add ? QStringLiteral("Add") : QStringLiteral("Save")))
    , StatusBar1(new ui::StatusBar(this))
    , m_modes(new QButtonGroup(this))
{
    setModal(true);
    if (mode == Mode::Add)
        ui::upper_case_input(Edit1);
    else
        Edit1->setReadOnly(true);
    ui::upper_case_input(Edit2);
    // These ids are what mode() returns and what serverCalls sends: 0 not identified, 1 password,
    // 2 externally.
    m_modes->addButton(RadioButton_Not_Identified, 0);
    m_modes->addButton(RadioButton_Password, 1);
    m_modes->addButton(RadioButton_Externally, 2);
    // Starts on Not Identified with the password disabled, the same state modeClicked would set.
    RadioButton_Not_Identified->setChecked(true);
    Edit2->setEnabled(false);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    connect(m_modes, &QButtonGroup::idClicked, this, &RoleDialog::modeClicked);

    auto* authentication = new QGroupBox(QStringLiteral("Authentication"), this);
    auto* radios = new QVBoxLayout(authentication);
    for (QRadioButton* button : {RadioButton_Not_Identified, RadioButton_Password, RadioButton_Externally})
        radios->addWidget(button);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Role Name"), Edit1);
    form->addRow(authentication);
    form->addRow(QStringLiteral("Password"), Edit2);
    ui::lay_out_form_dialog(this, form, {Button_Save}, StatusBar1);
    resize(420, 280);
}

int RoleDialog::mode() const
{
    // Qt's checkedId gives -1 when no button is checked, which validate rejects.
    return m_modes->checkedId();
}

void RoleDialog::modeClicked()
{
    // Only the password mode takes a password; the field keeps its colour and text.
    Edit2->setEnabled(RadioButton_Password->isChecked());
}

void RoleDialog::showAuthentication(const QString& passwordRequired)
{
    static const QStringList values {QStringLiteral("NO"), QStringLiteral("YES"), QStringLiteral("EXTERNAL")};
    // NO maps to 0, YES to 1 and EXTERNAL to 2. Any other value gives -1.
    const int mode = int(values.indexOf(passwordRequired));
    if (mode < 0) {
        // An exclusive group keeps one button checked, so exclusivity is switched off to clear all
        // three, then restored.
        m_modes->setExclusive(false);
        for (QAbstractButton* button : m_modes->buttons())
            button->setChecked(false);
        m_modes->setExclusive(true);
    } else {
        m_modes->button(mode)->setChecked(true);
    }
    // setChecked does not emit idClicked, so the password field is synced here by hand.
    modeClicked();
}

bool RoleDialog::validate()
{
    // Fails when showAuthentication left no button checked.
    if (mode() < 0)
        return fail(QStringLiteral("Choose the Authentication of the role !"), RadioButton_Not_Identified);
    // A password is required only in mode 1. The message wording differs between add and edit, and
    // no focus target is given.
    if (mode() == 1 && Edit2->text().isEmpty())
        return fail(RecordDialog::mode() == Mode::Add ? QStringLiteral("Enter Password for Password Authentication !")
                                                      : QStringLiteral("Enter Password for Password Identification !"),
            nullptr);
    return true;
}

QList<shell::ServerCall> RoleDialog::serverCalls() const
{
    using shell::ServerArg;
    // Sends name, mode id and the password field's text, in that order. For example, a new role
    // APP_READ in password mode sends (APP_READ, 1, the typed password).
    return {
        {RecordDialog::mode() == Mode::Add ? QStringLiteral("P_ACM_ROLE_CREATE") : QStringLiteral("P_ACM_ROLE_ALTER"),
            {ServerArg::text(Edit1->text()), ServerArg::number(mode()), ServerArg::text(Edit2->text())}}};
}

shell::ServerCallOptions RoleDialog::callOptions() const
{
    shell::ServerCallOptions options;
    options.commit = shell::CommitVariant::Neither;
    const bool add = RecordDialog::mode() == Mode::Add;
    options.statusText = add ? QStringLiteral("Adding Role...") : QStringLiteral("Saving Role...");
    options.successText = add ? QStringLiteral("Role created !") : QStringLiteral("Role saved !");
    return options;
}

Tfr_acm_role_upd::Tfr_acm_role_upd(QWidget* parent)
    : RoleDialog(Mode::Edit, parent)
{
    setObjectName(QStringLiteral("fr_acm_role_upd"));
    setWindowTitle(QStringLiteral("Role"));
    setCloseAfterSave(true);
    // Refreshes only the current record of the role list after a save, and only when the role
    // window exists.
    if (fr_acm_role)
        setParentList(fr_acm_role->v_acm_role, ParentRefresh::RefreshRecord);
    // After a successful save the password is cleared, so a reopened dialog does not carry it.
    connect(Button_Save, &QPushButton::clicked, this, [this] {
        if (save())
            Edit2->clear();
    });
}

void Tfr_acm_role_upd::openRole(const QString& role, const QString& passwordRequired)
{
    // Name and authentication are filled before exec, so the dialog opens already showing that
    // role.
    Edit1->setText(role);
    showAuthentication(passwordRequired);
    exec();
}

} // namespace zx::administration
