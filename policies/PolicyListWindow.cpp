#include "PolicyListWindow.h"

#include "PolicyAddDialog.h"
#include "PolicyCopyDialog.h"
#include "PolicyEditor.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/BuildSearchWhere.h"
#include "shell/CheckGridSelection.h"
#include "shell/ConfirmedCall.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/SearchKeys.h"
#include "shell/UnitDM.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::policies {

using shell::ServerArg;

namespace {

ui::GridColumn checkColumn(const char* field, const char* caption)
{
    return ui::GridColumn::checkBoxColumn(QString::fromLatin1(field), QString::fromLatin1(caption), 100);
}

} // namespace

PolicyListWindow::PolicyListWindow(const PolicyFamily& family, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_family(family)
    , m_list(new db::DataSet(shell::DM->Zantorix, this))
{
    setObjectName(family.instance());
    setWindowTitle(family.listCaption);
    m_list->setObjectName(family.view());
    QStringList sql {QStringLiteral("select t.rowid, t.* "), QStringLiteral("from %1 t").arg(family.view())};
    if (!family.pseudoPolicy.isEmpty())
        sql.append(QStringLiteral("where policy_name <> '%1'").arg(family.pseudoPolicy));
    sql.append(QStringLiteral("order by t.policy_id"));
    m_list->setSql(sql);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createSearchPanel());
    auto* middle = new QHBoxLayout;
    cxGrid1 = new ui::GridView(this);
    createGrid();
    middle->addWidget(cxGrid1, 1);
    middle->addWidget(createButtons());
    layout->addLayout(middle, 1);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(StatusBar1);

    shell::search_keys(Button_Search, {Edit1, Edit2}, cxGrid1, Button_Open);
    resize(1200, 640);
}

QWidget* PolicyListWindow::createSearchPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("Search Options"), this);
    auto* grid = new QGridLayout(panel);
    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(80);
    Edit2 = new QLineEdit(panel);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    if (m_family.searchDescLength > 0)
        Edit2->setMaxLength(m_family.searchDescLength);
    JvDatePickerEdit1 = new ui::DatePicker(panel);
    JvDatePickerEdit1->setObjectName(QStringLiteral("JvDatePickerEdit1"));
    JvDatePickerEdit2 = new ui::DatePicker(panel);
    JvDatePickerEdit2->setObjectName(QStringLiteral("JvDatePickerEdit2"));
    CheckBox1 = new QCheckBox(QStringLiteral("Active"), panel);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    ui::InputColors::setEditable({Edit1, Edit2}, true);
    ui::InputColors::follow(CheckBox1, {JvDatePickerEdit1, JvDatePickerEdit2});
    Button_Search = ui::named<QPushButton>(panel, QStringLiteral("Button_Search"), QStringLiteral("Search"));
    connect(Button_Search, &QPushButton::clicked, this, &PolicyListWindow::Button_SearchClick);

    grid->addWidget(new QLabel(QStringLiteral("Policy Name"), panel), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Policy Description"), panel), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Dt. Created From"), panel), 0, 2);
    grid->addWidget(JvDatePickerEdit1, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Dt. Created To"), panel), 1, 2);
    grid->addWidget(JvDatePickerEdit2, 1, 3);
    grid->addWidget(CheckBox1, 0, 4);
    grid->addWidget(Button_Search, 1, 4);
    return panel;
}

void PolicyListWindow::createGrid()
{
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    ui::GridColumns columns {
        {QStringLiteral("POLICY_NAME"), QStringLiteral("Policy Name"), 180, true, {},
            {ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")}},
        ui::GridColumn::memoColumn(QStringLiteral("POLICY_DESC"), QStringLiteral("Policy Description"), 250),
        checkColumn("STATUS_ID", "Active"),
    };
    if (m_family.hasRuleEval)
        columns.append({QStringLiteral("AUDIT_OPTION_CODE"), QStringLiteral("Audit Option"), 120});
    columns.append({QStringLiteral("USER_APPLY_CODE"), QStringLiteral("User Appliance"), 145});
    if (m_family.hasRuleEval)
        columns.append({QStringLiteral("RULE_EVAL_CODE"), QStringLiteral("Rule Eval."), 100});
    if (m_family.hasDdlSettings)
        columns.append(checkColumn("SILENT_DENY", "Silent Deny"));
    columns.append(checkColumn("USE_CACHE", "Use Cache"));
    columns.append(checkColumn("DEBUG_LOG", "Debug Log"));
    if (m_family.hasDdlSettings) {
        columns.append(checkColumn("LOG_DDL_BODY", "DDL Log"));
        columns.append(checkColumn("LOG_CMD", "CMD Log"));
    }
    columns.append(
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Dt. Created"), 130, true, ui::GridColumn::dateTimeFormat});
    columns.append({QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 100});
    cxGrid1->setColumns(columns);
    cxGrid1->setGridStyle(shell::DM->Style_Form_Grid);
    cxGrid1->setGroupByBoxVisible(false);
    cxGrid1->setDataSet(m_list);
}

QWidget* PolicyListWindow::createButtons()
{
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    Button_Refresh = ui::named<QPushButton>(panel, QStringLiteral("Button_Refresh"), QStringLiteral("Refresh"));
    Button_Add = ui::named<QPushButton>(panel, QStringLiteral("Button_Add"), QStringLiteral("Add"));
    Button_Open = ui::named<QPushButton>(panel, QStringLiteral("Button_Open"), QStringLiteral("Open"));
    Button_Del = ui::named<QPushButton>(panel, QStringLiteral("Button_Del"), QStringLiteral("Delete"));
    Button_Copy = ui::named<QPushButton>(panel, QStringLiteral("Button_Copy"), QStringLiteral("Copy"));
    Button_Status = ui::named<QPushButton>(panel, QStringLiteral("Button_Status"), QStringLiteral("Status"));
    Button_Status->setStyleSheet(QStringLiteral("color: #800000;"));
    for (QPushButton* each : {Button_Refresh, Button_Add, Button_Open, Button_Del, Button_Copy})
        column->addWidget(each);
    column->addStretch(1);
    column->addWidget(Button_Status);
    connect(Button_Refresh, &QPushButton::clicked, this, &PolicyListWindow::Button_RefreshClick);
    connect(Button_Add, &QPushButton::clicked, this, &PolicyListWindow::Button_AddClick);
    connect(Button_Open, &QPushButton::clicked, this, &PolicyListWindow::Button_OpenClick);
    connect(Button_Del, &QPushButton::clicked, this, &PolicyListWindow::Button_DelClick);
    connect(Button_Copy, &QPushButton::clicked, this, &PolicyListWindow::Button_CopyClick);
    connect(Button_Status, &QPushButton::clicked, this, &PolicyListWindow::Button_StatusClick);
    return panel;
}

void PolicyListWindow::setDialogs(PolicyAddDialog* add, PolicyCopyDialog* copy, PolicyEditor* editor)
{
    m_add = add;
    m_copy = copy;
    m_editor = editor;
}

void PolicyListWindow::Button_SearchClick()
{
    const auto where = shell::build_search_where({
        shell::SearchCriterion::lowerLike(QStringLiteral("policy_name"), Edit1),
        shell::SearchCriterion::lowerLike(QStringLiteral("policy_desc"), Edit2),
        shell::SearchCriterion::dateRange(QStringLiteral("date_created"), CheckBox1, JvDatePickerEdit1,
            JvDatePickerEdit2, QStringLiteral("Date Created")),
    });
    if (!where)
        return;
    shell::run_search(m_list,
        QStringLiteral("select t.rowid, t.* from %1 t ").arg(m_family.view()) + *where
            + QStringLiteral(" order by t.policy_id "),
        shell::statusBarText(StatusBar1), cxGrid1, {.bestFit = true});
}

void PolicyListWindow::Button_RefreshClick()
{
    shell::refresh_if_open(m_list);
}

void PolicyListWindow::Button_AddClick()
{
    if (m_add)
        m_add->exec();
}

void PolicyListWindow::Button_OpenClick()
{
    if (!shell::check_grid_selection(cxGrid1) || !m_editor)
        return;
    m_editor->loadCurrentRow();
    m_editor->exec();
}

void PolicyListWindow::Button_CopyClick()
{
    if (shell::check_grid_selection(cxGrid1) && m_copy)
        m_copy->exec();
}

void PolicyListWindow::Button_DelClick()
{
    if (!shell::check_grid_selection(cxGrid1))
        return;
    const shell::ServerCall call {m_family.procedure(QStringLiteral("DEL")),
        {ServerArg::number(m_list->fieldValue(QStringLiteral("POLICY_ID")))}};
    if (shell::confirmed_call(m_family.deleteQuestion, call, {.successText = m_family.deletedText}))
        m_list->refresh();
}

bool PolicyListWindow::Button_StatusClick()
{
    if (!shell::check_grid_selection(cxGrid1))
        return false;
    const shell::ServerCall call {m_family.procedure(QStringLiteral("STAT")),
        {ServerArg::number(m_list->fieldValue(QStringLiteral("POLICY_ID")))}};
    if (!shell::confirmed_call(QStringLiteral("Change selected Policy Active Status ?"), call,
            {.successText = QStringLiteral("Policy Active Status changed !")}))
        return false;
    m_list->refreshRecord();
    // The DML editor's rules show the policy's status along.
    if (m_family.policyTypeId == RtpDml && m_editor && m_editor->rules()->isActive())
        m_editor->rules()->refresh();
    return true;
}

} // namespace zx::policies
