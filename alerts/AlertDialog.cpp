#include "AlertDialog.h"

#include "AlertForms.h"
#include "AlertLookups.h"
#include "AlertPictures.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/FormDialogLayout.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/TextRoutines.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zx::alerts {

using zx::shell::ServerArg;
using zx::ui::named;

namespace {

QComboBox* riskLevels(QWidget* parent)
{
    auto* box = named<QComboBox>(parent, QStringLiteral("cxImageComboBox1"));
    fill_image_combo(box, risk_level_items());
    return box;
}

} // namespace

AlertDialog::AlertDialog(Mode mode, QWidget* parent)
    : RecordDialog(mode, parent)
    , lookups(new AlertLookups(this))
    , Edit1(zx::ui::upper_case_edit(this, QStringLiteral("Edit1"), 20))
    , Edit2(named<QLineEdit>(this, QStringLiteral("Edit2")))
    , Memo1(named<QPlainTextEdit>(this, QStringLiteral("Memo1")))
    , DBLookupComboBox1(lookups->DBLookupComboBox1)
    , cxImageComboBox1(riskLevels(this))
    , DBLookupComboBox2(lookups->DBLookupComboBox2)
    , DBLookupComboBox3(lookups->DBLookupComboBox3)
    , DBLookupComboBox4(lookups->DBLookupComboBox4)
    , Edit3(zx::ui::upper_case_edit(this, QStringLiteral("Edit3"), 20))
    , DBLookupComboBox5(lookups->DBLookupComboBox5)
    , Edit4(named<QLineEdit>(this, QStringLiteral("Edit4")))
    , mainButton(main_button(mode, this))
    , StatusBar1(new zx::ui::StatusBar(this))
    , m_form(new QFormLayout)
{
    setModal(true);
    Edit2->setMaxLength(100);
    Edit4->setMaxLength(100);
    for (QWidget* input : QList<QWidget*> {Edit1, Edit2, Memo1, cxImageComboBox1, Edit3, Edit4})
        zx::ui::InputColors::paint(input, zx::ui::InputColors::cream);
    m_form->addRow(QStringLiteral("Alert Code"), Edit1);
    m_form->addRow(QStringLiteral("Alert Name"), Edit2);
    m_form->addRow(QStringLiteral("Alert Desc."), Memo1);
    m_form->addRow(QStringLiteral("Alert Type"), DBLookupComboBox1);
    m_form->addRow(QStringLiteral("Risk Level"), cxImageComboBox1);
    m_form->addRow(QStringLiteral("Channel"), DBLookupComboBox2);
    auto* policy = new QGroupBox(QStringLiteral("Policy Options"), this);
    auto* policyForm = new QFormLayout(policy);
    policyForm->addRow(QStringLiteral("Pol. Type"), DBLookupComboBox3);
    policyForm->addRow(QStringLiteral("Policy Name"), DBLookupComboBox4);
    policyForm->addRow(QStringLiteral("Threshold"), Edit3);
    policyForm->addRow(QStringLiteral("Interval Type"), DBLookupComboBox5);
    policyForm->addRow(QStringLiteral("Interval"), Edit4);
    m_form->addRow(policy);
    setStatusBar(StatusBar1);
    zx::ui::lay_out_form_dialog(this, m_form, {mainButton}, StatusBar1);
    connect(mainButton, &QPushButton::clicked, this, &RecordDialog::save);
}

int AlertDialog::riskLevel() const
{
    return cxImageComboBox1->currentIndex() < 0 ? 0 : cxImageComboBox1->currentData().toInt();
}

void AlertDialog::setRiskLevel(const QVariant& level)
{
    cxImageComboBox1->setCurrentIndex(cxImageComboBox1->findData(level.isNull() ? -1 : level.toInt()));
}

void AlertDialog::showEvent(QShowEvent* event)
{
    RecordDialog::showEvent(event);
    lookups->open();
}

bool AlertDialog::validate()
{
    const bool add = mode() == Mode::Add;
    if (Edit1->text().isEmpty())
        return fail(QStringLiteral("Enter Alert Code !"), Edit1);
    if (Edit2->text().isEmpty())
        return fail(QStringLiteral("Enter Alert Name !"), Edit2);
    // Open always fills the type: only the add dialog checks it.
    if (add && !DBLookupComboBox1->hasValue())
        return fail(QStringLiteral("Enter Alert Type !"), DBLookupComboBox1);
    if (riskLevel() == 0)
        return fail(QStringLiteral("Enter Alert Risk Level !"), cxImageComboBox1);
    if (!DBLookupComboBox2->hasValue())
        return fail(QStringLiteral("Enter Alert Notification Channel !"), DBLookupComboBox2);
    if (!DBLookupComboBox3->hasValue())
        return fail(QStringLiteral("Enter Policy Type !"), DBLookupComboBox3);
    if (!DBLookupComboBox4->hasValue())
        return fail(QStringLiteral("Enter Policy !"), DBLookupComboBox4);
    if (Edit3->text().isEmpty())
        return fail(QStringLiteral("Enter Threshold !"), Edit3);
    // Threshold and interval go to the server bare: only integers pass.
    if (!zx::shell::is_integer(Edit3->text()))
        return fail(QStringLiteral("Enter an Integer as the Threshold value !"), Edit3);
    if (!DBLookupComboBox5->hasValue())
        return fail(QStringLiteral("Enter Interval Type !"), DBLookupComboBox5);
    if (Edit4->text().isEmpty())
        return fail(QStringLiteral("Enter Interval !"), Edit4);
    if (!zx::shell::is_integer(Edit4->text()))
        return fail(QStringLiteral("Enter an Integer as the Interval value !"), Edit4);
    return true;
}

QList<ServerArg> AlertDialog::alertArgs() const
{
    return {ServerArg::text(Edit1->text()), ServerArg::text(Edit2->text()), ServerArg::text(Memo1->toPlainText()),
        ServerArg::number(DBLookupComboBox1->keyValue()), ServerArg::number(riskLevel()),
        ServerArg::number(DBLookupComboBox2->keyValue()), ServerArg::number(DBLookupComboBox3->keyValue()),
        ServerArg::number(DBLookupComboBox4->keyValue()), ServerArg::number(Edit3->text()),
        ServerArg::number(DBLookupComboBox5->keyValue()), ServerArg::number(Edit4->text())};
}

} // namespace zx::alerts
