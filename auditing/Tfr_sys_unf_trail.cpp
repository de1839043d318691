#include "Tfr_sys_unf_trail.h"

#include "FlowLayout.h"
#include "GridCaptionWidths.h"
#include "IssueVocabularySets.h"
#include "NamedDataSet.h"
#include "Tfr_sys_unf_trail_mark.h"
#include "TrailDetailsPage.h"
#include "TrailFilterPanel.h"
#include "TrailTimeWindow.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TimeSpinEdit.h"
#include "shell/CheckGridSelection.h"
#include "shell/ExportGrid.h"
#include "shell/MsgDlg.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/UnitDM.h"
#include "shell/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zx::auditing {

QPointer<Tfr_sys_unf_trail> fr_sys_unf_trail;

namespace {

const QString recordsSelect = QStringLiteral(
    "select rowid, ROWIDTOCHAR(ROWID) as ROW_ID, TIMESTAMP_STS, POLICY_TYPE_CODE, USERNAME, SESSIONID, ACTION_NAME, "
    "OBJECT_OWNER, OBJECT_NAME, OBJECT_TYPE, OS_USER, USERHOST, TERMINAL, IP_ADDRESS, CLIENT_ID, STATEMENTID, ENTRYID, "
    "SYSTEM_PRIVILEGE, OBJ_PRIVILEGE, SYS_PRIVILEGE, GRANTEE, AUDIT_OPTION, ISDBA, MODULE, IDENTIFICATION_TYPE, "
    "BG_JOB_ID, FG_JOB_ID, RETURNCODE, RETURN_MESSAGE, ISSUE_NAME from v_sys_unf_trail ");

ui::GridColumns listColumns()
{
    using ui::GridColumn;
    const ui::GridSummary count {ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")};
    const auto c = [](const char* field, const char* caption, int width = 100) {
        return GridColumn {QString::fromLatin1(field), QString::fromLatin1(caption), width};
    };
    return {
        {QStringLiteral("TIMESTAMP_STS"), QStringLiteral("Audit DateTime"), 125, true, GridColumn::dateTimeFormat,
            count, count},
        c("USERNAME", "Username"),
        c("SESSIONID", "Session ID", 75),
        c("POLICY_TYPE_CODE", "Pol. Type", 65),
        c("ACTION_NAME", "Action Name", 110),
        c("OBJECT_OWNER", "Owner", 80),
        c("OBJECT_NAME", "Object Name", 120),
        c("OBJECT_TYPE", "Object Type", 80),
        c("OS_USER", "OS User", 80),
        c("USERHOST", "User Host"),
        c("TERMINAL", "Terminal", 70),
        c("IP_ADDRESS", "IP Address", 90),
        c("CLIENT_ID", "Client Identifier", 120),
        c("STATEMENTID", "Stmt. Id", 60),
        c("ENTRYID", "Entry Id", 60),
        c("SYSTEM_PRIVILEGE", "System Privilege"),
        c("OBJ_PRIVILEGE", "Obj Privilege"),
        c("SYS_PRIVILEGE", "Sys. Privilege"),
        c("GRANTEE", "Grantee"),
        c("AUDIT_OPTION", "Audit Option"),
        c("ISDBA", "IsDBA", 50),
        c("MODULE", "Module", 110),
        c("IDENTIFICATION_TYPE", "Ident. Type", 80),
        c("BG_JOB_ID", "Bg. Job Id", 70),
        c("FG_JOB_ID", "Fg. Job Id", 70),
        c("RETURNCODE", "Rtn. Code", 65),
        c("RETURN_MESSAGE", "Return Message", 200),
        c("ISSUE_NAME", "Issue", 150),
    };
}

} // namespace

Tfr_sys_unf_trail::Tfr_sys_unf_trail(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , v_sys_unf_trail(named_data_set("v_sys_unf_trail", {}, this))
    , v_aud_trail_cnt_mode(named_data_set("v_aud_trail_cnt_mode", {}, this))
    , v_sys_pol_type(named_data_set("v_sys_pol_type",
          {QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_sys_pol_type t"),
              QStringLiteral("order by policy_type_id")},
          this))
    , v_isdba(named_data_set("v_isdba",
          {QStringLiteral("select 'TRUE' as Is_Dba from dual"), QStringLiteral("union all"),
              QStringLiteral("select 'FALSE' as Is_Dba from dual")},
          this))
    , v_ora_sysdate(named_data_set(
          "v_ora_sysdate", {QStringLiteral("select SYSDATE as Ora_SysDate"), QStringLiteral("from dual")}, this))
    , v_sys_unf_trail_det(named_data_set("v_sys_unf_trail_det",
          {QStringLiteral("select  t.*"), QStringLiteral("from v_sys_unf_trail t"),
              QStringLiteral("where t.rowid = CHARTOROWID(:ROW_ID) ")},
          this))
    , v_sys_unf_its_issue(named_data_set("v_sys_unf_its_issue",
          {QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_its_issue t"),
              QStringLiteral("where issue_name = :ISSUE_NAME"),
              QStringLiteral("-- Bind with field ISSUE_NAME - ITS_ISSUE_UN Unique Key !!!")},
          this))
    , vocabulary(new IssueVocabularySets(this))
    , Panel_Search(ui::named<QGroupBox>(this, QStringLiteral("Panel_Search"), QStringLiteral("Search Options")))
    , Panel_Search_F1(ui::named<QWidget>(Panel_Search, QStringLiteral("Panel_Search_F1")))
    , Panel_Search_F2(ui::named<QWidget>(Panel_Search, QStringLiteral("Panel_Search_F2")))
    , FlowPanel_Search(ui::named<QWidget>(Panel_Search_F1, QStringLiteral("FlowPanel_Search")))
    , FlowPanel_Search_Adv(ui::named<QWidget>(Panel_Search_F2, QStringLiteral("FlowPanel_Search_Adv")))
    , CheckBox_Search_Adv(
          ui::named<QCheckBox>(Panel_Search_F1, QStringLiteral("CheckBox_Search_Adv"), QStringLiteral("Advanced")))
    , Button_RST(ui::named<QPushButton>(FlowPanel_Search, QStringLiteral("Button_RST"), QStringLiteral("Reset")))
    , Button_Reset_Adv(
          ui::named<QPushButton>(FlowPanel_Search_Adv, QStringLiteral("Button_Reset_Adv"), QStringLiteral("Reset")))
    , RadioGroup_Q_Mode(
          ui::named<QGroupBox>(Panel_Search_F1, QStringLiteral("RadioGroup_Q_Mode"), QStringLiteral("Search Mode")))
    , RadioButton_Records(
          ui::named<QRadioButton>(RadioGroup_Q_Mode, QStringLiteral("RadioButton_Records"), QStringLiteral("Records")))
    , RadioButton_Count(
          ui::named<QRadioButton>(RadioGroup_Q_Mode, QStringLiteral("RadioButton_Count"), QStringLiteral("Count")))
    , Panel_Audit_Date(new TrailTimeWindow([this] { return serverSysdate(); }, Panel_Search_F1))
    , Panel_Data(ui::named<QWidget>(this, QStringLiteral("Panel_Data")))
    , cxPageControl_Data(ui::named<QTabWidget>(Panel_Data, QStringLiteral("cxPageControl_Data")))
    , TabSheet_01_Record(ui::named<QWidget>(cxPageControl_Data, QStringLiteral("TabSheet_01_Record")))
    , TabSheet_02_Card(new TrailDetailsPage(v_sys_unf_trail_det, v_sys_unf_its_issue, cxPageControl_Data))
    , cxGrid1DBTableView1(ui::named<ui::GridView>(TabSheet_01_Record, QStringLiteral("cxGrid1DBTableView1")))
    , Button_Issue_Mark_Open(
          ui::named<QPushButton>(TabSheet_01_Record, QStringLiteral("Button_Issue_Mark_Open"), QStringLiteral("Mark")))
    , Button_Export(
          ui::named<QPushButton>(TabSheet_01_Record, QStringLiteral("Button_Export"), QStringLiteral("Export...")))
    , Panel_Count_Mode(
          ui::named<QGroupBox>(Panel_Data, QStringLiteral("Panel_Count_Mode"), QStringLiteral("Trail Count Mode")))
    , Label_Count_Rec(
          ui::named<QLabel>(Panel_Count_Mode, QStringLiteral("Label_Count_Rec"), QStringLiteral("0 records !")))
    , StatusBar1(ui::named<ui::StatusBar>(this, QStringLiteral("StatusBar1")))
    , m_windowSplitter(new QSplitter(Qt::Vertical, this))
    , m_searchSplitter(new QSplitter(Qt::Vertical, Panel_Search))
{
    setObjectName(QStringLiteral("fr_sys_unf_trail"));
    setWindowTitle(QStringLiteral("Unified Audit Trail"));
    TabSheet_02_Card->setObjectName(QStringLiteral("TabSheet_02_Card"));
    declareFields();
    shell::WindowRegistry::addDetailDataSet(vocabulary->v_its_issue);
    buildSearchPanel();
    buildDataPanel();

    m_windowSplitter->addWidget(Panel_Search);
    m_windowSplitter->addWidget(Panel_Data);
    m_windowSplitter->setStretchFactor(0, 0);
    m_windowSplitter->setStretchFactor(1, 1);
    m_windowSplitter->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_windowSplitter, 1);
    layout->addWidget(StatusBar1);
    resize(1200, 780);
    saveSearchHeights();

    followList();
    // The initial state: every filter off, the advanced part hidden, the count in front.
    for (TrailFilterPanel* panel : m_filters)
        panel->reset();
    CheckBox_Search_AdvClick();
    Panel_Count_Mode->raise();
}

Tfr_sys_unf_trail::~Tfr_sys_unf_trail()
{
    // The grids and lookups go before the data sets they show, which were created first.
    delete Panel_Data;
    delete Panel_Search;
}

void Tfr_sys_unf_trail::declareFields()
{
    using db::FieldType;
    // A month of records is a million rows: the first show at once, the rest while the window answers.
    v_sys_unf_trail->setProgressive(true);
    connect(v_sys_unf_trail, &db::DataSet::fetchFinished, this, &Tfr_sys_unf_trail::listFetchFinished);
    v_sys_unf_trail->addField(QStringLiteral("ROW_ID"), FieldType::Text, 18);
    v_sys_unf_trail_det->declareVariable(QStringLiteral("ROW_ID"));
    v_sys_unf_its_issue->declareVariable(QStringLiteral("ISSUE_NAME"));
    for (db::DataSet* dataSet : {v_sys_unf_trail, v_sys_unf_trail_det}) {
        dataSet->addField(QStringLiteral("BG_JOB_ID"), FieldType::Text, 20);
        dataSet->addField(QStringLiteral("FG_JOB_ID"), FieldType::Text, 20);
    }
}

void Tfr_sys_unf_trail::buildSearchPanel()
{
    TrailFilterLookups lookups {
        v_sys_pol_type, v_isdba, vocabulary->v_its_class, vocabulary->v_its_group, vocabulary->v_its_issue};
    auto* basic = new FlowLayout(FlowPanel_Search);
    auto* advanced = new FlowLayout(FlowPanel_Search_Adv);
    for (const TrailFilterSpec& spec : trail_filters()) {
        QWidget* flow = spec.advanced ? FlowPanel_Search_Adv : FlowPanel_Search;
        if (qstrcmp(spec.panel, "Panel_201_System_Priv") == 0) {
            auto* separator = new QFrame(flow);
            separator->setFixedSize(6, 46);
            separator->setStyleSheet(QStringLiteral("background: grey"));
            advanced->addWidget(separator);
        }
        auto* panel = new TrailFilterPanel(spec, lookups, flow);
        (spec.advanced ? advanced : basic)->addWidget(panel);
        m_filters.append(panel);
        for (QWidget* input : panel->findChildren<QWidget*>()) {
            if (qobject_cast<QLineEdit*>(input) || qobject_cast<ui::DBLookupComboBox*>(input))
                input->installEventFilter(this);
        }
    }
    basic->addWidget(Button_RST);
    advanced->addWidget(Button_Reset_Adv);

    auto* scroll = new QScrollArea(Panel_Search_F1);
    scroll->setWidgetResizable(true);
    scroll->setWidget(FlowPanel_Search);
    m_basicScroll = scroll;
    FlowPanel_Search->installEventFilter(this);
    RadioButton_Count->setChecked(true);
    // The mode with the "Advanced" box under it stands beside the time window, not above it: the
    // column is no taller than the two lines of filters, and the grid keeps the room.
    auto* modes = new QVBoxLayout(RadioGroup_Q_Mode);
    modes->addWidget(RadioButton_Records);
    modes->addWidget(RadioButton_Count);
    auto* modeColumn = new QVBoxLayout;
    modeColumn->addWidget(RadioGroup_Q_Mode);
    modeColumn->addWidget(CheckBox_Search_Adv);
    modeColumn->addStretch(1);
    auto* right = new QHBoxLayout;
    right->addLayout(modeColumn);
    right->addWidget(Panel_Audit_Date, 0, Qt::AlignTop);
    auto* f1 = new QHBoxLayout(Panel_Search_F1);
    f1->setContentsMargins(0, 0, 0, 0);
    f1->addWidget(scroll, 1);
    f1->addLayout(right);
    auto* f2 = new QVBoxLayout(Panel_Search_F2);
    f2->setContentsMargins(0, 0, 0, 0);
    f2->addWidget(FlowPanel_Search_Adv);
    m_searchSplitter->addWidget(Panel_Search_F1);
    m_searchSplitter->addWidget(Panel_Search_F2);
    m_searchSplitter->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(Panel_Search);
    layout->addWidget(m_searchSplitter);

    const QList<QWidget*> timeInputs {Panel_Audit_Date->ComboBox_Date_Range, Panel_Audit_Date->JvDatePickerEdit_FR,
        Panel_Audit_Date->JvDatePickerEdit_TO, Panel_Audit_Date->cxTimeEdit_FR, Panel_Audit_Date->cxTimeEdit_TO};
    for (QWidget* input : timeInputs)
        input->installEventFilter(this);
    connect(Panel_Audit_Date->Button_Search, &QPushButton::clicked, this, &Tfr_sys_unf_trail::Button_SearchClick);
    connect(CheckBox_Search_Adv, &QCheckBox::clicked, this, &Tfr_sys_unf_trail::CheckBox_Search_AdvClick);
    connect(Button_RST, &QPushButton::clicked, this, &Tfr_sys_unf_trail::Button_RSTClick);
    connect(Button_Reset_Adv, &QPushButton::clicked, this, &Tfr_sys_unf_trail::Button_Reset_AdvClick);
}

void Tfr_sys_unf_trail::buildDataPanel()
{
    cxGrid1DBTableView1->setGridStyle(shell::DM->Style_Form_Grid);
    cxGrid1DBTableView1->setNavigatorVisible(true);
    cxGrid1DBTableView1->setGroupByBoxVisible(true);
    cxGrid1DBTableView1->setFooterVisible(true);
    cxGrid1DBTableView1->setColumns(widened_to_captions(listColumns(), shell::DM->Style_Form_Grid));
    cxGrid1DBTableView1->setDataSet(v_sys_unf_trail);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Button_Issue_Mark_Open);
    buttons->addWidget(Button_Export);
    buttons->addStretch(1);
    auto* records = new QHBoxLayout(TabSheet_01_Record);
    records->addWidget(cxGrid1DBTableView1, 1);
    records->addLayout(buttons);
    cxPageControl_Data->addTab(TabSheet_01_Record, QStringLiteral("All Records"));
    cxPageControl_Data->addTab(TabSheet_02_Card, QStringLiteral("Record Details"));

    QFont large = Label_Count_Rec->font();
    large.setPointSize(18);
    large.setBold(true);
    Panel_Count_Mode->setFont(large);
    QPalette navyTitle = Panel_Count_Mode->palette();
    navyTitle.setColor(QPalette::WindowText, countColour(0));
    Panel_Count_Mode->setPalette(navyTitle);
    Label_Count_Rec->setFont(large);
    Label_Count_Rec->setAlignment(Qt::AlignCenter);
    Label_Count_Rec->setStyleSheet(QStringLiteral("color: %1").arg(countColour(0).name()));
    auto* count = new QVBoxLayout(Panel_Count_Mode);
    count->addWidget(Label_Count_Rec);
    Panel_Count_Mode->resize(420, 110);
    auto* data = new QVBoxLayout(Panel_Data);
    data->setContentsMargins(0, 0, 0, 0);
    data->addWidget(cxPageControl_Data);
    Panel_Data->installEventFilter(this);

    connect(cxPageControl_Data, &QTabWidget::currentChanged, this, &Tfr_sys_unf_trail::cxPageControl_DataChange);
    connect(
        TabSheet_02_Card->Button_Grid_First, &QPushButton::clicked, this, &Tfr_sys_unf_trail::Button_Grid_FirstClick);
    connect(TabSheet_02_Card->Button_Grid_Prev, &QPushButton::clicked, this, &Tfr_sys_unf_trail::Button_Grid_PrevClick);
    connect(TabSheet_02_Card->Button_Grid_Next, &QPushButton::clicked, this, &Tfr_sys_unf_trail::Button_Grid_NextClick);
    connect(TabSheet_02_Card->Button_Grid_Last, &QPushButton::clicked, this, &Tfr_sys_unf_trail::Button_Grid_LastClick);
    connect(Button_Issue_Mark_Open, &QPushButton::clicked, this, &Tfr_sys_unf_trail::Button_Issue_Mark_OpenClick);
    shell::ExportGridOptions exportOptions;
    exportOptions.configurationItem = true;
    exportOptions.status = shell::statusBarText(StatusBar1);
    shell::install_export_grid(Button_Export, cxGrid1DBTableView1, exportOptions);
}

TrailFilterPanel* Tfr_sys_unf_trail::filter(const QString& panel) const
{
    for (TrailFilterPanel* filter : m_filters) {
        if (filter->objectName() == panel)
            return filter;
    }
    return nullptr;
}

QPushButton* Tfr_sys_unf_trail::Button_Search() const
{
    return Panel_Audit_Date->Button_Search;
}

QString Tfr_sys_unf_trail::countSql(const QString& where)
{
    return QStringLiteral("select Count(*) as TRAIL_CNT  from v_sys_unf_trail ") + where;
}

QString Tfr_sys_unf_trail::recordsSql(const QString& where)
{
    return recordsSelect + where + QStringLiteral(" order by timestamp_sts");
}

QColor Tfr_sys_unf_trail::countColour(qint64 rows)
{
    if (rows <= 50000)
        return QColor(0x00, 0x00, 0x80);
    if (rows <= 100000)
        return QColor(0xFF, 0x45, 0x02);
    return QColor(0xFF, 0x00, 0x00);
}

void Tfr_sys_unf_trail::FormActivate()
{
    for (db::DataSet* lookup : {v_sys_pol_type, v_isdba}) {
        if (!lookup->isActive())
            lookup->open();
    }
    vocabulary->openClosed();
    for (TrailFilterPanel* panel : std::as_const(m_filters))
        panel->restoreIssueMark();
}

void Tfr_sys_unf_trail::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && shell::DM->Zantorix->isConnected())
        FormActivate();
}

void Tfr_sys_unf_trail::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_searchHeightsPending) {
        layout()->activate();
        CheckBox_Search_AdvClick();
    }
    if (shell::DM->Zantorix->isConnected())
        FormActivate();
}

bool Tfr_sys_unf_trail::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Panel_Data && event->type() == QEvent::Resize)
        Panel_DataResize();
    if (watched == FlowPanel_Search && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
        fitBasicFilters();
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Button_SearchClick();
        return true;
    }
    // Delete clears none of this window's lookups.
    return key == Qt::Key_Delete && qobject_cast<ui::DBLookupComboBox*>(watched);
}

void Tfr_sys_unf_trail::Panel_DataResize()
{
    Panel_Count_Mode->move(
        (Panel_Data->width() - Panel_Count_Mode->width()) / 2, (Panel_Data->height() - Panel_Count_Mode->height()) / 2);
}

QDateTime Tfr_sys_unf_trail::serverSysdate()
{
    v_ora_sysdate->close();
    v_ora_sysdate->open();
    return v_ora_sysdate->fieldValue(QStringLiteral("ORA_SYSDATE")).toDateTime();
}

void Tfr_sys_unf_trail::Button_SearchClick()
{
    cxPageControl_Data->setCurrentWidget(TabSheet_01_Record);
    const std::optional<QString> head = Panel_Audit_Date->whereHead();
    if (!head)
        return;
    QString where = *head;
    for (TrailFilterPanel* panel : m_filters) {
        if (panel->spec().advanced && !CheckBox_Search_Adv->isChecked())
            break;
        const TrailFragment fragment = panel->fragment();
        if (!fragment.refusal.isEmpty()) {
            shell::show_error(fragment.refusal);
            if (fragment.valueRefused)
                panel->valueInput()->setFocus();
            return;
        }
        where += fragment.sql;
    }
    StatusBar1->setText(QStringLiteral("Searching....."));
    v_sys_unf_its_issue->close();
    v_sys_unf_trail_det->close();
    v_aud_trail_cnt_mode->close();
    Label_Count_Rec->setText(QStringLiteral("0 records !"));
    Label_Count_Rec->setStyleSheet(QStringLiteral("color: %1").arg(countColour(0).name()));
    v_sys_unf_trail->close();
    sys_unf_trail_where.clear();
    if (RadioButton_Count->isChecked())
        runCount(where);
    else
        runRecords(where);
    if (v_sys_unf_trail->isFetching())
        StatusBar1->setText(QStringLiteral("Fetching records..... Esc stops"));
    else
        StatusBar1->clearText();
}

void Tfr_sys_unf_trail::listFetchFinished()
{
    if (!v_sys_unf_trail->isActive())
        return;
    if (v_sys_unf_trail->fetchStopped())
        StatusBar1->setText(QStringLiteral("Fetch stopped: %1 records kept !").arg(v_sys_unf_trail->recordCount()));
    else
        StatusBar1->clearText();
}

void Tfr_sys_unf_trail::runCount(const QString& where)
{
    Panel_Count_Mode->raise();
    shell::SearchOptions options;
    options.copySqlToClipboard = true;
    shell::run_search(v_aud_trail_cnt_mode, countSql(where), shell::statusBarText(StatusBar1), nullptr, options);
    const qint64 rows = v_aud_trail_cnt_mode->fieldValue(QStringLiteral("TRAIL_CNT")).toLongLong();
    Label_Count_Rec->setText(QString::number(rows) + QStringLiteral(" records !"));
    Label_Count_Rec->setStyleSheet(QStringLiteral("color: %1").arg(countColour(rows).name()));
}

void Tfr_sys_unf_trail::runRecords(const QString& where)
{
    Panel_Count_Mode->lower();
    shell::SearchOptions options;
    options.copySqlToClipboard = true;
    shell::run_search(
        v_sys_unf_trail, recordsSql(where), shell::statusBarText(StatusBar1), cxGrid1DBTableView1, options);
    sys_unf_trail_where = where;
}

void Tfr_sys_unf_trail::saveSearchHeights()
{
    // The basic part holds the mode, the "Advanced" box and the time window; the advanced part
    // two lines of filter panels.
    const int basic = std::max(Panel_Search_F1->minimumSizeHint().height(), basicFiltersHeight());
    const int advanced = 2 * trailFilterPanelHeight + 3 * FlowLayout::defaultSpacing;
    const int frame = Panel_Search->sizeHint().height() - m_searchSplitter->sizeHint().height();
    m_searchHeights = {frame + basic + m_searchSplitter->handleWidth() + advanced, basic, advanced};
}

int Tfr_sys_unf_trail::basicFiltersHeight() const
{
    if (!m_windowSplitter->isVisible())
        return 0;
    return FlowPanel_Search->layout()->heightForWidth(m_basicScroll->viewport()->width())
        + 2 * m_basicScroll->frameWidth();
}

void Tfr_sys_unf_trail::fitBasicFilters()
{
    if (m_searchHeightsPending
        || std::max(Panel_Search_F1->minimumSizeHint().height(), basicFiltersHeight()) == m_searchHeights.basic)
        return;
    saveSearchHeights();
    CheckBox_Search_AdvClick();
}

void Tfr_sys_unf_trail::CheckBox_Search_AdvClick()
{
    // Back to the heights of the window's design; the user's splitter moves are lost.
    const bool advanced = CheckBox_Search_Adv->isChecked();
    m_searchSplitter->setSizes({m_searchHeights.basic, m_searchHeights.advanced});
    Panel_Search_F2->setVisible(advanced);
    // The panel's least height follows the part just hidden or shown before the splitter asks for it.
    m_searchSplitter->updateGeometry();
    Panel_Search->layout()->activate();
    const int search = advanced ? m_searchHeights.search
                                : m_searchHeights.search - m_searchHeights.advanced - m_searchSplitter->handleWidth();
    // Before the window is first shown the splitter has no height to share: showEvent comes back.
    m_searchHeightsPending = !m_windowSplitter->isVisible();
    if (m_searchHeightsPending)
        return;
    const QList<int> sizes = m_windowSplitter->sizes();
    m_windowSplitter->setSizes({search, sizes.value(0) + sizes.value(1) - search});
}

void Tfr_sys_unf_trail::resetFilters(bool advanced)
{
    for (TrailFilterPanel* panel : m_filters) {
        if (panel->spec().advanced == advanced)
            panel->reset();
    }
}

void Tfr_sys_unf_trail::Button_RSTClick()
{
    if (shell::confirm(QStringLiteral("Reset all search options selected ?")))
        resetFilters(false);
}

void Tfr_sys_unf_trail::Button_Reset_AdvClick()
{
    if (shell::confirm(QStringLiteral("Reset all advanced search options selected ?")))
        resetFilters(true);
}

void Tfr_sys_unf_trail::followList()
{
    const auto follow = [this] {
        if (!v_sys_unf_trail_det->isActive() || v_sys_unf_trail->currentRow() < 0)
            return;
        v_sys_unf_trail_det->setVariable(
            QStringLiteral("ROW_ID"), v_sys_unf_trail->fieldText(QStringLiteral("ROW_ID")));
        v_sys_unf_trail_det->refresh();
        if (!v_sys_unf_its_issue->isActive())
            return;
        v_sys_unf_its_issue->setVariable(
            QStringLiteral("ISSUE_NAME"), v_sys_unf_trail->fieldValue(QStringLiteral("ISSUE_NAME")));
        v_sys_unf_its_issue->refresh();
    };
    connect(v_sys_unf_trail, &db::DataSet::currentRowChanged, this, follow);
    connect(v_sys_unf_trail, &db::DataSet::rowChanged, this, [this, follow](int row) {
        if (row == v_sys_unf_trail->currentRow())
            follow();
    });
}

void Tfr_sys_unf_trail::cxPageControl_DataChange()
{
    if (cxPageControl_Data->currentWidget() != TabSheet_02_Card) {
        v_sys_unf_its_issue->close();
        v_sys_unf_trail_det->close();
        return;
    }
    if (!shell::check_grid_selection(cxGrid1DBTableView1))
        return;
    if (!v_sys_unf_trail_det->isActive()) {
        v_sys_unf_trail_det->setVariable(
            QStringLiteral("ROW_ID"), v_sys_unf_trail->fieldText(QStringLiteral("ROW_ID")));
        v_sys_unf_trail_det->open();
    }
    if (!v_sys_unf_its_issue->isActive()) {
        v_sys_unf_its_issue->setVariable(
            QStringLiteral("ISSUE_NAME"), v_sys_unf_trail->fieldValue(QStringLiteral("ISSUE_NAME")));
        v_sys_unf_its_issue->open();
    }
}

void Tfr_sys_unf_trail::focusListPosition(int position)
{
    const std::vector<int>& rows = cxGrid1DBTableView1->visibleRows();
    if (rows.empty())
        return;
    v_sys_unf_trail->setCurrentRow(rows[size_t(qBound(0, position, int(rows.size()) - 1))]);
}

void Tfr_sys_unf_trail::Button_Grid_FirstClick()
{
    focusListPosition(0);
}

void Tfr_sys_unf_trail::Button_Grid_PrevClick()
{
    focusListPosition(cxGrid1DBTableView1->model()->displayPosition(v_sys_unf_trail->currentRow()) - 1);
}

void Tfr_sys_unf_trail::Button_Grid_NextClick()
{
    focusListPosition(cxGrid1DBTableView1->model()->displayPosition(v_sys_unf_trail->currentRow()) + 1);
}

void Tfr_sys_unf_trail::Button_Grid_LastClick()
{
    focusListPosition(int(cxGrid1DBTableView1->visibleRows().size()) - 1);
}

void Tfr_sys_unf_trail::Button_Issue_Mark_OpenClick()
{
    if (!shell::check_grid_selection(cxGrid1DBTableView1))
        return;
    fr_sys_unf_trail_mark->exec();
}

} // namespace zx::auditing
