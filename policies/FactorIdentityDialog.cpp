#include "FactorIdentityDialog.h"

#include "CaptionBand.h"
#include "LookupData.h"
#include "Tfr_sys_factor.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::policies {

using shell::ServerArg;

namespace {

ui::DBEdit* shownField(QWidget* parent, const QString& name, db::DataSet* dataSet, const QString& field)
{
    auto* edit = ui::named<ui::DBEdit>(parent, name);
    edit->setDataBinding(dataSet, field);
    ui::InputColors::setEditable(edit, false);
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

} // namespace

FactorIdentityDialog::FactorIdentityDialog(Mode mode, Tfr_sys_factor* factors, QWidget* parent)
    : RecordDialog(mode, parent)
    , m_factors(factors)
{
    const bool adding = mode == Mode::Add;
    setObjectName(adding ? QStringLiteral("fr_sys_factor_identity_add") : QStringLiteral("fr_sys_factor_identity_upd"));
    setWindowTitle(adding ? QStringLiteral("Add Factor Identity") : QStringLiteral("Factor Identity"));
    v_sys_factor_trust_level = session_data_set(this, QStringLiteral("v_sys_factor_trust_level"),
        {QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_sys_factor_trust_level t"),
            QStringLiteral("order by t.trust_level_no")});
    // The add dialog names the factor current in the factors window, the editor the identity's.
    db::DataSet* shown = adding ? factors->v_sys_factor : factors->v_sys_factor_identity;
    DBEdit_Factor_Code = shownField(this, QStringLiteral("DBEdit_Factor_Code"), shown, QStringLiteral("FACTOR_CODE"));
    DBEdit_Factor_Name = shownField(this, QStringLiteral("DBEdit_Factor_Name"), shown, QStringLiteral("FACTOR_NAME"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    ui::InputColors::setEditable(Edit1, true);
    DBLookupComboBox1 = ui::named<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"),
        v_sys_factor_trust_level, QStringLiteral("TRUST_LEVEL_NO"), QStringList {QStringLiteral("TRUST_LEVEL_NAME")});
    JvXPButton1 = ui::named<QPushButton>(
        this, QStringLiteral("JvXPButton1"), adding ? QStringLiteral("Add") : QStringLiteral("Save"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_band(this, windowTitle()));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Factor Code"), DBEdit_Factor_Code);
    form->addRow(QStringLiteral("Factor Name"), DBEdit_Factor_Name);
    form->addRow(QStringLiteral("Value"), Edit1);
    form->addRow(QStringLiteral("Trust Level"), DBLookupComboBox1);
    if (!adding) {
        const QList<std::pair<const char*, const char*>> audit {{"USER_CREATED", "User Created"},
            {"DATE_CREATED", "Date Created"}, {"USER_UPD", "User Updated"}, {"DATE_UPD", "Date Updated"}};
        for (const auto& [field, caption] : audit) {
            auto* edit = new QLineEdit(this);
            edit->setObjectName(QStringLiteral("DBEdit_") + QLatin1String(field));
            ui::InputColors::setEditable(edit, false);
            edit->setFocusPolicy(Qt::ClickFocus);
            auto* link = new ui::FieldLink(
                [edit](const QVariant& value) {
                    edit->setText(ui::FieldLink::displayText(value, ui::GridColumn::dateTimeFormat));
                },
                edit);
            link->setDataBinding(factors->v_sys_factor_identity, QLatin1String(field));
            form->addRow(QLatin1String(caption), edit);
        }
    }
    layout->addLayout(form);
    layout->addWidget(JvXPButton1, 0, Qt::AlignRight);
    setMinimumWidth(460);

    if (adding) {
        bindParentKey(factors->v_sys_factor, QStringLiteral("FACTOR_ID"));
        setParentList(factors->v_sys_factor_identity, ParentRefresh::Refresh);
    }
    connect(JvXPButton1, &QPushButton::clicked, this, &FactorIdentityDialog::JvXPButton1Click);
}

void FactorIdentityDialog::showEvent(QShowEvent* event)
{
    open_if_closed({v_sys_factor_trust_level});
    RecordDialog::showEvent(event);
}

bool FactorIdentityDialog::openIdentity()
{
    const db::DataSet* identities = m_factors->v_sys_factor_identity;
    if (!identities->isActive() || identities->currentRow() < 0)
        return false;
    open_if_closed({v_sys_factor_trust_level});
    m_identityId = identities->fieldValue(QStringLiteral("IDENTITY_ID"));
    Edit1->setText(identities->fieldText(QStringLiteral("FACTOR_VALUE")));
    DBLookupComboBox1->setKeyValue(identities->fieldValue(QStringLiteral("TRUST_LEVEL_NO")));
    return true;
}

bool FactorIdentityDialog::validate()
{
    if (Edit1->text().isEmpty())
        return fail(QStringLiteral("Enter Factor Identity Value !"), Edit1);
    if (!DBLookupComboBox1->hasValue())
        return fail(QStringLiteral("Enter Factor Identity Trust Level !"), DBLookupComboBox1);
    if (mode() == Mode::Edit && m_identityId.isNull())
        return fail(QStringLiteral("Select a record !"), nullptr);
    return true;
}

QList<shell::ServerCall> FactorIdentityDialog::serverCalls() const
{
    const bool adding = mode() == Mode::Add;
    return {{adding ? QStringLiteral("P_SYS_FACTOR_IDENTITY_INS") : QStringLiteral("P_SYS_FACTOR_IDENTITY_UPD"),
        {adding ? parentKey() : ServerArg::number(m_identityId), ServerArg::text(Edit1->text()),
            ServerArg::number(DBLookupComboBox1->keyValue())}}};
}

shell::ServerCallOptions FactorIdentityDialog::callOptions() const
{
    return {.successText
        = mode() == Mode::Add ? QStringLiteral("Factor Identity added !") : QStringLiteral("Factor Identity saved !")};
}

void FactorIdentityDialog::JvXPButton1Click()
{
    if (!save())
        return;
    if (mode() == Mode::Edit) {
        db::DataSet* identities = m_factors->v_sys_factor_identity;
        if (identities->isActive() && identities->locate(QStringLiteral("IDENTITY_ID"), m_identityId))
            identities->refreshRecord();
    }
    // The value is emptied, the trust level stays; the dialog closes.
    Edit1->clear();
    accept();
}

} // namespace zx::policies
