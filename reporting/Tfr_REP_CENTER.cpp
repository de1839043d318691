#include "Tfr_REP_CENTER.h"

#include "ReportLayoutText.h"
#include "ReportPanels.h"
#include "ReportStore.h"
#include "ReportTypes.h"
#include "ResultGrid.h"
#include "RowIndicator.h"
#include "SearchCondition.h"
#include "platform/db/DataSet.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/EnterKeyFilter.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridPrint.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TimeSpinEdit.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/CheckGridSelection.h"
#include "shell/ConfirmedCall.h"
#include "shell/ConsoleIni.h"
#include "shell/KeptEntry.h"
#include "shell/ListGrid.h"
#include "shell/MsgDlg.h"
#include "shell/RecordDialog.h"
#include "shell/RunServerProcedure.h"
#include "shell/SqlLiterals.h"
#include "shell/TextRoutines.h"
#include "shell/UnitDM.h"

#include <QAbstractItemView>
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
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace zx::reporting {

QPointer<Tfr_REP_CENTER> fr_REP_CENTER;

using zx::shell::ServerArg;
using zx::shell::ServerCall;
using zx::ui::GridColumn;
using zx::ui::InputColors;

namespace {

const QString windowName = QStringLiteral("fr_REP_CENTER");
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

} // namespace

Tfr_REP_CENTER::Tfr_REP_CENTER(QWidget* parent)
    : ActivatedWindow(parent)
    , v_rpt_rep_Q(dataSet(QStringLiteral("v_rpt_rep_Q"),
          {QStringLiteral("select t.rowid, t.* "), QStringLiteral("from v_rpt_rep t"),
              QStringLiteral("order by t.report_name")},
          this))
    , v_rpt_rep_access(dataSet(QStringLiteral("v_rpt_rep_access"),
          {QStringLiteral("select t.rowid, t.* "), QStringLiteral("from v_rpt_rep_access t"),
              QStringLiteral("where t.report_id = :REPORT_ID"), QStringLiteral("order by t.report_name")},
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
    , P_RPT_REP_CURRVAL(dataSet(QStringLiteral("P_RPT_REP_CURRVAL"), {}, this))
    , V_DATASET(dataSet(QStringLiteral("V_DATASET"), {}, this))
    , Edit1(zx::ui::named<QLineEdit>(this, QStringLiteral("Edit1")))
    , Button_Search(zx::ui::named<QPushButton>(this, QStringLiteral("Button_Search"), QStringLiteral("Search")))
    , cxGrid1(zx::ui::named<zx::ui::GridView>(this, QStringLiteral("cxGrid1")))
    , Button_Rep_Open(zx::ui::named<QPushButton>(this, QStringLiteral("Button_Rep_Open"), QStringLiteral("Load")))
    , Button_Del(zx::ui::named<QPushButton>(this, QStringLiteral("Button_Del"), QStringLiteral("Delete")))
    , Button_Add(zx::ui::named<QPushButton>(this, QStringLiteral("Button_Add"), QStringLiteral("Add")))
    , Edit_Report_Name(zx::ui::named<QLineEdit>(this, QStringLiteral("Edit_Report_Name")))
    , DBLookupComboBox_Profile(
          zx::ui::named<zx::ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox_Profile")))
    , Button_Rep_Run(zx::ui::named<QPushButton>(this, QStringLiteral("Button_Rep_Run"), QStringLiteral("Run")))
    , Button_Save(zx::ui::named<QPushButton>(this, QStringLiteral("Button_Save"), QStringLiteral("Save")))
    , Button_Clone(zx::ui::named<QPushButton>(this, QStringLiteral("Button_Clone"), QStringLiteral("Clone")))
    , cxPageControl_Rep(zx::ui::named<QTabWidget>(this, QStringLiteral("cxPageControl_Rep")))
    , FlowPanel_PRM(new QWidget(this))
    , FlowPanel_Search(new QWidget(this))
    , Memo_Rep_Desc(zx::ui::named<QPlainTextEdit>(this, QStringLiteral("Memo_Rep_Desc")))
    , CheckBox_SQL_Lock(
          zx::ui::named<QCheckBox>(this, QStringLiteral("CheckBox_SQL_Lock"), QStringLiteral("Base SQL Lock")))
    , Memo_Base_SQL(zx::ui::named<QPlainTextEdit>(this, QStringLiteral("Memo_Base_SQL")))
    , cxGrid2DBTableView1(new zx::ui::GridView(this))
    , cxGrid3DBTableView1(new zx::ui::GridView(this))
    , cxGrid4DBTableView1(new zx::ui::GridView(this))
    , Grid_REP(new zx::ui::GridView(this))
    , Memo_Cfg_Comp(zx::ui::named<QPlainTextEdit>(this, QStringLiteral("Memo_Cfg_Comp")))
    , Memo_Cfg_Rep(zx::ui::named<QPlainTextEdit>(this, QStringLiteral("Memo_Cfg_Rep")))
    , bbPrintPreview(zx::ui::named<QToolButton>(this, QStringLiteral("bbPrintPreview")))
    , bbExport(zx::ui::named<QToolButton>(this, QStringLiteral("bbExport")))
    , StatusBar1(new zx::ui::StatusBar(this))
{
    setObjectName(windowName);
    setWindowTitle(QStringLiteral("Reporting Center"));
    resize(1100, 760);
    v_rpt_rep->declareVariable(QStringLiteral("REPORT_ID"), zx::db::FieldType::Integer);
    v_rpt_rep_col_SF->declareVariable(QStringLiteral("REPORT_ID"), zx::db::FieldType::Integer);
    v_rpt_rep_access->declareVariable(QStringLiteral("REPORT_ID"), zx::db::FieldType::Integer);
    make_currval_call(*P_RPT_REP_CURRVAL);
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
    // A logout closes the loaded report's rows: the next user sees nothing of it.
    connect(zx::shell::DM->Zantorix, &zx::db::Session::connectedChanged, this, [this](bool connected) {
        if (!connected)
            unloadReport();
    });
}

QWidget* Tfr_REP_CENTER::buildLeftPane()
{
    auto* pane = new QWidget(this);
    pane->setMinimumWidth(380);
    auto* layout = new QVBoxLayout(pane);
    auto* caption = new QLabel(QStringLiteral("Reports"), pane);
    Edit1->setMaxLength(128);
    InputColors::paint(Edit1, InputColors::cream);
    auto* search = new QHBoxLayout;
    search->addWidget(Edit1, 1);
    search->addWidget(Button_Search);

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
    if (auto* rows = qobject_cast<QTableView*>(cxGrid1->tableView()))
        RowIndicator::install(rows);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button_Rep_Open);
    buttons->addWidget(Button_Del);
    buttons->addWidget(Button_Add);
    buttons->addStretch();

    layout->addWidget(caption);
    layout->addLayout(search);
    layout->addWidget(cxGrid1, 1);
    layout->addLayout(buttons);

    connect(Button_Search, &QPushButton::clicked, this, &Tfr_REP_CENTER::Button_SearchClick);
    // Enter in the search text searches; Enter on a report of the list loads it, as a double click does.
    zx::ui::EnterKeyFilter::install(
        {Edit1}, [this] { Button_SearchClick(); }, this);
    cxGrid1->onEachBody([this](QAbstractItemView* body) {
        zx::ui::EnterKeyFilter::install(
            {body}, [this] { Button_Rep_OpenClick(); }, this);
    });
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

    Edit_Report_Name->setMaxLength(100);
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

    // Search Options: the parameter panels above the search panels, top to bottom, in a scroll box.
    auto* scrolled = new QWidget(this);
    auto* flows = new QVBoxLayout(scrolled);
    // The panels keep their width and height: the box scrolls to them (Tab scrolls to the one it
    // reaches) instead of cutting them.
    flows->setSizeConstraint(QLayout::SetMinimumSize);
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
        QPushButton* each = zx::ui::named<QPushButton>(page,
            QStringLiteral("Button_") + prefix + QLatin1Char('_') + QLatin1String(action),
            QString::fromLatin1(caption));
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
    bbPrintPreview->setText(QStringLiteral("Print Preview"));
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
    if (!m_maximised) {
        m_maximised = true;
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    ActivatedWindow::showEvent(event);
}

void Tfr_REP_CENTER::FormActivate()
{
    if (!zx::shell::DM->Zantorix->isConnected())
        return;
    zx::shell::open_if_closed(v_rpt_profile);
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
    if (!m_addWizard->isVisible())
        zx::shell::show_kept_entry(m_addWizard);
    zx::ui::show_over(m_addWizard, this);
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
    // The list's current row stays the report shown on the right when the list holds it, so that
    // Delete acts on what the user sees loaded.
    if (v_rpt_rep->isActive() && !v_rpt_rep->isEmpty())
        v_rpt_rep_Q->locate(QStringLiteral("REPORT_ID"), v_rpt_rep->fieldValue(QStringLiteral("REPORT_ID")));
    status(QString());
    if (!v_rpt_rep_Q->isEmpty())
        cxGrid1->tableView()->setFocus();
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
