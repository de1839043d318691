#include "AudPolAuditTab.h"

#include "GridCaptionWidths.h"
#include "NamedDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/CheckGridSelection.h"
#include "shell/ConfirmedCall.h"
#include "shell/ForEachRow.h"
#include "shell/MsgDlg.h"
#include "shell/RecordDialog.h"
#include "shell/RunServerProcedure.h"
#include "shell/UnitDM.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::auditing {

namespace {

using ui::GridColumn;

GridColumn column(const char* field, const char* caption, int width = 110)
{
    return {QString::fromLatin1(field), QString::fromLatin1(caption), width};
}

GridColumn counted(const char* field, const char* caption)
{
    const ui::GridSummary count {ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")};
    return {QString::fromLatin1(field), QString::fromLatin1(caption), 120, true, {}, count};
}

GridColumn active()
{
    return GridColumn::checkBoxColumn(QStringLiteral("STATUS_ID"), QStringLiteral("Active"), 60);
}

GridColumn created()
{
    return {QStringLiteral("DATE_CREATED"), QStringLiteral("Dt. Created"), 130, true, GridColumn::dateTimeFormat};
}

} // namespace

const AuditKind& AuditKind::statements()
{
    static const AuditKind kind {"v_aud_pol_stmt", "AUD_STMT_ID", "t.aud_stmt_id", "Statement", "P_AUD_POL_STMT_",
        "CheckBox_Del_All_Stmt",
        {counted("AUD_STMT_CODE", "Aud. Stmt. Code"), column("AUDIT_OPTION", "Audit Option", 220),
            column("AUDIT_BY_USER", "Audit User"), active(), column("SUCCESS_FAILURE_CODE", "Success"), created()},
        "v_aud_sys_dba_stmt_audit_opts",
        {QStringLiteral("select  t.*"), QStringLiteral("from v_aud_sys_dba_stmt_audit_opts t"),
            QStringLiteral("where Nvl(t.user_name, '<*>') = :AUDIT_BY_USER"),
            QStringLiteral("and t.audit_option = :AUDIT_OPTION"),
            QStringLiteral("order by t.audit_option, t.user_name")},
        {QStringLiteral("AUDIT_BY_USER"), QStringLiteral("AUDIT_OPTION")}};
    return kind;
}

const AuditKind& AuditKind::objects()
{
    static const AuditKind kind {"v_aud_pol_obj", "AUD_OBJ_ID", "t.aud_obj_id", "Object", "P_AUD_POL_OBJ_",
        "CheckBox_Del_All_Obj",
        {counted("AUD_OBJ_CODE", "Aud. Obj. Code"), column("OBJECT_OWNER", "Obj. Owner"),
            column("OBJECT_TYPE", "Obj. Type"), column("OBJECT_NAME", "Obj. Name", 150),
            column("SQL_OPERATION", "Aud. Operation"), active(), column("SUCCESS_FAILURE_CODE", "Success"), created(),
            column("USER_CREATED", "User Created")},
        "v_aud_dba_obj_audit_opts_tab",
        {QStringLiteral("select t.* "), QStringLiteral("from v_aud_dba_obj_audit_opts_tab t"),
            QStringLiteral("where t.owner = :OBJECT_OWNER"), QStringLiteral("and t.object_name = :OBJECT_NAME"),
            QStringLiteral("and t.object_type = :OBJECT_TYPE"), QStringLiteral("and audit_option = :SQL_OPERATION"),
            QStringLiteral("order by t.audit_option")},
        {QStringLiteral("OBJECT_OWNER"), QStringLiteral("OBJECT_NAME"), QStringLiteral("OBJECT_TYPE"),
            QStringLiteral("SQL_OPERATION")}};
    return kind;
}

AudPolAuditTab::AudPolAuditTab(const AuditKind& kind, db::DataSet* policies, QWidget* parent)
    : QWidget(parent)
    , audits(named_data_set(kind.dataSet,
          {QStringLiteral("select t.rowid, t.* "), QStringLiteral("from %1 t").arg(QLatin1String(kind.dataSet)),
              QStringLiteral("where policy_id = :POLICY_ID"),
              QStringLiteral("order by %1").arg(QLatin1String(kind.orderBy))},
          this))
    , grid(new ui::GridView(this))
    , Button_Refresh(ui::named<QPushButton>(this, QStringLiteral("Button_Refresh"), QStringLiteral("Refresh")))
    , Button_Add(ui::named<QPushButton>(this, QStringLiteral("Button_Add"), QStringLiteral("Add")))
    , Button_Open(ui::named<QPushButton>(this, QStringLiteral("Button_Open"), QStringLiteral("Open")))
    , Button_Del(ui::named<QPushButton>(this, QStringLiteral("Button_Del"), QStringLiteral("Delete")))
    , Button_Status(ui::named<QPushButton>(this, QStringLiteral("Button_Status"), QStringLiteral("Status")))
    , Button_Add_Mlt(ui::named<QPushButton>(this, QStringLiteral("Button_Add_Mlt"), QStringLiteral("Add +")))
    , CheckBox_Del_All(new QCheckBox(QStringLiteral("All"), this))
    , settings(named_data_set(kind.settingDataSet, kind.settingSql, this))
    , m_kind(kind)
{
    for (const QString& field : kind.settingFields)
        settings->declareVariable(field);
    CheckBox_Del_All->setObjectName(QString::fromLatin1(kind.allBox));
    grid->setObjectName(QStringLiteral("cxGrid_%1").arg(QLatin1String(kind.word)));
    audits->declareVariable(QStringLiteral("POLICY_ID"), db::FieldType::Integer);
    audits->setMaster(policies, {QStringLiteral("POLICY_ID")});
    grid->setGridStyle(shell::DM->Style_Form_Grid);
    grid->setNavigatorVisible(true);
    grid->setFooterVisible(true);
    grid->setGroupByBoxVisible(false);
    grid->setColumns(widened_to_captions(kind.columns, shell::DM->Style_Form_Grid));
    grid->setDataSet(audits);
    for (QPushButton* missing : {Button_Add, Button_Open, Button_Add_Mlt}) {
        missing->setEnabled(false);
        missing->setToolTip(QStringLiteral("The audit dialogs are not part of the console yet"));
    }

    auto* buttons = new QVBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*> {
             Button_Refresh, Button_Add, Button_Open, Button_Del, CheckBox_Del_All, Button_Status, Button_Add_Mlt})
        buttons->addWidget(widget);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);

    connect(Button_Refresh, &QPushButton::clicked, this, &AudPolAuditTab::Button_RefreshClick);
    connect(Button_Add, &QPushButton::clicked, this, &AudPolAuditTab::Button_AddClick);
    connect(Button_Open, &QPushButton::clicked, this, &AudPolAuditTab::Button_OpenClick);
    connect(grid, &ui::GridView::rowDoubleClicked, Button_Open, &QPushButton::click);
    connect(Button_Status, &QPushButton::clicked, this, &AudPolAuditTab::Button_StatusClick);
    connect(Button_Del, &QPushButton::clicked, this, &AudPolAuditTab::Button_DelClick);
}

AudPolAuditTab::~AudPolAuditTab()
{
    // The grid goes before the data set it shows.
    delete grid;
}

QString AudPolAuditTab::word() const
{
    return QString::fromLatin1(m_kind.word);
}

void AudPolAuditTab::Button_RefreshClick()
{
    shell::refresh_if_open(audits);
}

void AudPolAuditTab::setDialogs(shell::RecordDialog* add, shell::RecordDialog* edit)
{
    m_add = add;
    m_edit = edit;
    for (QPushButton* button : {Button_Add, Button_Open}) {
        button->setEnabled(true);
        button->setToolTip(QString());
    }
}

void AudPolAuditTab::setBulkAdder(QWidget* window)
{
    m_bulk = window;
    Button_Add_Mlt->setEnabled(true);
    Button_Add_Mlt->setToolTip(QString());
    connect(Button_Add_Mlt, &QPushButton::clicked, window, [this] {
        if (m_bulk)
            ui::show_over(m_bulk, m_bulk->parentWidget());
    });
}

void AudPolAuditTab::Button_AddClick()
{
    if (m_add)
        m_add->exec();
}

void AudPolAuditTab::Button_OpenClick()
{
    if (!shell::check_grid_selection(grid) || !m_edit)
        return;
    if (audits->fieldValue(QStringLiteral("STATUS_ID")).toInt() == 1)
        checkSetting();
    m_edit->loadCurrentRow();
    m_edit->exec();
}

void AudPolAuditTab::checkSetting()
{
    settings->close();
    for (const QString& field : m_kind.settingFields)
        settings->setVariable(field, audits->fieldValue(field));
    settings->open();
    const auto error = [](const QString& text) { shell::msg_dlg(text, QStringLiteral("Error"), 1, 1); };
    if (settings->isEmpty()) {
        error(QStringLiteral("Oracle Audit setting not found for %1 Audit !").arg(word()));
        return;
    }
    // Exactly "BY ACCESS" counts as set; by session or anything else does not.
    const bool success = settings->value(0, QStringLiteral("SUCCESS")).toString() == QLatin1String("BY ACCESS");
    const bool failure = settings->value(0, QStringLiteral("FAILURE")).toString() == QLatin1String("BY ACCESS");
    const int wanted = audits->fieldValue(QStringLiteral("SUCCESS_FAILURE")).toInt();
    if (wanted < 1 || wanted > 3) {
        error(QStringLiteral("Success/Failure not in 1-Success/Failure, 2-Success, 3-Failure !"));
        return;
    }
    if (wanted != 3 && !success)
        error(QStringLiteral("Oracle Audit setting not set for Success !"));
    if (wanted != 2 && !failure)
        error(QStringLiteral("Oracle Audit setting not set for Failure !"));
}

void AudPolAuditTab::Button_StatusClick()
{
    if (!shell::check_grid_selection(grid))
        return;
    const shell::ServerCall call {QString::fromLatin1(m_kind.procedureStem) + QStringLiteral("STAT"),
        {shell::ServerArg::number(audits->fieldValue(QString::fromLatin1(m_kind.idField)))}};
    if (shell::confirmed_call(QStringLiteral("Change selected %1 Audit Active Status ?").arg(word()), call,
            {.successText = QStringLiteral("%1 Audit Active Status changed !").arg(word())}))
        audits->refreshRecord();
}

void AudPolAuditTab::Button_DelClick()
{
    // A filter that leaves no row passes: the walk then visits none and says nothing.
    if (!shell::check_grid_action(grid))
        return;
    const bool all = CheckBox_Del_All->isChecked();
    const QString question = all ? QStringLiteral("Delete all %1 Audits ?").arg(word())
                                 : QStringLiteral("Delete selected %1 Audit ?").arg(word());
    if (!shell::confirm(question))
        return;
    // Each row is its own call, committed alone; a refused row says so and the walk goes on.
    const QString procedure = QString::fromLatin1(m_kind.procedureStem) + QStringLiteral("DEL");
    const QString idField = QString::fromLatin1(m_kind.idField);
    shell::for_each_row(
        audits, shell::grid_action_rows(grid, all),
        [&] {
            return shell::run_server_procedure({procedure, {shell::ServerArg::number(audits->fieldValue(idField))}});
        },
        shell::OnRowError::GoOn);
    CheckBox_Del_All->setChecked(false);
    audits->refresh();
}

} // namespace zx::auditing
