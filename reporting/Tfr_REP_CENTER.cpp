#include "Tfr_REP_CENTER.h"

#include "ReportLayoutText.h"
#include "ReportPanels.h"
#include "ReportStore.h"
#include "ReportTypes.h"
#include "ResultGrid.h"
#include "SearchCondition.h"
#include "platform/db/DataSet.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridPrint.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TimeSpinEdit.h"
#include "shell/CheckGridSelection.h"
#include "shell/ConfirmedCall.h"
#include "shell/ConsoleIni.h"
#include "shell/MsgDlg.h"
#include "shell/RecordDialog.h"
#include "shell/RunServerProcedure.h"
#include "shell/SqlLiterals.h"
#include "shell/TextRoutines.h"
#include "shell/UnitDM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>

namespace zx::reporting {

QPointer<Tfr_REP_CENTER> fr_REP_CENTER;

using zx::shell::msg_dlg;
using zx::shell::ServerArg;
using zx::shell::ServerCall;
using zx::ui::GridColumn;
using zx::ui::InputColors;

namespace {

const QString windowName = QStringLiteral("fr_REP_CENTER");
const QColor pink(0xFF, 0xEA, 0xEA);
const QColor lightGrey(0xE4, 0xE4, 0xE4);

/// The frame every detail data set of the loaded report shares.
QStringList detailSql(const QString& view, const QString& orderBy)
{
    return {QStringLiteral("select t.rowid, t.* "), QStringLiteral("from ") + view + QStringLiteral(" t"),
        QStringLiteral("where t.report_id = :REPORT_ID"), QStringLiteral("order by ") + orderBy};
}

zx::db::DataSet* dataSet(const QString& name, const QStringList& sql, QObject* parent)
{
    auto* result = new zx::db::DataSet(zx::shell::DM->Zantorix, parent);
    result->setObjectName(name);
    result->setSql(sql);
    return result;
}

zx::db::DataSet* detail(
    const QString& name, const QString& view, const QString& orderBy, zx::db::DataSet* master, QObject* parent)
{
    zx::db::DataSet* result = dataSet(name, detailSql(view, orderBy), parent);
    result->declareVariable(QStringLiteral("REPORT_ID"), zx::db::FieldType::Integer);
    result->setMaster(master, {QStringLiteral("REPORT_ID")});
    return result;
}

QPlainTextEdit* memo(const QString& name, QWidget* parent)
{
    auto* result = new QPlainTextEdit(parent);
    result->setObjectName(name);
    return result;
}

ServerArg textOrNull(const QString& text)
{
    return text.isEmpty() ? ServerArg::null() : ServerArg::text(text);
}

ServerArg storedText(const zx::db::DataSet* row, const QString& field)
{
    return textOrNull(row->fieldText(field));
}

} // namespace

Tfr_REP_CENTER::Tfr_REP_CENTER(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , v_rpt_rep_Q(dataSet(QStringLiteral("v_rpt_rep_Q"),
          {QStringLiteral("select t.rowid, t.* "), QStringLiteral("from v_rpt_rep t"),
              QStringLiteral("order by t.report_name")},
          this))
    , v_rpt_rep_access(dataSet(QStringLiteral("v_rpt_rep_access"),
          {QStringLiteral("select t.rowid, t.* "), QStringLiteral("from v_rpt_rep_access t"),
              QStringLiteral("where t.report_id = :REPORT_ID"), QStringLiteral("and t.username = user"),
              QStringLiteral("order by t.report_name")},
          this))
    , v_rpt_rep(dataSet(
          QStringLiteral("v_rpt_rep"), detailSql(QStringLiteral("v_rpt_rep"), QStringLiteral("t.report_name")), this))
    , v_rpt_rep_col(detail(QStringLiteral("v_rpt_rep_col"), QStringLiteral("v_rpt_rep_col"),
          QStringLiteral("t.column_id"), v_rpt_rep, this))
    , v_rpt_rep_col_SF(dataSet(QStringLiteral("v_rpt_rep_col_SF"),
          {QStringLiteral("select t.rowid, t.* "), QStringLiteral("from v_rpt_rep_col t"),
              QStringLiteral("where t.report_id = :REPORT_ID"), QStringLiteral("and search_field = 1"),
              QStringLiteral("order by t.search_order,  t.column_id")},
          this))
    , v_rpt_rep_prm(detail(QStringLiteral("v_rpt_rep_prm"), QStringLiteral("v_rpt_rep_prm"),
          QStringLiteral("t.param_id"), v_rpt_rep, this))
    , v_rpt_rep_prv(detail(QStringLiteral("v_rpt_rep_prv"), QStringLiteral("v_rpt_rep_prv"),
          QStringLiteral("t.rep_priv_id"), v_rpt_rep, this))
    , v_sys_operation_code(dataSet(QStringLiteral("v_sys_operation_code"),
          {QStringLiteral("select t.rowid, t.* "), QStringLiteral("from v_sys_operation_code t"),
              QStringLiteral("order by t.code_symbol")},
          this))
    , v_rpt_profile(dataSet(QStringLiteral("v_rpt_profile"), report_profile_sql(), this))
    , P_RPT_REP_CURRVAL(dataSet(QStringLiteral("P_RPT_REP_CURRVAL"),
          {QStringLiteral("select t.report_id as P_REPORT_ID from rpt_rep_currval t")}, this))
    , V_DATASET(dataSet(QStringLiteral("V_DATASET"), {}, this))
    , Edit1(new QLineEdit(this))
    , Button_Search(zx::ui::command_button(QStringLiteral("Button_Search"), QStringLiteral("Search"), this))
    , cxGrid1(new zx::ui::GridView(this))
    , Button_Rep_Open(zx::ui::command_button(QStringLiteral("Button_Rep_Open"), QStringLiteral("Load"), this))
    , Button_Del(zx::ui::command_button(QStringLiteral("Button_Del"), QStringLiteral("Delete"), this))
    , Button_Add(zx::ui::command_button(QStringLiteral("Button_Add"), QStringLiteral("Add"), this))
    , Edit_Report_Name(new QLineEdit(this))
    , DBLookupComboBox_Profile(new zx::ui::DBLookupComboBox(this))
    , Button_Rep_Run(zx::ui::command_button(QStringLiteral("Button_Rep_Run"), QStringLiteral("Run"), this))
    , Button_Save(zx::ui::command_button(QStringLiteral("Button_Save"), QStringLiteral("Save"), this))
    , Button_Clone(zx::ui::command_button(QStringLiteral("Button_Clone"), QStringLiteral("Clone"), this))
    , cxPageControl_Rep(new QTabWidget(this))
    , FlowPanel_PRM(new QWidget(this))
    , FlowPanel_Search(new QWidget(this))
    , Memo_Rep_Desc(memo(QStringLiteral("Memo_Rep_Desc"), this))
    , CheckBox_SQL_Lock(new QCheckBox(QStringLiteral("Base SQL Lock"), this))
    , Memo_Base_SQL(memo(QStringLiteral("Memo_Base_SQL"), this))
    , cxGrid2DBTableView1(new zx::ui::GridView(this))
    , cxGrid3DBTableView1(new zx::ui::GridView(this))
    , cxGrid4DBTableView1(new zx::ui::GridView(this))
    , Grid_REP(new zx::ui::GridView(this))
    , Memo_Cfg_Comp(memo(QStringLiteral("Memo_Cfg_Comp"), this))
    , Memo_Cfg_Rep(memo(QStringLiteral("Memo_Cfg_Rep"), this))
    , bbPrintPreview(new QToolButton(this))
    , bbExport(new QToolButton(this))
    , StatusBar1(new zx::ui::StatusBar(this))
{
    setObjectName(windowName);
    setWindowTitle(QStringLiteral("Reporting Center"));
    resize(1100, 760);
    v_rpt_rep->declareVariable(QStringLiteral("REPORT_ID"), zx::db::FieldType::Integer);
    v_rpt_rep_col_SF->declareVariable(QStringLiteral("REPORT_ID"), zx::db::FieldType::Integer);
    v_rpt_rep_access->declareVariable(QStringLiteral("REPORT_ID"), zx::db::FieldType::Integer);
    V_DATASET->setObjectName(QStringLiteral("V_DATASET"));
    Memo_Cfg_Comp->hide();
    Memo_Cfg_Rep->hide();

    auto* top = new QSplitter(Qt::Horizontal, this);
    top->addWidget(buildLeftPane());
    top->addWidget(buildRightPane());
    top->setStretchFactor(1, 1);
    top->setSizes({430, 900});

    set_up_result_grid(*Grid_REP, V_DATASET);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(top);
    splitter->addWidget(Grid_REP);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({330, 400});

    auto* tools = new QWidget(this);
    tools->setObjectName(QStringLiteral("Tools"));
    buildToolbar(tools);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(splitter, 1);
    layout->addWidget(StatusBar1);

    // FormCreate: the flow panels carry no caption; the first activation maximises.
    Grid_Report_Link.title.clear();
}

QWidget* Tfr_REP_CENTER::buildLeftPane()
{
    auto* pane = new QWidget(this);
    pane->setMinimumWidth(380);
    auto* layout = new QVBoxLayout(pane);
    auto* caption = new QLabel(QStringLiteral("Reports"), pane);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(128);
    InputColors::paint(Edit1, InputColors::cream);
    auto* search = new QHBoxLayout;
    search->addWidget(Edit1, 1);
    search->addWidget(Button_Search);

    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setGridStyle(zx::shell::DM->Style_Form_Grid);
    cxGrid1->setGroupByBoxVisible(false);
    cxGrid1->setFooterVisible(true);
    cxGrid1->setColumns({
        {QStringLiteral("REPORT_NAME"), QStringLiteral("Report Name"), 200, true, {},
            {zx::ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")}},
        GridColumn::checkBoxColumn(QStringLiteral("REP_NATIVE"), QStringLiteral("N."), 30),
        {QStringLiteral("PROFILE_NAME"), QStringLiteral("Profile"), 110},
        {QStringLiteral("REPORT_ID"), QStringLiteral("Rep. Id"), 50},
        {QStringLiteral("DATE_UPD"), QStringLiteral("Date Upd."), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_UPD"), QStringLiteral("User Upd."), 90},
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Dt. Created"), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 90},
    });
    cxGrid1->setDataSet(v_rpt_rep_Q);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button_Rep_Open);
    buttons->addWidget(Button_Del);
    buttons->addWidget(Button_Add);
    buttons->addStretch();

    layout->addWidget(caption);
    layout->addLayout(search);
    layout->addWidget(cxGrid1, 1);
    layout->addLayout(buttons);

    // The keyboard goes search text, Search, the list, then its buttons.
    QWidget::setTabOrder(Edit1, Button_Search);
    QWidget::setTabOrder(Button_Search, cxGrid1->tableView());
    QWidget::setTabOrder(cxGrid1->tableView(), Button_Rep_Open);
    QWidget::setTabOrder(Button_Rep_Open, Button_Del);
    QWidget::setTabOrder(Button_Del, Button_Add);
    connect(Button_Search, &QPushButton::clicked, this, &Tfr_REP_CENTER::Button_SearchClick);
    connect(Edit1, &QLineEdit::returnPressed, this, &Tfr_REP_CENTER::Button_SearchClick);
    connect(Button_Rep_Open, &QPushButton::clicked, this, &Tfr_REP_CENTER::Button_Rep_OpenClick);
    connect(cxGrid1, &zx::ui::GridView::rowDoubleClicked, this, &Tfr_REP_CENTER::Button_Rep_OpenClick);
    connect(Button_Del, &QPushButton::clicked, this, &Tfr_REP_CENTER::Button_DelClick);
    connect(Button_Add, &QPushButton::clicked, this, &Tfr_REP_CENTER::Button_AddClick);
    return pane;
}

QWidget* Tfr_REP_CENTER::buildRightPane()
{
    auto* pane = new QWidget(this);
    auto* layout = new QVBoxLayout(pane);
    layout->addWidget(new QLabel(QStringLiteral("Selected Report"), pane));

    Edit_Report_Name->setObjectName(QStringLiteral("Edit_Report_Name"));
    Edit_Report_Name->setMaxLength(100);
    DBLookupComboBox_Profile->setObjectName(QStringLiteral("DBLookupComboBox_Profile"));
    DBLookupComboBox_Profile->setListSource(
        v_rpt_profile, QStringLiteral("PROFILE_ID"), {QStringLiteral("PROFILE_NAME")});
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Report Name"), pane));
    head->addWidget(Edit_Report_Name, 2);
    head->addWidget(new QLabel(QStringLiteral("Profile"), pane));
    head->addWidget(DBLookupComboBox_Profile, 1);
    for (QPushButton* each : {Button_Rep_Run, Button_Save, Button_Clone})
        head->addWidget(each);
    layout->addLayout(head);

    cxPageControl_Rep->setObjectName(QStringLiteral("cxPageControl_Rep"));
    // Search Options: the parameter panels above the search panels, top to bottom, in a scroll box.
    auto* scrolled = new QWidget(this);
    auto* flows = new QVBoxLayout(scrolled);
    for (QWidget* flow : {FlowPanel_PRM, FlowPanel_Search}) {
        flow->setObjectName(
            flow == FlowPanel_PRM ? QStringLiteral("FlowPanel_PRM") : QStringLiteral("FlowPanel_Search"));
        auto* flowLayout = new QVBoxLayout(flow);
        flowLayout->setContentsMargins(0, 0, 0, 0);
        flowLayout->setSpacing(1);
        flowLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
        flows->addWidget(flow);
    }
    flows->addStretch();
    auto* scrollBox = new QScrollArea(this);
    scrollBox->setWidget(scrolled);
    scrollBox->setWidgetResizable(true);
    cxPageControl_Rep->addTab(scrollBox, QStringLiteral("Search Options"));
    cxPageControl_Rep->addTab(Memo_Rep_Desc, QStringLiteral("Description"));

    cxGrid2DBTableView1->setColumns({
        {QStringLiteral("COLUMN_ID"), QStringLiteral("Col. Id"), 50, true, {},
            {zx::ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")}},
        {QStringLiteral("COLUMN_NAME"), QStringLiteral("Column Name"), 130},
        {QStringLiteral("COL_DATA_TYPE"), QStringLiteral("Data Type"), 80},
        {QStringLiteral("COLUMN_CAPTION"), QStringLiteral("Caption"), 120},
        GridColumn::checkBoxColumn(QStringLiteral("SEARCH_FIELD"), QStringLiteral("S. Field"), 50),
        {QStringLiteral("SEARCH_ORDER"), QStringLiteral("S. Ord"), 45},
        GridColumn::checkBoxColumn(QStringLiteral("SEARCH_ACTIVE"), QStringLiteral("S. Act."), 45),
        {QStringLiteral("CODE_SYMBOL"), QStringLiteral("Operation"), 70},
        {QStringLiteral("OPERAND_1"), QStringLiteral("Operand 1"), 100},
        {QStringLiteral("OPERAND_2"), QStringLiteral("Operand 2"), 100},
        {QStringLiteral("DATE_UPD"), QStringLiteral("Date Upd."), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_UPD"), QStringLiteral("User Upd."), 90},
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Dt. Created"), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 90},
    });
    cxPageControl_Rep->addTab(
        buildDetailTab(Detail::Columns, cxGrid2DBTableView1, v_rpt_rep_col, QStringLiteral("Col")),
        QStringLiteral("Report Columns"));

    auto* baseSql = new QTabWidget(this);
    auto* textPage = new QWidget(this);
    auto* textLayout = new QVBoxLayout(textPage);
    auto* lockRow = new QHBoxLayout;
    lockRow->addWidget(new QLabel(QStringLiteral("Report Base SQL"), textPage));
    lockRow->addStretch();
    CheckBox_SQL_Lock->setObjectName(QStringLiteral("CheckBox_SQL_Lock"));
    lockRow->addWidget(CheckBox_SQL_Lock);
    textLayout->addLayout(lockRow);
    textLayout->addWidget(Memo_Base_SQL, 1);
    baseSql->addTab(textPage, QStringLiteral("Base SQL Text"));
    cxGrid3DBTableView1->setColumns({
        {QStringLiteral("PARAM_NAME"), QStringLiteral("Param. Name"), 120, true, {},
            {zx::ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")}},
        {QStringLiteral("PARAM_DATA_TYPE"), QStringLiteral("Data Type"), 80},
        {QStringLiteral("PARAM_DISPLAY_TYPE"), QStringLiteral("Display Type"), 80},
        {QStringLiteral("PARAM_CAPTION"), QStringLiteral("Param. Caption"), 120},
        GridColumn::checkBoxColumn(QStringLiteral("TIME_END"), QStringLiteral("Time End"), 60),
        {QStringLiteral("DATE_UPD"), QStringLiteral("Date Upd."), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_UPD"), QStringLiteral("User Upd."), 90},
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Dt. Created"), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 90},
    });
    baseSql->addTab(buildDetailTab(Detail::Parameters, cxGrid3DBTableView1, v_rpt_rep_prm, QStringLiteral("Prm")),
        QStringLiteral("Base SQL Parameters"));
    cxPageControl_Rep->addTab(baseSql, QStringLiteral("Base SQL"));

    cxGrid4DBTableView1->setColumns({
        {QStringLiteral("PRIV_ROLE"), QStringLiteral("Zantorix Role"), 150, true, {},
            {zx::ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")}},
        {QStringLiteral("ROLE_DESC"), QStringLiteral("Zantorix Role Description"), 150},
        {QStringLiteral("PRIVILEGE_NAME"), QStringLiteral("Privilege"), 80},
        {QStringLiteral("DATE_UPD"), QStringLiteral("Date Upd."), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_UPD"), QStringLiteral("User Upd."), 90},
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Dt. Created"), 130, true, GridColumn::dateTimeFormat},
        {QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 90},
    });
    cxPageControl_Rep->addTab(
        buildDetailTab(Detail::Privileges, cxGrid4DBTableView1, v_rpt_rep_prv, QStringLiteral("Prv")),
        QStringLiteral("Privileges"));
    layout->addWidget(cxPageControl_Rep, 1);

    for (QWidget* input : QList<QWidget*> {Edit_Report_Name, DBLookupComboBox_Profile, Memo_Rep_Desc, Memo_Base_SQL})
        InputColors::paint(input, InputColors::cream);
    connect(CheckBox_SQL_Lock, &QCheckBox::clicked, this, &Tfr_REP_CENTER::CheckBox_SQL_LockClick);
    connect(Button_Rep_Run, &QPushButton::clicked, this, &Tfr_REP_CENTER::Button_Rep_RunClick);
    connect(Button_Save, &QPushButton::clicked, this, &Tfr_REP_CENTER::Button_SaveClick);
    connect(Button_Clone, &QPushButton::clicked, this, &Tfr_REP_CENTER::Button_CloneClick);
    return pane;
}

QWidget* Tfr_REP_CENTER::buildDetailTab(
    Detail detail, zx::ui::GridView* grid, zx::db::DataSet* rows, const QString& prefix)
{
    auto* page = new QWidget(this);
    grid->setObjectName(QStringLiteral("cxGrid_") + prefix);
    grid->setGridStyle(zx::shell::DM->Style_Form_Grid);
    grid->setGroupByBoxVisible(false);
    grid->setFooterVisible(true);
    grid->setDataSet(rows);
    auto* buttons = new QVBoxLayout;
    const auto button = [&](const char* action, const char* caption, const std::function<void()>& click) {
        QPushButton* each
            = zx::ui::command_button(QStringLiteral("Button_") + prefix + QLatin1Char('_') + QLatin1String(action),
                QString::fromLatin1(caption), page);
        connect(each, &QPushButton::clicked, this, click);
        buttons->addWidget(each);
    };
    button("Refresh", "Refresh", [this, rows] { refreshDetail(rows); });
    button("Add", "Add", [this, detail] { detailAddClick(detail); });
    button("Open", "Open", [this, detail] { detailOpenClick(detail); });
    button("Del", "Delete", [this, detail] { detailDelClick(detail); });
    buttons->addStretch();
    connect(grid, &zx::ui::GridView::rowDoubleClicked, this, [this, detail] { detailOpenClick(detail); });
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    return page;
}

void Tfr_REP_CENTER::buildToolbar(QWidget* bar)
{
    bbPrintPreview->setObjectName(QStringLiteral("bbPrintPreview"));
    bbPrintPreview->setText(QStringLiteral("Print Preview"));
    bbExport->setObjectName(QStringLiteral("bbExport"));
    bbExport->setText(QStringLiteral("Export To ..."));
    bbExport->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(bbExport);
    menu->setObjectName(QStringLiteral("PopupMenu_Export"));
    const struct
    {
        const char* name;
        const char* caption;
        zx::ui::GridExport::Kind kind;
    } items[] = {
        {"Button_Exp_Excel", "Excel", zx::ui::GridExport::Kind::Excel},
        {"Button_Exp_Text", "Text", zx::ui::GridExport::Kind::Text},
        {"Button_Exp_Html", "HTML", zx::ui::GridExport::Kind::Html},
        {"Button_Exp_Xml", "XML", zx::ui::GridExport::Kind::Xml},
    };
    for (const auto& item : items) {
        QAction* action = menu->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        const int kind = int(item.kind);
        connect(action, &QAction::triggered, this, [this, kind] { exportTo(kind); });
    }
    bbExport->setMenu(menu);
    connect(bbPrintPreview, &QToolButton::clicked, this, &Tfr_REP_CENTER::bbPrintPreviewClick);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bbPrintPreview);
    layout->addWidget(bbExport);
    layout->addStretch();
}

void Tfr_REP_CENTER::status(const QString& text)
{
    StatusBar1->setText(text);
}

void Tfr_REP_CENTER::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void Tfr_REP_CENTER::FormActivate()
{
    if (!m_maximised) {
        m_maximised = true;
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    if (!zx::shell::DM->Zantorix->isConnected())
        return;
    if (!v_rpt_profile->isActive())
        v_rpt_profile->open();
    if (!v_sys_operation_code->isActive()) {
        v_sys_operation_code->open();
        m_operatorSymbols.clear();
        for (int row = 0; row < v_sys_operation_code->recordCount(); ++row)
            m_operatorSymbols.append(v_sys_operation_code->value(row, QStringLiteral("CODE_SYMBOL")).toString());
    }
}

void Tfr_REP_CENTER::CheckBox_SQL_LockClick()
{
    const bool locked = CheckBox_SQL_Lock->isChecked();
    Memo_Base_SQL->setReadOnly(locked);
    InputColors::paint(Memo_Base_SQL, locked ? lightGrey : InputColors::cream);
}

void Tfr_REP_CENTER::Button_AddClick()
{
    if (!m_addWizard)
        return;
    m_addWizard->show();
    m_addWizard->raise();
    m_addWizard->activateWindow();
}

void Tfr_REP_CENTER::Button_SearchClick()
{
    QString criterion;
    if (!Edit1->text().isEmpty())
        criterion = QStringLiteral(" where lower(report_name) like lower(")
            + zx::shell::sql_quoted(QLatin1Char('%') + Edit1->text() + QLatin1Char('%')) + QLatin1Char(')');
    status(QStringLiteral("Searching....."));
    v_rpt_rep_Q->close();
    v_rpt_rep_Q->setSqlText(QStringLiteral("select t.rowid, t.* from v_rpt_rep t ") + criterion
        + QStringLiteral(" order by t.report_name "));
    report_trace(v_rpt_rep_Q->sqlText());
    v_rpt_rep_Q->open();
    status(QString());
}

bool Tfr_REP_CENTER::reportLoaded()
{
    if (!v_rpt_rep->isActive()) {
        report_error(QStringLiteral("No Report selected !"));
        return false;
    }
    if (v_rpt_rep->isEmpty()) {
        report_error(QStringLiteral("No report found !"));
        return false;
    }
    return true;
}

void Tfr_REP_CENTER::setDetailDialogs(Detail detail, zx::shell::RecordDialog* add, zx::shell::RecordDialog* edit)
{
    m_detailDialogs[int(detail)] = {add, edit};
}

void Tfr_REP_CENTER::detailAddClick(Detail detail)
{
    if (!reportLoaded())
        return;
    // Read on the loaded report, so an empty column list of a native report is refused too.
    if (detail == Detail::Columns && v_rpt_rep->fieldValue(QStringLiteral("REP_NATIVE")).toLongLong() == 1) {
        report_error(QStringLiteral("Columns cannot be added in Native Reports !"));
        return;
    }
    if (zx::shell::RecordDialog* dialog = m_detailDialogs[int(detail)].add)
        dialog->exec();
}

void Tfr_REP_CENTER::detailOpenClick(Detail detail)
{
    const zx::ui::GridView* grids[] = {cxGrid2DBTableView1, cxGrid3DBTableView1, cxGrid4DBTableView1};
    zx::shell::RecordDialog* dialog = m_detailDialogs[int(detail)].edit;
    if (!zx::shell::check_grid_selection(grids[int(detail)]) || !dialog)
        return;
    dialog->loadCurrentRow();
    dialog->exec();
}

void Tfr_REP_CENTER::detailDelClick(Detail detail)
{
    const struct
    {
        zx::ui::GridView* grid;
        const char* nativeRefusal;
        const char* procedure;
        const char* keyField;
        const char* deleted;
    } tabs[] = {
        {cxGrid2DBTableView1, "Columns cannot be deleted in Native Reports !", "P_RPT_REP_COL_DEL", "COLUMN_ID",
            "Report Field deleted !"},
        {cxGrid3DBTableView1, "Parameters cannot be deleted in Native Reports !", "P_RPT_REP_PRM_DEL", "PARAM_ID",
            "Report Parameter deleted !"},
        {cxGrid4DBTableView1, nullptr, "P_RPT_REP_PRV_DEL", "REP_PRIV_ID", "Report Privilege deleted !"},
    };
    const auto& tab = tabs[int(detail)];
    if (!zx::shell::check_grid_selection(tab.grid))
        return;
    zx::db::DataSet* rows = tab.grid->dataSet();
    if (tab.nativeRefusal && rows->fieldValue(QStringLiteral("REP_NATIVE")).toLongLong() == 1) {
        report_error(QString::fromLatin1(tab.nativeRefusal));
        return;
    }
    const QString question = detail == Detail::Columns
        ? QStringLiteral("Delete Report Field ") + rows->fieldText(QStringLiteral("COLUMN_NAME")) + QStringLiteral(" ?")
        : detail == Detail::Parameters ? QStringLiteral("Delete Report Parameter ?")
                                       : QStringLiteral("Delete Report Privilege ?");
    zx::shell::ServerCallOptions options;
    options.status = zx::shell::statusBarText(StatusBar1);
    options.successText = QString::fromLatin1(tab.deleted);
    if (zx::shell::confirmed_call(question,
            {QString::fromLatin1(tab.procedure),
                {ServerArg::number(rows->fieldValue(QString::fromLatin1(tab.keyField)))}},
            options))
        rows->refresh();
}

void Tfr_REP_CENTER::refreshDetail(zx::db::DataSet* rows)
{
    if (!reportLoaded())
        return;
    rows->close();
    rows->open();
}

void Tfr_REP_CENTER::Button_Rep_OpenClick()
{
    if (!zx::shell::check_grid_selection(cxGrid1))
        return;
    const QVariant reportId = v_rpt_rep_Q->fieldValue(QStringLiteral("REPORT_ID"));
    v_rpt_rep_access->close();
    v_rpt_rep_access->setVariable(QStringLiteral("REPORT_ID"), reportId);
    v_rpt_rep_access->open();
    if (v_rpt_rep_access->fieldValue(QStringLiteral("REPORT_ACCESS")).toLongLong() != 1) {
        report_error(QStringLiteral("No Read Permission on this report !"));
        return;
    }

    // The layout and print setup go through the two temporary files: a place where they cannot be
    // written stops Load before anything of the loaded report changes.
    for (const QString& path :
        {report_temp_path(QStringLiteral("Memo_Cfg_Comp.tmp")), report_temp_path(QStringLiteral("Memo_Cfg_Rep.tmp"))}) {
        QFile probe(path);
        if (!probe.open(QIODevice::Append)) {
            report_error(QStringLiteral("Cannot write the temporary file ") + path + QStringLiteral(" !"));
            return;
        }
    }

    clear_result(*Grid_REP, *V_DATASET);
    V_DATASET->setSql({});

    v_rpt_rep_prv->close();
    v_rpt_rep_prm->close();
    v_rpt_rep_col->close();
    v_rpt_rep->close();
    v_rpt_rep->setVariable(QStringLiteral("REPORT_ID"), reportId);
    v_rpt_rep->open();
    if (v_rpt_rep->isEmpty()) {
        report_error(QStringLiteral("No report found !"));
        return;
    }
    for (zx::db::DataSet* each : {v_rpt_rep_prv, v_rpt_rep_prm, v_rpt_rep_col}) {
        if (!each->isActive())
            each->open();
    }
    if (v_rpt_rep_col->isEmpty())
        report_error(QStringLiteral("No report fields found, continue !"));

    const int rememberedTab = cxPageControl_Rep->currentIndex();
    cxPageControl_Rep->setCurrentIndex(0);
    ReportPanels::freePanels(FlowPanel_PRM);
    ReportPanels::freePanels(FlowPanel_Search);
    status(QStringLiteral("Loading Report fields..."));

    Edit_Report_Name->setText(v_rpt_rep->fieldText(QStringLiteral("REPORT_NAME")));
    DBLookupComboBox_Profile->setKeyValue(v_rpt_rep->fieldValue(QStringLiteral("PROFILE_ID")));
    Memo_Rep_Desc->clear();
    if (!v_rpt_rep->fieldValue(QStringLiteral("REPORT_DESC")).isNull())
        Memo_Rep_Desc->setPlainText(v_rpt_rep->fieldText(QStringLiteral("REPORT_DESC")));
    Memo_Base_SQL->setPlainText(v_rpt_rep->fieldText(QStringLiteral("REPORT_BASE_SQL")));
    CheckBox_SQL_Lock->setChecked(true);
    CheckBox_SQL_LockClick();

    const bool native = v_rpt_rep->fieldValue(QStringLiteral("REP_NATIVE")).toLongLong() == 1;
    Edit_Report_Name->setReadOnly(native);
    DBLookupComboBox_Profile->setReadOnly(native);
    Memo_Rep_Desc->setReadOnly(native);
    for (QWidget* input : QList<QWidget*> {Edit_Report_Name, DBLookupComboBox_Profile, Memo_Rep_Desc})
        InputColors::paint(input, native ? pink : InputColors::cream);
    CheckBox_SQL_Lock->setEnabled(!native);

    V_DATASET->setSqlText(Memo_Base_SQL->toPlainText());

    // Fields and grid columns, in COLUMN_ID order.
    zx::ui::GridColumns columns;
    for (int row = 0; row < v_rpt_rep_col->recordCount(); ++row) {
        const QString name = v_rpt_rep_col->value(row, QStringLiteral("COLUMN_NAME")).toString();
        const QString typeName = v_rpt_rep_col->value(row, QStringLiteral("COL_DATA_TYPE")).toString();
        const std::optional<ReportType> type = report_type(typeName);
        if (!type) {
            report_error(QStringLiteral("Unsupported field type ") + typeName + QStringLiteral(" for Field ") + name
                + QStringLiteral(" in loading of dataset columns !"));
            continue;
        }
        // Texts arrive as texts: only numbers and dates are declared, to be converted where the
        // server gives them otherwise (a date computed as text), so no text is copied twice.
        if (field_type(*type) != zx::db::FieldType::Text)
            V_DATASET->addField(name, field_type(*type));
        columns.append(result_column(
            name, v_rpt_rep_col->value(row, QStringLiteral("COLUMN_CAPTION")).toString(), *type, columns.isEmpty()));
    }
    Grid_REP->setColumns(columns);
    v_rpt_rep_col->first();

    status(QStringLiteral("Loading Report configuration..."));
    REPORT_LOAD_CONFIG();

    status(QStringLiteral("Loading Report search options..."));
    if (!buildParamPanels()) {
        status(QString());
        return;
    }
    v_rpt_rep_prm->first();
    buildSearchPanels();
    v_rpt_rep_col_SF->first();
    cxPageControl_Rep->setCurrentIndex(rememberedTab);
    status(QString());
}

void Tfr_REP_CENTER::REPORT_LOAD_CONFIG()
{
    report_trace(
        QStringLiteral("Loading configuration for report: ") + v_rpt_rep->fieldText(QStringLiteral("REPORT_NAME")));
    const QString layout = v_rpt_rep->fieldText(QStringLiteral("REPORT_COMPONENT"));
    const QString printSetup = v_rpt_rep->fieldText(QStringLiteral("REPORT_LINK"));
    write_temp_file(QStringLiteral("Memo_Cfg_Comp.tmp"), layout);
    restore_report_layout(*Grid_REP, read_temp_file(QStringLiteral("Memo_Cfg_Comp.tmp")), windowName);
    write_temp_file(QStringLiteral("Memo_Cfg_Rep.tmp"), printSetup);
    zx::ui::GridPrintSetup defaults;
    defaults.title = v_rpt_rep->fieldText(QStringLiteral("REPORT_NAME"));
    Grid_Report_Link = print_setup_from_text(read_temp_file(QStringLiteral("Memo_Cfg_Rep.tmp")), windowName, defaults);
    Memo_Cfg_Comp->setPlainText(layout);
    Memo_Cfg_Rep->setPlainText(printSetup);
}

bool Tfr_REP_CENTER::buildParamPanels()
{
    for (int row = 0; row < v_rpt_rep_prm->recordCount(); ++row) {
        ParamRow param;
        param.name = v_rpt_rep_prm->value(row, QStringLiteral("PARAM_NAME")).toString();
        param.dataType = v_rpt_rep_prm->value(row, QStringLiteral("PARAM_DATA_TYPE")).toString();
        param.displayType = v_rpt_rep_prm->value(row, QStringLiteral("PARAM_DISPLAY_TYPE")).toString();
        param.caption = v_rpt_rep_prm->value(row, QStringLiteral("PARAM_CAPTION")).toString();
        param.timeEnd = v_rpt_rep_prm->value(row, QStringLiteral("TIME_END")).toLongLong() == 1;
        report_trace(QStringLiteral("Parameter Name: ") + param.name + QStringLiteral(", Parameter Data Name: ")
            + param.dataType + QStringLiteral(", Parameter Display Type: ") + param.displayType);
        if (!is_param_data_type(param.dataType)) {
            report_error(
                QStringLiteral("Unsupported Base SQL Parameter Data Type ") + param.dataType + QStringLiteral(" !"));
            return false;
        }
        if (!is_param_display_type(param.displayType)) {
            report_error(QStringLiteral("Unsupported Base SQL Parameter Display Type ") + param.displayType
                + QStringLiteral(" !"));
            return false;
        }
        V_DATASET->declareVariable(param.name, field_type(*report_type(param.dataType)));
        ReportPanels::buildParamPanel(FlowPanel_PRM, param);
    }
    return true;
}

void Tfr_REP_CENTER::buildSearchPanels()
{
    v_rpt_rep_col_SF->close();
    v_rpt_rep_col_SF->setVariable(QStringLiteral("REPORT_ID"), v_rpt_rep->fieldValue(QStringLiteral("REPORT_ID")));
    v_rpt_rep_col_SF->open();
    for (int row = 0; row < v_rpt_rep_col_SF->recordCount(); ++row) {
        SearchRow search;
        search.columnId = v_rpt_rep_col_SF->value(row, QStringLiteral("COLUMN_ID")).toLongLong();
        search.name = v_rpt_rep_col_SF->value(row, QStringLiteral("COLUMN_NAME")).toString();
        search.dataType = v_rpt_rep_col_SF->value(row, QStringLiteral("COL_DATA_TYPE")).toString();
        search.caption = v_rpt_rep_col_SF->value(row, QStringLiteral("COLUMN_CAPTION")).toString();
        search.symbol = v_rpt_rep_col_SF->value(row, QStringLiteral("CODE_SYMBOL")).toString();
        search.operand1 = v_rpt_rep_col_SF->value(row, QStringLiteral("OPERAND_1")).toString();
        search.operand2 = v_rpt_rep_col_SF->value(row, QStringLiteral("OPERAND_2")).toString();
        search.active = v_rpt_rep_col_SF->value(row, QStringLiteral("SEARCH_ACTIVE")).toLongLong() == 1;
        report_trace(QStringLiteral("Report Column: ") + QString::number(search.columnId)
            + QStringLiteral(", Field Name: ") + search.name + QStringLiteral(", Field Type: ") + search.dataType);
        if (!report_type(search.dataType)) {
            report_error(QStringLiteral("Unsupported field type ") + search.dataType + QStringLiteral(" for Field ")
                + search.name + QStringLiteral(" in loading of search columns !"));
            continue;
        }
        QWidget* panel = ReportPanels::buildSearchPanel(FlowPanel_Search, search, m_operatorSymbols);
        auto* box = panel->findChild<QComboBox*>(ReportPanels::combo + QString::number(search.columnId));
        auto* active = panel->findChild<QCheckBox*>(ReportPanels::activeBox + QString::number(search.columnId));
        connect(box, &QComboBox::currentTextChanged, this, [this, box] { SEARCH_OPERATOR_CHANGE(box); });
        connect(active, &QCheckBox::clicked, this, [this, active] { SEARCH_ACTIVE_CLICK(active); });
    }
}

std::optional<QPair<QString, QString>> Tfr_REP_CENTER::searchColumn(qint64 columnId, const QString& where)
{
    const QVariantList found = v_rpt_rep_col->lookup(
        {QStringLiteral("COLUMN_ID")}, {columnId}, {QStringLiteral("COL_DATA_TYPE"), QStringLiteral("COLUMN_NAME")});
    if (found.isEmpty()) {
        report_error(QStringLiteral("Record not found for Column Id ") + QString::number(columnId));
        return std::nullopt;
    }
    const QString type = found.value(0).toString();
    const QString name = found.value(1).toString();
    report_trace(QStringLiteral("Field Name: ") + name + QStringLiteral(", Field Type: ") + type);
    if (!report_type(type)) {
        report_error(QStringLiteral("Unsupported field type ") + type + QStringLiteral(" for Field ") + name + where);
        return std::nullopt;
    }
    return QPair<QString, QString> {type, name};
}

void Tfr_REP_CENTER::SEARCH_OPERATOR_CHANGE(QComboBox* sender)
{
    const qint64 columnId = sender->property("Tag").toLongLong();
    report_trace(QStringLiteral("Report Column: ") + QString::number(columnId));
    const auto column = searchColumn(columnId, QStringLiteral(" in change of search operator !"));
    if (!column)
        return;
    ReportPanels::showOperandsFor(this, columnId, column->first == QLatin1String("ftDateTime"), sender->currentText());
}

void Tfr_REP_CENTER::SEARCH_ACTIVE_CLICK(QCheckBox* sender)
{
    const qint64 columnId = sender->property("Tag").toLongLong();
    report_trace(QStringLiteral("Report Column: ") + QString::number(columnId));
    const auto column = searchColumn(columnId, QStringLiteral(" in change of search item active status !"));
    if (!column)
        return;
    ReportPanels::setPanelEditable(this, columnId, column->first == QLatin1String("ftDateTime"), sender->isChecked());
}

void Tfr_REP_CENTER::Button_Rep_RunClick()
{
    if (!reportLoaded())
        return;
    status(QStringLiteral("Loading Report search options..."));
    const auto stop = [this](const QString& message, QWidget* focus) {
        if (!message.isEmpty())
            report_error(message);
        if (focus) {
            cxPageControl_Rep->setCurrentIndex(0);
            focus->setFocus();
        }
        status(QString());
    };

    // Parameters, in PARAM_ID order.
    QList<QPair<QString, QString>> values;
    for (QWidget* panel : FlowPanel_PRM->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = panel->objectName().mid(ReportPanels::paramPanel.size());
        report_trace(QStringLiteral("Parameter Name :") + name);
        const QVariantList types = v_rpt_rep_prm->lookup({QStringLiteral("PARAM_NAME")}, {name},
            {QStringLiteral("PARAM_DATA_TYPE"), QStringLiteral("PARAM_DISPLAY_TYPE")});
        if (types.isEmpty())
            return stop(QStringLiteral("Base SQL paramter not found for parameter Name ") + name + QStringLiteral(" !"),
                nullptr);
        const QString dataType = types.value(0).toString();
        const QString displayType = types.value(1).toString();
        report_trace(QStringLiteral("PRM_Data_Type: ") + dataType + QStringLiteral(", PRM_Dsp_Type: ") + displayType);
        if (!is_param_data_type(dataType))
            return stop(
                QStringLiteral("Unsupported Base SQL Parameter Data Type ") + dataType + QStringLiteral(" !"), nullptr);
        if (!is_param_display_type(displayType))
            return stop(
                QStringLiteral("Unsupported Base SQL Parameter Display Type ") + displayType + QStringLiteral(" !"),
                nullptr);
        const bool dateTime = displayType == QLatin1String("ftDateTime");
        const QString editorName = (dateTime ? ReportPanels::paramDate : ReportPanels::paramEdit) + name;
        auto* editor = qobject_cast<QLineEdit*>(ReportPanels::requireControl(this, editorName));
        if (!editor)
            return stop(QString(), nullptr);
        if (editor->text().trimmed().isEmpty())
            return stop(QStringLiteral("Base SQL parameter ") + name + QStringLiteral(" not completed !"), editor);
        QString value = editor->text();
        if (dateTime) {
            auto* time = qobject_cast<zx::ui::TimeSpinEdit*>(
                ReportPanels::requireControl(this, ReportPanels::paramTime + name));
            if (!time)
                return stop(QString(), nullptr);
            value += QLatin1Char(' ') + time->timeText();
        }
        values.append({name, value});
    }

    // Search conditions, in SEARCH_ORDER, COLUMN_ID order.
    QString where;
    for (QWidget* panel : FlowPanel_Search->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const qint64 columnId = panel->property("Tag").toLongLong();
        const QString key = QString::number(columnId);
        report_trace(QStringLiteral("Report Column: ") + key);
        auto* active = qobject_cast<QCheckBox*>(ReportPanels::requireControl(this, ReportPanels::activeBox + key));
        if (!active || !active->isChecked())
            continue;
        const auto column = searchColumn(columnId, QStringLiteral(" in SQL processing of search columns !"));
        if (!column)
            continue;
        const ReportType type = *report_type(column->first);
        auto* box = qobject_cast<QComboBox*>(ReportPanels::requireControl(this, ReportPanels::combo + key));
        if (!box)
            continue;
        const bool dateTime = type == ReportType::DateTime;
        const QStringList names = dateTime
            ? QStringList {ReportPanels::date1, ReportPanels::time1, ReportPanels::date2, ReportPanels::time2}
            : QStringList {ReportPanels::edit1, ReportPanels::edit2};
        QList<QWidget*> editors;
        for (const QString& name : names)
            editors.append(ReportPanels::control(this, name + key));
        if (!box->currentText().isEmpty() && editors.contains(nullptr)) {
            // The column's type changed after Load: this panel lacks a control of the new type.
            ReportPanels::requireControl(this, names.at(editors.indexOf(nullptr)) + key);
            continue;
        }
        SearchOperands operands;
        if (dateTime) {
            operands.date1 = qobject_cast<QLineEdit*>(editors[0])->text();
            operands.time1 = qobject_cast<zx::ui::TimeSpinEdit*>(editors[1])->timeText();
            operands.date2 = qobject_cast<QLineEdit*>(editors[2])->text();
            operands.time2 = qobject_cast<zx::ui::TimeSpinEdit*>(editors[3])->timeText();
        } else if (!editors.contains(nullptr)) {
            operands.operand1 = qobject_cast<QLineEdit*>(editors[0])->text();
            operands.operand2 = qobject_cast<QLineEdit*>(editors[1])->text();
        }
        const SearchCondition condition = build_condition(column->second, type, box->currentText(), operands);
        if (!condition.ok()) {
            QWidget* focus = box;
            if (condition.focus == SearchCondition::Focus::First)
                focus = editors.value(0);
            else if (condition.focus == SearchCondition::Focus::Second)
                focus = editors.value(dateTime ? 2 : 1);
            return stop(condition.error, focus);
        }
        if (zx::shell::debug_mode && is_list(box->currentText()) && !dateTime) {
            QStringList pieces;
            BUILD_IN_LIST(type, operands.operand1, &pieces);
            for (const QString& piece : pieces)
                report_trace(QStringLiteral("[NOT] IN Field Value: ") + piece);
        }
        where += (where.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) + condition.condition;
    }

    V_DATASET->close();
    V_DATASET->setSql({QStringLiteral(" select * from "), QStringLiteral("( "), Memo_Base_SQL->toPlainText(),
        QStringLiteral(" )"), where});
    for (const auto& [name, value] : values)
        V_DATASET->setVariable(name, value);
    if (zx::shell::debug_mode) {
        for (int i = 0; i < V_DATASET->variableCount(); ++i)
            report_trace(V_DATASET->variableName(i) + QStringLiteral(": ")
                + V_DATASET->variable(V_DATASET->variableName(i)).toString());
        report_trace(V_DATASET->sqlText());
    }
    status(QStringLiteral("Searching, please wait..."));
    V_DATASET->open();
    status(QString());
}

bool Tfr_REP_CENTER::captureTexts()
{
    Grid_Report_Link.title = Edit_Report_Name->text();
    const std::optional<ReportTexts> texts = capture_report_texts(*Grid_REP, Grid_Report_Link, windowName);
    if (!texts)
        return false;
    Memo_Cfg_Comp->setPlainText(texts->layout);
    Memo_Cfg_Rep->setPlainText(texts->printSetup);
    return true;
}

QList<ServerCall> Tfr_REP_CENTER::columnCalls(bool clone, const QVariant& newId)
{
    QList<ServerCall> calls;
    for (int row = 0; row < v_rpt_rep_col->recordCount(); ++row) {
        v_rpt_rep_col->setCurrentRow(row);
        const zx::db::DataSet* stored = v_rpt_rep_col;
        const QString key = stored->fieldText(QStringLiteral("COLUMN_ID"));
        const QString typeName = stored->fieldText(QStringLiteral("COL_DATA_TYPE"));
        // Stored values: without a panel, Clone keeps the column's stored defaults.
        ServerArg op = ServerArg::number(stored->fieldValue(QStringLiteral("OPR_CODE_ID")));
        ServerArg operand1 = storedText(stored, QStringLiteral("OPERAND_1"));
        ServerArg operand2 = storedText(stored, QStringLiteral("OPERAND_2"));
        ServerArg active = ServerArg::flag(stored->fieldValue(QStringLiteral("SEARCH_ACTIVE")).toLongLong() == 1);
        bool hasPanel
            = FlowPanel_Search->findChild<QWidget*>(ReportPanels::searchPanel + key, Qt::FindDirectChildrenOnly);
        report_trace(QStringLiteral("Report Column: ") + key);
        if (hasPanel) {
            const bool dateTime = typeName == QLatin1String("ftDateTime");
            const QStringList names = dateTime
                ? QStringList {ReportPanels::combo, ReportPanels::date1, ReportPanels::time1, ReportPanels::date2,
                    ReportPanels::time2, ReportPanels::activeBox}
                : QStringList {ReportPanels::combo, ReportPanels::edit1, ReportPanels::edit2, ReportPanels::activeBox};
            QList<QWidget*> controls;
            for (const QString& name : names) {
                QWidget* control = ReportPanels::requireControl(this, name + key);
                if (!control) {
                    hasPanel = false;
                    break;
                }
                controls.append(control);
            }
            if (hasPanel) {
                const QString symbol = qobject_cast<QComboBox*>(controls.first())->currentText();
                const QVariantList code = symbol.isEmpty()
                    ? QVariantList {}
                    : v_sys_operation_code->lookup(
                        {QStringLiteral("CODE_SYMBOL")}, {symbol}, {QStringLiteral("CODE_ID")});
                op = ServerArg::number(code.value(0));
                if (dateTime) {
                    const auto dateTimeArg = [](QWidget* date, QWidget* time) {
                        const QString day = qobject_cast<QLineEdit*>(date)->text();
                        return day.trimmed().isEmpty() ? ServerArg::null()
                                                       : ServerArg::text(day + QLatin1Char(' ')
                                                           + qobject_cast<zx::ui::TimeSpinEdit*>(time)->timeText());
                    };
                    operand1 = dateTimeArg(controls[1], controls[2]);
                    operand2 = dateTimeArg(controls[3], controls[4]);
                } else {
                    operand1 = textOrNull(qobject_cast<QLineEdit*>(controls[1])->text());
                    operand2 = textOrNull(qobject_cast<QLineEdit*>(controls[2])->text());
                }
                active = ServerArg::flag(qobject_cast<QCheckBox*>(controls.last())->isChecked());
            }
        }
        if (!clone && !hasPanel)
            continue;
        QList<ServerArg> args {ServerArg::text(stored->fieldText(QStringLiteral("COLUMN_NAME"))),
            ServerArg::text(typeName), ServerArg::text(stored->fieldText(QStringLiteral("COLUMN_CAPTION"))),
            ServerArg::flag(stored->fieldValue(QStringLiteral("SEARCH_FIELD")).toLongLong() == 1),
            ServerArg::number(stored->fieldValue(QStringLiteral("SEARCH_ORDER"))), active, op, operand1, operand2};
        if (clone)
            calls.append({QStringLiteral("P_RPT_REP_COL_INS"), QList<ServerArg> {ServerArg::number(newId)} + args});
        else
            calls.append({QStringLiteral("P_RPT_REP_COL_UPD"),
                QList<ServerArg> {ServerArg::number(stored->fieldValue(QStringLiteral("COLUMN_ID")))} + args});
    }
    v_rpt_rep_col->first();
    return calls;
}

namespace {

/// The checks Save and Clone share; false after showing the failing one's message.
bool definitionComplete(Tfr_REP_CENTER& window)
{
    if (window.Edit_Report_Name->text().isEmpty()) {
        report_error(QStringLiteral("Enter Report Name !"));
        window.Edit_Report_Name->setFocus();
        return false;
    }
    if (!window.DBLookupComboBox_Profile->hasValue()) {
        report_error(QStringLiteral("Enter Report Profile !"));
        window.DBLookupComboBox_Profile->setFocus();
        return false;
    }
    return true;
}

} // namespace

bool Tfr_REP_CENTER::runTransaction(const QList<ServerCall>& calls, const QString& successText)
{
    zx::shell::ServerCallOptions options;
    options.commit = zx::shell::CommitVariant::RollbackOrCommit;
    options.status = zx::shell::statusBarText(StatusBar1);
    options.successText = successText;
    return zx::shell::run_server_procedures(calls, options);
}

void Tfr_REP_CENTER::Button_SaveClick()
{
    if (!reportLoaded() || !definitionComplete(*this) || !captureTexts())
        return;
    QList<ServerCall> calls {{QStringLiteral("P_RPT_REP_UPD"),
        {ServerArg::number(v_rpt_rep->fieldValue(QStringLiteral("REPORT_ID"))),
            ServerArg::number(DBLookupComboBox_Profile->keyValue()), ServerArg::text(Edit_Report_Name->text()),
            ServerArg::text(Memo_Rep_Desc->toPlainText()), ServerArg::text(Memo_Base_SQL->toPlainText()),
            ServerArg::text(Memo_Cfg_Comp->toPlainText()), ServerArg::text(Memo_Cfg_Rep->toPlainText())}}};
    calls += columnCalls(false, {});
    if (runTransaction(calls, QStringLiteral("Report saved !")) && v_rpt_rep_Q->isActive()
        && v_rpt_rep_Q->currentRow() >= 0)
        v_rpt_rep_Q->refreshRecord();
}

void Tfr_REP_CENTER::Button_CloneClick()
{
    if (!reportLoaded() || !definitionComplete(*this) || !captureTexts())
        return;
    const ServerCall insert {QStringLiteral("P_RPT_REP_INS"),
        {ServerArg::number(DBLookupComboBox_Profile->keyValue()), ServerArg::text(Edit_Report_Name->text()),
            ServerArg::text(Memo_Rep_Desc->toPlainText()), ServerArg::text(Memo_Base_SQL->toPlainText()),
            ServerArg::text(Memo_Cfg_Comp->toPlainText()), ServerArg::text(Memo_Cfg_Rep->toPlainText())}};
    const auto parts = [this](const QVariant& newId) {
        QList<ServerCall> calls;
        for (int row = 0; row < v_rpt_rep_prm->recordCount(); ++row) {
            const auto text = [&](const char* field) {
                return ServerArg::text(v_rpt_rep_prm->value(row, QString::fromLatin1(field)).toString());
            };
            calls.append({QStringLiteral("P_RPT_REP_PRM_INS"),
                {ServerArg::number(newId), text("PARAM_NAME"), text("PARAM_DATA_TYPE"), text("PARAM_DISPLAY_TYPE"),
                    text("PARAM_CAPTION"),
                    ServerArg::flag(v_rpt_rep_prm->value(row, QStringLiteral("TIME_END")).toLongLong() == 1)}});
        }
        v_rpt_rep_prm->first();
        return calls + columnCalls(true, newId);
    };
    if (insert_report(insert, *P_RPT_REP_CURRVAL, parts, StatusBar1, QStringLiteral("New Report Id: "),
            QStringLiteral("New Report saved !"))
        && v_rpt_rep_Q->isActive())
        v_rpt_rep_Q->refresh();
}

void Tfr_REP_CENTER::Button_DelClick()
{
    if (!v_rpt_rep_Q->isActive()) {
        report_error(QStringLiteral("Reports not opened !"));
        return;
    }
    if (v_rpt_rep_Q->isEmpty()) {
        report_error(QStringLiteral("No report[s] found !"));
        return;
    }
    if (cxGrid1->focusedRow() < 0) {
        report_error(QStringLiteral("Select a report !"));
        return;
    }
    const QVariant reportId = v_rpt_rep_Q->fieldValue(QStringLiteral("REPORT_ID"));
    zx::shell::ServerCallOptions options;
    options.status = zx::shell::statusBarText(StatusBar1);
    options.successText = QStringLiteral("Report deleted !");
    if (!zx::shell::confirmed_call(QStringLiteral("Delete selected Report ?"),
            {QStringLiteral("P_RPT_REP_DEL"), {ServerArg::number(reportId)}}, options))
        return;
    // The deleted report is no longer loaded: Save and Run then say "No Report selected !".
    if (v_rpt_rep->isActive() && v_rpt_rep->fieldValue(QStringLiteral("REPORT_ID")) == reportId) {
        v_rpt_rep->close();
        V_DATASET->close();
    }
    v_rpt_rep_Q->refresh();
}

void Tfr_REP_CENTER::bbPrintPreviewClick()
{
    zx::ui::GridPrint::preview(*Grid_REP, Grid_Report_Link, this);
}

void Tfr_REP_CENTER::exportTo(int kind)
{
    const auto which = zx::ui::GridExport::Kind(kind);
    static const QStringList titles {QStringLiteral("Save as Excel"), QStringLiteral("Save as Text"),
        QStringLiteral("Save as Html"), QStringLiteral("Save as XML")};
    zx::ui::GridExport::exportWithDialog(*Grid_REP, which, titles.at(kind), true, this);
}

} // namespace zx::reporting
