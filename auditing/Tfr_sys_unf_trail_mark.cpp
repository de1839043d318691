#include "Tfr_sys_unf_trail_mark.h"

#include "IssueVocabularySets.h"
#include "LookupChain.h"
#include "Tfr_sys_unf_trail.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/ForEachRow.h"
#include "shell/MsgDlg.h"
#include "shell/RunServerProcedure.h"
#include "shell/UnitDM.h"
#include "shell/WindowRegistry.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::auditing {

QString sys_unf_trail_where;
QPointer<Tfr_sys_unf_trail_mark> fr_sys_unf_trail_mark;

namespace {

bool refuse(const char* message, QWidget* input = nullptr)
{
    shell::show_error(QString::fromLatin1(message));
    if (input)
        input->setFocus();
    return false;
}

} // namespace

Tfr_sys_unf_trail_mark::Tfr_sys_unf_trail_mark(QWidget* parent)
    : QDialog(parent)
    , vocabulary(new IssueVocabularySets(this))
    , DBLookupComboBox1(ui::named<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"),
          vocabulary->v_its_class, QStringLiteral("CLASS_ID"), QStringList {QStringLiteral("CLASS_NAME")}))
    , DBLookupComboBox2(ui::named<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox2"),
          vocabulary->v_its_group, QStringLiteral("GROUP_ID"), QStringList {QStringLiteral("GROUP_NAME")}))
    , DBLookupComboBox3(ui::named<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox3"),
          vocabulary->v_its_issue, QStringLiteral("ISSUE_ID"), QStringList {QStringLiteral("ISSUE_NAME")}))
    , GroupBox_Marking_Mode(
          ui::named<QGroupBox>(this, QStringLiteral("GroupBox_Marking_Mode"), QStringLiteral("Marking Mode")))
    , CheckBox_ALL(ui::named<QCheckBox>(GroupBox_Marking_Mode, QStringLiteral("CheckBox_ALL"),
          QStringLiteral("All Records - Client Side Filtering non-aware")))
    , CheckBox_Grid(ui::named<QCheckBox>(GroupBox_Marking_Mode, QStringLiteral("CheckBox_Grid"),
          QStringLiteral("Multiple Records - Client Side Filtering aware")))
    , CheckBox_Single(ui::named<QCheckBox>(GroupBox_Marking_Mode, QStringLiteral("CheckBox_Single"),
          QStringLiteral("Single Record - Client Side Filtering aware")))
    , Button_Mark(ui::named<QPushButton>(this, QStringLiteral("Button_Mark"), QStringLiteral("Mark")))
    , Action1(new QAction(this))
    , StatusBar1(ui::named<ui::StatusBar>(this, QStringLiteral("StatusBar1")))
{
    setObjectName(QStringLiteral("fr_sys_unf_trail_mark"));
    setWindowTitle(QStringLiteral("Unified Audit Trail - Issue Mark"));
    setModal(true);
    Action1->setObjectName(QStringLiteral("Action1"));
    Action1->setShortcut(Qt::Key_F5);
    addAction(Action1);
    shell::WindowRegistry::addDetailDataSet(vocabulary->v_its_issue);

    for (ui::DBLookupComboBox* lookup : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3})
        lookup->view()->setMinimumWidth(250);
    auto* modes = new QVBoxLayout(GroupBox_Marking_Mode);
    for (QCheckBox* box : {CheckBox_ALL, CheckBox_Grid, CheckBox_Single}) {
        // A disabled mode still tells what it is: grey on the silver dialog, not silver.
        QPalette palette = box->palette();
        palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6D, 0x6D, 0x6D));
        box->setPalette(palette);
        modes->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, box] { onlyChecked(box); });
    }
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Issue Class"), DBLookupComboBox1);
    fields->addRow(QStringLiteral("Issue Group"), DBLookupComboBox2);
    fields->addRow(QStringLiteral("Issue"), DBLookupComboBox3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(GroupBox_Marking_Mode);
    layout->addWidget(Button_Mark, 0, Qt::AlignRight);
    layout->addWidget(StatusBar1);

    // A group or issue picked for another class or group no longer stands.
    connect(DBLookupComboBox1, &ui::DBLookupComboBox::keyValueChanged, DBLookupComboBox2,
        &ui::DBLookupComboBox::clearValue);
    connect(DBLookupComboBox2, &ui::DBLookupComboBox::keyValueChanged, DBLookupComboBox3,
        &ui::DBLookupComboBox::clearValue);
    connect(Action1, &QAction::triggered, this, &Tfr_sys_unf_trail_mark::Action1Execute);
    connect(Button_Mark, &QPushButton::clicked, this, &Tfr_sys_unf_trail_mark::Button_MarkClick);
}

void Tfr_sys_unf_trail_mark::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void Tfr_sys_unf_trail_mark::FormActivate()
{
    const bool filtered = fr_sys_unf_trail && fr_sys_unf_trail->cxGrid1DBTableView1->isFiltered();
    CheckBox_ALL->setEnabled(!filtered);
    CheckBox_Grid->setEnabled(filtered);
    vocabulary->openClosed();
    restore_lookup_chain({DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3});
}

void Tfr_sys_unf_trail_mark::done(int result)
{
    for (QCheckBox* box : {CheckBox_ALL, CheckBox_Grid, CheckBox_Single})
        box->setChecked(false);
    QDialog::done(result);
}

void Tfr_sys_unf_trail_mark::onlyChecked(QCheckBox* box)
{
    if (!box->isChecked())
        return;
    for (QCheckBox* other : {CheckBox_ALL, CheckBox_Grid, CheckBox_Single}) {
        if (other != box)
            other->setChecked(false);
    }
}

void Tfr_sys_unf_trail_mark::Action1Execute()
{
    vocabulary->refresh();
    restore_lookup_chain({DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3});
}

QString Tfr_sys_unf_trail_mark::issueId() const
{
    return DBLookupComboBox3->keyValue().toString();
}

bool Tfr_sys_unf_trail_mark::SYS_UNF_TRAIL_MARK_SNG()
{
    const db::DataSet* list = fr_sys_unf_trail->v_sys_unf_trail;
    const shell::ServerCall call {QStringLiteral("P_SYS_UNF_TRAIL_MARK_SNG"),
        {shell::ServerArg::text(list->fieldText(QStringLiteral("ROW_ID"))), shell::ServerArg::number(issueId())}};
    shell::ServerCallOptions options;
    options.commit = shell::CommitVariant::RollbackOnError;
    return shell::run_server_procedure(call, options);
}

void Tfr_sys_unf_trail_mark::Button_MarkClick()
{
    if (sys_unf_trail_where.isEmpty()) {
        refuse("Uncompleted SQL query condition for All Records !");
        return;
    }
    if (!CheckBox_ALL->isChecked() && !CheckBox_Grid->isChecked() && !CheckBox_Single->isChecked()) {
        refuse("Select a Marking Mode option !");
        return;
    }
    if (!DBLookupComboBox1->hasValue()) {
        refuse("Enter Issue Class !", DBLookupComboBox1);
        return;
    }
    if (!DBLookupComboBox2->hasValue()) {
        refuse("Enter Issue Group !", DBLookupComboBox2);
        return;
    }
    if (!DBLookupComboBox3->hasValue()) {
        refuse("Enter Issue !", DBLookupComboBox3);
        return;
    }
    StatusBar1->setText(QStringLiteral("Marking, please wait..."));
    if (CheckBox_Single->isChecked())
        markSingle();
    else if (CheckBox_Grid->isChecked())
        markGridRows();
    else
        markAll();
    StatusBar1->clearText();
}

void Tfr_sys_unf_trail_mark::markSingle()
{
    // A grid filter that leaves no row leaves nothing to mark.
    if (shell::grid_action_rows(fr_sys_unf_trail->cxGrid1DBTableView1, false).empty())
        return;
    if (!SYS_UNF_TRAIL_MARK_SNG())
        return;
    fr_sys_unf_trail->v_sys_unf_trail->refreshRecord();
    finished(QStringLiteral("Record marked !"), false);
}

void Tfr_sys_unf_trail_mark::markGridRows()
{
    const std::vector<int> rows = shell::grid_action_rows(fr_sys_unf_trail->cxGrid1DBTableView1, true);
    if (rows.empty())
        return;
    // The first failing row ends the run: its call has rolled back the marks made before it and
    // shown its error, so nothing of the run stays and no success is reported.
    const shell::RowWalk walk = shell::for_each_row(
        fr_sys_unf_trail->v_sys_unf_trail, rows, [this] { return SYS_UNF_TRAIL_MARK_SNG(); }, shell::OnRowError::Stop);
    if (walk.failed > 0)
        return;
    finished(QStringLiteral("Records marked !"), true);
}

void Tfr_sys_unf_trail_mark::markAll()
{
    const shell::ServerCall call {QStringLiteral("P_SYS_UNF_TRAIL_MARK_MLT"),
        {shell::ServerArg::text(sys_unf_trail_where), shell::ServerArg::number(issueId())}};
    shell::ServerCallOptions options;
    options.commit = shell::CommitVariant::RollbackOnError;
    if (!shell::run_server_procedure(call, options))
        return;
    finished(QStringLiteral("Records marked !"), true);
}

void Tfr_sys_unf_trail_mark::finished(const QString& message, bool rerunList)
{
    if (!shell::commit_work()) {
        // The marks were rolled back: the list shows again what the server holds.
        StatusBar1->clearText();
        if (rerunList)
            fr_sys_unf_trail->v_sys_unf_trail->refresh();
        else
            fr_sys_unf_trail->v_sys_unf_trail->refreshRecord();
        return;
    }
    StatusBar1->clearText();
    shell::show_info(message);
    if (rerunList)
        fr_sys_unf_trail->v_sys_unf_trail->refresh();
    accept();
}

} // namespace zx::auditing
