#include "AudPolAuditDialog.h"

#include "AudPolAuditTab.h"
#include "NamedDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "policies/RowAuditFields.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::auditing {

namespace {

bool adding(shell::RecordDialog::Mode mode)
{
    return mode == shell::RecordDialog::Mode::Add;
}

} // namespace

db::DataSet* audit_success_clause(QObject* owner)
{
    return named_data_set("v_audit_success_clause",
        {QStringLiteral("select 1 as Audit_Success_Id, 'Success/Failure' as  Audit_Success_Name from dual"),
            QStringLiteral("union all"),
            QStringLiteral("select 2 as Audit_Success_Id, 'Success' as  Audit_Success_Name from dual"),
            QStringLiteral("union all"),
            QStringLiteral("select 3 as Audit_Success_Id, 'Failure' as  Audit_Success_Name from dual")},
        owner);
}

AudPolAuditDialog::AudPolAuditDialog(Mode mode, db::DataSet* list, AudPolAuditTab* audits, QWidget* parent)
    : RecordDialog(mode, parent)
    , v_audit_success_clause(audit_success_clause(this))
    , DBLookupComboBox_Success(lookup("DBLookupComboBox_Success", v_audit_success_clause, "AUDIT_SUCCESS_ID",
          {QStringLiteral("AUDIT_SUCCESS_NAME")}))
    , CheckBox_Status(new QCheckBox(QStringLiteral("Active"), this))
    , Button_Main(
          ui::named<QPushButton>(this, adding(mode) ? QStringLiteral("Button_Add") : QStringLiteral("Button_Save"),
              adding(mode) ? QStringLiteral("Add") : QStringLiteral("Save")))
    , StatusBar1(new ui::StatusBar(this))
    , m_audits(audits)
{
    const AuditKind& kind = audits->kind();
    const QString word = QString::fromLatin1(kind.word);
    // v_aud_pol_stmt: fr_aud_pol_stmt_add and fr_aud_pol_stmt_upd.
    setObjectName(QStringLiteral("fr_") + QString::fromLatin1(kind.dataSet).mid(2)
        + (adding(mode) ? QStringLiteral("_add") : QStringLiteral("_upd")));
    setWindowTitle(adding(mode) ? QStringLiteral("Add %1 Audit").arg(word) : QStringLiteral("%1 Audit").arg(word));
    CheckBox_Status->setObjectName(QStringLiteral("CheckBox_Status"));
    CheckBox_Status->setVisible(adding(mode));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    if (adding(mode)) {
        bindParentKey(list, QStringLiteral("POLICY_ID"));
        setParentList(audits->audits, ParentRefresh::Refresh);
    } else {
        bindParentKey(audits->audits, QString::fromLatin1(kind.idField));
        setParentList(audits->audits, ParentRefresh::RefreshRecord);
        setCloseAfterSave(true);
    }
    setStatusBar(StatusBar1);
    connect(Button_Main, &QPushButton::clicked, this, &RecordDialog::save);
}

ui::DBLookupComboBox* AudPolAuditDialog::lookup(
    const char* name, db::DataSet* list, const char* key, const QStringList& shown)
{
    auto* box = new ui::DBLookupComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setListSource(
        list, QString::fromLatin1(key), shown.isEmpty() ? QStringList {QString::fromLatin1(key)} : shown);
    ui::InputColors::setEditable(box, true);
    return box;
}

void AudPolAuditDialog::layOut(QLayout* inputs, const QList<QWidget*>& entryInputs, int minimumWidth)
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addWidget(CheckBox_Status);
    layout->addWidget(Button_Main, 0, Qt::AlignRight);
    if (!adding(mode()))
        layout->addWidget(new policies::RowAuditFields(m_audits->audits, this));
    layout->addWidget(StatusBar1);
    setMinimumWidth(minimumWidth);
    if (adding(mode()))
        setEntryInputs(entryInputs);
}

void AudPolAuditDialog::openLists()
{
    for (db::DataSet* rows : m_lists + QList<db::DataSet*> {v_audit_success_clause}) {
        if (!rows->isActive())
            rows->open();
    }
}

void AudPolAuditDialog::showEvent(QShowEvent* event)
{
    openLists();
    RecordDialog::showEvent(event);
}

QList<shell::ServerCall> AudPolAuditDialog::serverCalls() const
{
    QList<shell::ServerArg> args {parentKey()};
    args += auditArgs();
    if (adding(mode()))
        args.append(shell::ServerArg::flag(CheckBox_Status->isChecked()));
    const QString stem = QString::fromLatin1(m_audits->kind().procedureStem);
    return {{stem + (adding(mode()) ? QStringLiteral("INS") : QStringLiteral("UPD")), args}};
}

shell::ServerCallOptions AudPolAuditDialog::callOptions() const
{
    const QString word = QString::fromLatin1(m_audits->kind().word);
    return {.successText = adding(mode()) ? QStringLiteral("Standard %1 Audit added !").arg(word)
                                          : QStringLiteral("Standard %1 Audit saved !").arg(word)};
}

} // namespace zx::auditing
