#include "Tfr_aud_pol.h"

#include "AudPolFamily.h"
#include "NamedDataSet.h"
#include "Tfr_aud_pol_upd.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "shell/CheckGridSelection.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zx::auditing {

QPointer<Tfr_aud_pol> fr_aud_pol;
QPointer<Tfr_aud_pol_add> fr_aud_pol_add;
QPointer<Tfr_aud_pol_copy> fr_aud_pol_copy;

namespace {

ui::GridColumn flag(const char* field, const char* caption)
{
    return ui::GridColumn::checkBoxColumn(QString::fromLatin1(field), QString::fromLatin1(caption), 80);
}

} // namespace

Tfr_aud_pol::Tfr_aud_pol(QWidget* parent)
    : PolicyListWindow(aud_pol_family(), parent)
    , v_aud_pol(dataSet())
{
    using ui::GridColumn;
    cxGrid1->setColumns({
        {QStringLiteral("POLICY_NAME"), QStringLiteral("Policy Name"), 180, true, {},
            {ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")}},
        {QStringLiteral("POLICY_DESC"), QStringLiteral("Policy Description"), 250},
        flag("STATUS_ID", "Active"),
        {QStringLiteral("TYPE_CODE"), QStringLiteral("Type"), 120},
        flag("USE_CACHE", "Use Cache"),
        flag("DEBUG_LOG", "Debug Log"),
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Dt. Created"), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 100},
    });
    // Open shows this family's own editor; Status refreshes that editor's audits too.
    disconnect(Button_Open, &QPushButton::clicked, this, nullptr);
    disconnect(Button_Status, &QPushButton::clicked, this, nullptr);
    connect(Button_Open, &QPushButton::clicked, this, &Tfr_aud_pol::OpenClick);
    connect(Button_Status, &QPushButton::clicked, this, &Tfr_aud_pol::StatusClick);
}

void Tfr_aud_pol::setEditor(Tfr_aud_pol_upd* editor)
{
    m_editor = editor;
}

void Tfr_aud_pol::OpenClick()
{
    if (!shell::check_grid_selection(cxGrid1) || !m_editor)
        return;
    m_editor->loadCurrentRow();
    m_editor->exec();
}

void Tfr_aud_pol::StatusClick()
{
    // Only a status that changed has the editor's audits re-read.
    if (Button_StatusClick() && m_editor)
        m_editor->refreshAudits();
}

Tfr_aud_pol_add::Tfr_aud_pol_add(Tfr_aud_pol* list, QWidget* parent)
    : PolicyAddDialog(list, parent)
    , v_aud_type(named_data_set("v_aud_type",
          {QStringLiteral("select 1 as type_id, 'Object' as type_name from dual"), QStringLiteral("union all"),
              QStringLiteral("select 2 as type_id, 'Statement [Priv.]' as type_name from dual")},
          this))
    , DBLookupComboBox_Type(new ui::DBLookupComboBox(this))
{
    DBLookupComboBox_Type->setObjectName(QStringLiteral("DBLookupComboBox_Type"));
    DBLookupComboBox_Type->setListSource(v_aud_type, QStringLiteral("TYPE_ID"), {QStringLiteral("TYPE_NAME")});
    ui::InputColors::paint(DBLookupComboBox_Type, ui::InputColors::cream);
    // A standard audit policy has a type instead of a user appliance.
    form()->setRowVisible(lookups.DBLookupComboBox_User_Apply, false);
    form()->addRow(QStringLiteral("Type"), DBLookupComboBox_Type);
    setEntryInputs({Edit1, Memo1, DBLookupComboBox_Type});
}

void Tfr_aud_pol_add::showEvent(QShowEvent* event)
{
    if (!v_aud_type->isActive())
        v_aud_type->open();
    PolicyAddDialog::showEvent(event);
}

bool Tfr_aud_pol_add::validate()
{
    return validateName()
        && (DBLookupComboBox_Type->hasValue() || fail(QStringLiteral("Enter Type !"), DBLookupComboBox_Type));
}

QList<shell::ServerCall> Tfr_aud_pol_add::serverCalls() const
{
    // Use cache on and debug log off, as a new policy of every family starts.
    using shell::ServerArg;
    return {{QStringLiteral("P_AUD_POL_INS"),
        {ServerArg::text(Edit1->text()), ServerArg::text(Memo1->toPlainText()),
            ServerArg::number(DBLookupComboBox_Type->keyValue()), ServerArg::number(1), ServerArg::number(0)}}};
}

} // namespace zx::auditing
