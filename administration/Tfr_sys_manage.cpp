/*
 * Manages five server-side protection components: an overview grid shows one status row per
 * component, a details tab per component shows a card over that component's own view, and a bottom
 * grid lists the purge job's log. Choosing an overview row switches the details tab by looking the
 * component's name up in componentNames, whose order must match the order of the tabs added in
 * layOut. The Start/Stop buttons go through startStop, which takes a Component record holding the
 * view, the messages, the server procedure and a refresh callback. The Set buttons send a checkbox
 * or radio choice to a server procedure. Every refresh closes and reopens its data set, and
 * showEvent refreshes everything except the log.
 */
#include "Tfr_sys_manage.h"

#include "AdminListParts.h"
#include "CardView.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/ConfirmedCall.h"
#include "shell/MsgDlg.h"
#include "shell/RunServerProcedure.h"
#include "shell/UnitDM.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zx::administration {

// Guarded pointer to the single window; it becomes null when the window is destroyed.
QPointer<Tfr_sys_manage> fr_sys_manage;

namespace {

using ui::GridColumn;

// Builds a data set named v_sys_param_<name> that reads one parameter row by id. The trailing SQL
// comment only labels the query: for id 1 and name ACCSLNT the last line becomes "where
// parameter_id = 1  -- 1 = ACCSLNT", because arg(id) fills both %1 markers and arg(name) fills %2.
db::DataSet* parameter(const QString& name, int id, QObject* parent)
{
    return named_data_set(QStringLiteral("v_sys_param_") + name,
        {QStringLiteral("select * "), QStringLiteral("from v_sys_param t"),
            QStringLiteral("where parameter_id = %1  -- %1 = %2").arg(id).arg(name)},
        parent);
}

// Returns void, so the void handlers below can write "return error(...)" to report a problem and
// stop in one statement.
void error(const QString& text)
{
    shell::show_error(text);
}

// Shared by the Access Control and RTP DDL cards, since both views describe a database trigger
// with the same columns.
QList<CardView::Line> triggerLines()
{
    return {{QStringLiteral("OWNER"), QStringLiteral("Owner")},
        {QStringLiteral("TRIGGER_NAME"), QStringLiteral("Trigger Name")},
        {QStringLiteral("PROG_STATUS"), QStringLiteral("Prog. Status")},
        {QStringLiteral("TRIGGER_TYPE"), QStringLiteral("Trigger Type")},
        {QStringLiteral("TRIGGERING_EVENT"), QStringLiteral("Triggering Event")},
        {QStringLiteral("TABLE_OWNER"), QStringLiteral("Table Owner")},
        {QStringLiteral("BASE_OBJECT_TYPE"), QStringLiteral("Base Object Type")},
        {QStringLiteral("STATUS"), QStringLiteral("Status")},
        {QStringLiteral("ACTION_TYPE"), QStringLiteral("Action Type")}};
}

// The entries with an empty field name carry only a caption, which splits the job card into three
// titled groups.
QList<CardView::Line> jobLines()
{
    return {{{}, QStringLiteral("MAIN DATA")}, {QStringLiteral("OWNER"), QStringLiteral("Owner")},
        {QStringLiteral("JOB_NAME"), QStringLiteral("Job Name")},
        {QStringLiteral("JOB_CREATOR"), QStringLiteral("Job Creator")},
        {QStringLiteral("ENABLED"), QStringLiteral("Enabled")}, {QStringLiteral("STATE"), QStringLiteral("State")},
        {QStringLiteral("JOB_TYPE"), QStringLiteral("Job Type")},
        {QStringLiteral("JOB_ACTION"), QStringLiteral("Job Action")}, {{}, QStringLiteral("DATES & SCHEDULES")},
        {QStringLiteral("START_DATE"), QStringLiteral("Start Date")},
        {QStringLiteral("REPEAT_INTERVAL"), QStringLiteral("Repeat Interval")},
        {QStringLiteral("END_DATE"), QStringLiteral("End Date")},
        {QStringLiteral("LAST_START_DATE"), QStringLiteral("Last Start Date")},
        {QStringLiteral("LAST_RUN_DURATION"), QStringLiteral("Last Run Duration")},
        {QStringLiteral("NEXT_RUN_DATE"), QStringLiteral("Next Run Date")}, {{}, QStringLiteral("OTHERS")},
        {QStringLiteral("JOB_CLASS"), QStringLiteral("Job Class")},
        {QStringLiteral("RUN_COUNT"), QStringLiteral("Run Count")},
        {QStringLiteral("FAILURE_COUNT"), QStringLiteral("Failure Count")},
        {QStringLiteral("LOGGING_LEVEL"), QStringLiteral("Logging Level")},
        {QStringLiteral("COMMENTS"), QStringLiteral("Comments")}};
}

/// The details tab of each overview row, by the component's name there.
const QStringList componentNames {QStringLiteral("Access Control"), QStringLiteral("Standart Audit"),
    QStringLiteral("Real Time Protection DDL"), QStringLiteral("Real Time Protection DML"),
    QStringLiteral("DB Audit Trails Purge")};

} // namespace

// The overview query unions one row per component, each row giving a name and a status. The RTP
// DML status is derived from a count: decode turns 0 into DISABLED and any other count into
// ENABLED. The names here, including the spelling "Standart Audit", must equal componentNames or
// selectDetailsTab finds no tab. The log set starts with the same ten-minute filter that
// refreshLog uses for RadioButton_10. Parameters 1 to 4 feed the Silent, Std. Aud. Map, RTP DML
// Rtn. and RTP DML Map switches.
Tfr_sys_manage::Tfr_sys_manage(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , v_sys_component(named_data_set(QStringLiteral("v_sys_component"),
          {QStringLiteral("select 'Access Control' as Sys_Component_Name, status "),
              QStringLiteral("from v_sys_manage_acc"), QStringLiteral("union all"),
              QStringLiteral("select 'Standart Audit' as Sys_Component_Name, param_value "),
              QStringLiteral("from v_sys_manage_aud"), QStringLiteral("union all"),
              QStringLiteral("select 'Real Time Protection DDL' as Sys_Component_Name, status "),
              QStringLiteral("from v_sys_manage_rtp_ddl"), QStringLiteral("union all"),
              QStringLiteral("select 'Real Time Protection DML' as Sys_Component_Name, decode(cnt_rtp_dml_active, 0, "
                             "'DISABLED', 'ENABLED') "),
              QStringLiteral("from v_sys_manage_rtp_dml"), QStringLiteral("union all"),
              QStringLiteral("select 'DB Audit Trails Purge' as Sys_Component_Name, state "),
              QStringLiteral("from v_sys_manage_aud_sched_job"),
              QStringLiteral("-- union all select 'Access Control on Error' as Sys_Component_Name, status from "
                             "v_sys_manage_acc_err"),
              QStringLiteral("-- union all select 'Alert Collection' as Sys_Component_Name, state from "
                             "v_sys_manage_aln_sched_job")},
          this))
    , v_sys_manage_acc(
          named_data_set(QStringLiteral("v_sys_manage_acc"), {QStringLiteral("select * from v_sys_manage_acc")}, this))
    , v_sys_manage_aud(
          named_data_set(QStringLiteral("v_sys_manage_aud"), {QStringLiteral("select * from v_sys_manage_aud")}, this))
    , v_sys_manage_rtp_ddl(named_data_set(
          QStringLiteral("v_sys_manage_rtp_ddl"), {QStringLiteral("select * from v_sys_manage_rtp_ddl")}, this))
    , v_sys_manage_rtp_dml(named_data_set(
          QStringLiteral("v_sys_manage_rtp_dml"), {QStringLiteral("select * from v_sys_manage_rtp_dml")}, this))
    , v_sys_manage_aud_sched_job(named_data_set(QStringLiteral("v_sys_manage_aud_sched_job"),
          {QStringLiteral("select *"), QStringLiteral("from v_sys_manage_aud_sched_job t")}, this))
    , v_sys_manage_aud_sched_job_log(named_data_set(QStringLiteral("v_sys_manage_aud_sched_job_log"),
          {QStringLiteral(
              " select * from v_sys_manage_aud_sched_job_log t where t.log_date > systimestamp - INTERVAL '10' "
              "MINUTE(2) order by t.log_id")},
          this))
    , v_sys_param_ACCSLNT(parameter(QStringLiteral("ACCSLNT"), 1, this))
    , v_sys_param_AUDMAP(parameter(QStringLiteral("AUDMAP"), 2, this))
    , v_sys_param_DMLRTC(parameter(QStringLiteral("DMLRTC"), 3, this))
    , v_sys_param_DMLMAP(parameter(QStringLiteral("DMLMAP"), 4, this))
    , cxGrid_Component(new ui::GridView(this))
    , Button_Refresh(ui::named<QPushButton>(this, QStringLiteral("Button_Refresh"), QStringLiteral("Refresh")))
    , cxPageControl_Details(new QTabWidget(this))
    , Button_ACC_Start(ui::named<QPushButton>(this, QStringLiteral("Button_ACC_Start"), QStringLiteral("Start")))
    , Button_ACC_Refresh(ui::named<QPushButton>(this, QStringLiteral("Button_ACC_Refresh"), QStringLiteral("Refresh")))
    , CheckBox_Silent(ui::named<QCheckBox>(this, QStringLiteral("CheckBox_Silent"), QStringLiteral("Silent")))
    , Button_Silent_Set(ui::named<QPushButton>(this, QStringLiteral("Button_Silent_Set"), QStringLiteral("Set")))
    , Button_AUD_Refresh(ui::named<QPushButton>(this, QStringLiteral("Button_AUD_Refresh"), QStringLiteral("Refresh")))
    , RadioButton_NONE(ui::named<QRadioButton>(this, QStringLiteral("RadioButton_NONE"), QStringLiteral("NONE")))
    , RadioButton_DB(ui::named<QRadioButton>(this, QStringLiteral("RadioButton_DB"), QStringLiteral("DB")))
    , RadioButton_DB_EXTENDED(
          ui::named<QRadioButton>(this, QStringLiteral("RadioButton_DB_EXTENDED"), QStringLiteral("DB_EXTENDED")))
    , Button_AUD_Set(ui::named<QPushButton>(this, QStringLiteral("Button_AUD_Set"), QStringLiteral("Set")))
    , Button_DDL_Start(ui::named<QPushButton>(this, QStringLiteral("Button_DDL_Start"), QStringLiteral("Start")))
    , Button_DDL_Refresh(ui::named<QPushButton>(this, QStringLiteral("Button_DDL_Refresh"), QStringLiteral("Refresh")))
    , Button_DML_Refresh(ui::named<QPushButton>(this, QStringLiteral("Button_DML_Refresh"), QStringLiteral("Refresh")))
    , Button_Job_Start(ui::named<QPushButton>(this, QStringLiteral("Button_Job_Start"), QStringLiteral("Start")))
    , Button_Job_Refresh(ui::named<QPushButton>(this, QStringLiteral("Button_Job_Refresh"), QStringLiteral("Refresh")))
    , Button_Manual_Purge(
          ui::named<QPushButton>(this, QStringLiteral("Button_Manual_Purge"), QStringLiteral("Manual Purge")))
    , CheckBox_DML_Map(ui::named<QCheckBox>(this, QStringLiteral("CheckBox_DML_Map"), QStringLiteral("Map")))
    , Button_DML_Map_Set(ui::named<QPushButton>(this, QStringLiteral("Button_DML_Map_Set"), QStringLiteral("Set")))
    , CheckBox_DML_Rtn(ui::named<QCheckBox>(this, QStringLiteral("CheckBox_DML_Rtn"), QStringLiteral("Rtn.")))
    , Button_DML_Rtn_Set(ui::named<QPushButton>(this, QStringLiteral("Button_DML_Rtn_Set"), QStringLiteral("Set")))
    , CheckBox_AUD_Map(ui::named<QCheckBox>(this, QStringLiteral("CheckBox_AUD_Map"), QStringLiteral("Map")))
    , Button_AUD_Map_Set(ui::named<QPushButton>(this, QStringLiteral("Button_AUD_Map_Set"), QStringLiteral("Set")))
    , cxPageControl_Log(new QTabWidget(this))
    , cxGrid_Log(new ui::GridView(this))
    , Button_Log_Refresh(ui::named<QPushButton>(this, QStringLiteral("Button_Log_Refresh"), QStringLiteral("Refresh")))
    , RadioButton_10(ui::named<QRadioButton>(this, QStringLiteral("RadioButton_10"), QStringLiteral("Last 10 Min.")))
    , RadioButton_100(ui::named<QRadioButton>(this, QStringLiteral("RadioButton_100"), QStringLiteral("Last 100 Min.")))
    , RadioButton_All(ui::named<QRadioButton>(this, QStringLiteral("RadioButton_All"), QStringLiteral("All")))
    , StatusBar1(new ui::StatusBar(this))
    , cxCard_Acc(new CardView(QStringLiteral("cxCard_Acc"), v_sys_manage_acc, triggerLines(), this))
    , cxCard_Aud(new CardView(QStringLiteral("cxCard_Aud"), v_sys_manage_aud,
          {{QStringLiteral("NAME"), QStringLiteral("Name")}, {QStringLiteral("PARAM_VALUE"), QStringLiteral("Value")},
              {QStringLiteral("DISPLAY_VALUE"), QStringLiteral("Display Value")},
              {QStringLiteral("ISDEFAULT"), QStringLiteral("Is Default")},
              {QStringLiteral("ISSYS_MODIFIABLE"), QStringLiteral("Is Sys. Modifiable")},
              {QStringLiteral("ISMODIFIED"), QStringLiteral("Is Modified")},
              {QStringLiteral("DESCRIPTION"), QStringLiteral("Description")}},
          this))
    , cxCard_Rtp_Ddl(new CardView(QStringLiteral("cxCard_Rtp_Ddl"), v_sys_manage_rtp_ddl, triggerLines(), this))
    , cxCard_Rtp_Dml(new CardView(QStringLiteral("cxCard_Rtp_Dml"), v_sys_manage_rtp_dml,
          {{QStringLiteral("CNT_RTP_DML_ACTIVE"), QStringLiteral("NO. ACTIVE RTP-DML")}}, this))
    , cxCard_Job(new CardView(QStringLiteral("cxCard_Job"), v_sys_manage_aud_sched_job, jobLines(), this))
{
    setObjectName(QStringLiteral("fr_sys_manage"));
    setWindowTitle(QStringLiteral("System Components"));
    cxPageControl_Details->setObjectName(QStringLiteral("cxPageControl_Details"));
    cxPageControl_Log->setObjectName(QStringLiteral("cxPageControl_Log"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Matches the log set's initial ten-minute query; refreshLog later rebuilds the query from
    // whichever interval radio is checked.
    RadioButton_10->setChecked(true);
    set_up_list_grid(cxGrid_Component, QStringLiteral("cxGrid_Component"), v_sys_component,
        {{QStringLiteral("SYS_COMPONENT_NAME"), QStringLiteral("System Component"), 240},
            GridColumn::imageColumn(QStringLiteral("STATUS"), QStringLiteral("Status"), 160, CardView::statusItems())});
    // LOG_DATE is typed as DateTime so its column can use the date-time format.
    v_sys_manage_aud_sched_job_log->addField(QStringLiteral("LOG_DATE"), db::FieldType::DateTime);
    set_up_list_grid(cxGrid_Log, QStringLiteral("cxGrid_Log"), v_sys_manage_aud_sched_job_log,
        {{QStringLiteral("LOG_ID"), QStringLiteral("Log Id"), 80},
            {QStringLiteral("LOG_DATE"), QStringLiteral("Log Date"), 145, true, GridColumn::dateTimeFormat},
            {QStringLiteral("OWNER"), QStringLiteral("Owner"), 80},
            {QStringLiteral("JOB_NAME"), QStringLiteral("Job Name"), 140},
            {QStringLiteral("STATUS"), QStringLiteral("Status"), 100},
            {QStringLiteral("ERROR#"), QStringLiteral("Error"), 60},
            {QStringLiteral("REQ_START_DATE"), QStringLiteral("Req. Start Date"), 145, true,
                GridColumn::dateTimeFormat},
            {QStringLiteral("ACTUAL_START_DATE"), QStringLiteral("Actual Start Date"), 145, true,
                GridColumn::dateTimeFormat},
            {QStringLiteral("RUN_DURATION"), QStringLiteral("Run Duration"), 110}});

    connect(Button_Refresh, &QPushButton::clicked, this, &Tfr_sys_manage::Button_RefreshClick);
    connect(Button_ACC_Refresh, &QPushButton::clicked, this, &Tfr_sys_manage::refreshAccessControl);
    connect(Button_AUD_Refresh, &QPushButton::clicked, this, &Tfr_sys_manage::refreshStandardAudit);
    connect(Button_DDL_Refresh, &QPushButton::clicked, this, &Tfr_sys_manage::refreshRtpDdl);
    connect(Button_DML_Refresh, &QPushButton::clicked, this, &Tfr_sys_manage::refreshRtpDml);
    connect(Button_Job_Refresh, &QPushButton::clicked, this, &Tfr_sys_manage::refreshPurge);
    connect(Button_Log_Refresh, &QPushButton::clicked, this, &Tfr_sys_manage::refreshLog);
    // Choosing an interval reloads the log at once, with no need to press Refresh.
    for (QRadioButton* interval : {RadioButton_10, RadioButton_100, RadioButton_All})
        connect(interval, &QRadioButton::clicked, this, &Tfr_sys_manage::refreshLog);
    // A fresh Component is built on each click, so its refresh callback and its texts always refer
    // to this window.
    connect(Button_ACC_Start, &QPushButton::clicked, this, [this] { startStop(accessControl()); });
    connect(Button_DDL_Start, &QPushButton::clicked, this, [this] { startStop(rtpDdl()); });
    connect(Button_Job_Start, &QPushButton::clicked, this, [this] { startStop(purgeJob()); });
    // Connected to clicked, which fires only when the user toggles the box. A setChecked call from
    // readSwitch does not fire it, which is why refreshAccessControl calls colourSilent itself.
    connect(CheckBox_Silent, &QCheckBox::clicked, this, &Tfr_sys_manage::colourSilent);
    connect(Button_Silent_Set, &QPushButton::clicked, this, [this] {
        // The switch belongs to the access control, whose trigger must be there.
        if (!v_sys_manage_acc->isActive() || v_sys_manage_acc->isEmpty())
            return error(accessControl().notFound);
        setSwitch(QStringLiteral("P_ACC_SILENT"), CheckBox_Silent,
            QStringLiteral("Access Control Silent mode successfully set !"));
    });
    // Unlike the Silent switch, these three Set buttons send their value without first checking
    // that the purge job's view has a row.
    connect(Button_AUD_Map_Set, &QPushButton::clicked, this, [this] {
        setSwitch(QStringLiteral("P_AUD_MAP"), CheckBox_AUD_Map,
            QStringLiteral("Standard Audit Trail Map mode successfully set !"));
    });
    connect(Button_DML_Map_Set, &QPushButton::clicked, this, [this] {
        setSwitch(QStringLiteral("P_RTP_DML_MAP"), CheckBox_DML_Map,
            QStringLiteral("RTP DML Trail Map mode successfully set !"));
    });
    connect(Button_DML_Rtn_Set, &QPushButton::clicked, this, [this] {
        setSwitch(QStringLiteral("P_RTP_DML_RTC"), CheckBox_DML_Rtn,
            QStringLiteral("RTP DML Return Code mode successfully set !"));
    });
    connect(Button_AUD_Set, &QPushButton::clicked, this, &Tfr_sys_manage::setAuditTrail);
    connect(Button_Manual_Purge, &QPushButton::clicked, this, &Tfr_sys_manage::manualPurge);
    // Also connected to rowsReset, so the details tab follows the overview after every reopen, not
    // only when the user moves to another row.
    connect(v_sys_component, &db::DataSet::currentRowChanged, this, &Tfr_sys_manage::selectDetailsTab);
    connect(v_sys_component, &db::DataSet::rowsReset, this, &Tfr_sys_manage::selectDetailsTab);
    // Index 4 is the fifth details tab, DB Audit Trails Purge, as added in layOut; the log tab
    // widget holds a single tab, so index 0 is that purge log.
    connect(cxPageControl_Details, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 4)
            cxPageControl_Log->setCurrentIndex(0);
    });
    layOut();
}

// Builds the window in three bands: the overview with its Refresh button, the details tabs and the
// log tabs. They share the height in the ratio 2:3:2 above the status bar.
void Tfr_sys_manage::layOut()
{
    // Wraps the given widgets in a captioned group box, laid out left to right.
    const auto group = [](const QString& caption, const QList<QWidget*>& items) {
        auto* frame = new QGroupBox(caption);
        auto* inside = new QHBoxLayout(frame);
        for (QWidget* item : items)
            inside->addWidget(item);
        return frame;
    };
    // The three audit radios share one group box, so Qt's automatic exclusivity among siblings
    // lets at most one of them be checked.
    auto* audit = new QGroupBox(QStringLiteral("Audit Setting"));
    auto* radios = new QVBoxLayout(audit);
    for (QRadioButton* choice : {RadioButton_NONE, RadioButton_DB, RadioButton_DB_EXTENDED})
        radios->addWidget(choice);
    // The tabs are added in the same order as componentNames; selectDetailsTab depends on this to
    // turn a name's position into a tab index.
    cxPageControl_Details->addTab(page_with_buttons(cxCard_Acc,
                                      {Button_ACC_Start, Button_ACC_Refresh,
                                          group(QStringLiteral("Silent"), {CheckBox_Silent, Button_Silent_Set})}),
        QStringLiteral("Access Control"));
    cxPageControl_Details->addTab(
        page_with_buttons(cxCard_Aud, {Button_AUD_Refresh, audit, Button_AUD_Set}), QStringLiteral("Standard Audit"));
    cxPageControl_Details->addTab(
        page_with_buttons(cxCard_Rtp_Ddl, {Button_DDL_Start, Button_DDL_Refresh}), QStringLiteral("RTP DDL"));
    cxPageControl_Details->addTab(page_with_buttons(cxCard_Rtp_Dml, {Button_DML_Refresh}), QStringLiteral("RTP DML"));
    cxPageControl_Details->addTab(
        page_with_buttons(cxCard_Job,
            {Button_Job_Start, Button_Job_Refresh, Button_Manual_Purge,
                group(QStringLiteral("RTP DML Map"),
                    {CheckBox_DML_Map, Button_DML_Map_Set, CheckBox_DML_Rtn, Button_DML_Rtn_Set}),
                group(QStringLiteral("Std. Aud. Map"), {CheckBox_AUD_Map, Button_AUD_Map_Set})}),
        QStringLiteral("DB Audit Trails Purge"));

    // The interval radios sit in a different group box from the audit radios, so each set is
    // exclusive only within itself.
    auto* interval = new QGroupBox(QStringLiteral("Time Interval"));
    auto* intervals = new QVBoxLayout(interval);
    for (QRadioButton* choice : {RadioButton_10, RadioButton_100, RadioButton_All})
        intervals->addWidget(choice);
    cxPageControl_Log->addTab(
        page_with_buttons(cxGrid_Log, {Button_Log_Refresh, interval}), QStringLiteral("DB Audit Trails Purge"));

    auto* overview = new QGroupBox(QStringLiteral("System Components Availability"));
    auto* top = new QHBoxLayout(overview);
    top->addWidget(cxGrid_Component, 1);
    auto* refresh = new QVBoxLayout;
    refresh->addWidget(Button_Refresh);
    refresh->addStretch(1);
    top->addLayout(refresh);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(overview, 2);
    layout->addWidget(cxPageControl_Details, 3);
    layout->addWidget(cxPageControl_Log, 2);
    layout->addWidget(StatusBar1);
    resize(1000, 820);
}

// Runs on every show, not only the first one. repaint draws the window at once, before the
// blocking queries below. The overview is read first, then each details view; the log grid is not
// read here and loads only through refreshLog.
void Tfr_sys_manage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    repaint();
    Button_RefreshClick();
    refreshAccessControl();
    refreshStandardAudit();
    refreshPurge();
    refreshRtpDdl();
    refreshRtpDml();
}

// indexOf returns -1 when the current name is not in componentNames or when there is no current
// row; the details tab then stays where it was.
void Tfr_sys_manage::selectDetailsTab()
{
    const int index = int(componentNames.indexOf(v_sys_component->fieldText(QStringLiteral("SYS_COMPONENT_NAME"))));
    if (index >= 0)
        cxPageControl_Details->setCurrentIndex(index);
}

// The current component's name is saved before the reopen and looked up again afterwards, so after
// a refresh the same row is selected (and, through selectDetailsTab, the same tab). When the set
// was closed or the name is empty, the first row simply stays current.
void Tfr_sys_manage::Button_RefreshClick()
{
    StatusBar1->setText(QStringLiteral("Refreshing Audit Availability Main Information, please wait..."));
    // The component the user was on stays current, and so does its details tab.
    const QString component
        = v_sys_component->isActive() ? v_sys_component->fieldText(QStringLiteral("SYS_COMPONENT_NAME")) : QString();
    v_sys_component->close();
    v_sys_component->open();
    if (!component.isEmpty())
        v_sys_component->locate(QStringLiteral("SYS_COMPONENT_NAME"), component);
    StatusBar1->clearText();
}

// Reopens a view while showing the given status text. When the view comes back empty it shows
// notFound and returns false, so callers skip updating the controls that depend on the row.
bool Tfr_sys_manage::reopen(db::DataSet* view, const QString& status, const QString& notFound)
{
    StatusBar1->setText(status);
    view->close();
    view->open();
    StatusBar1->clearText();
    if (view->isEmpty()) {
        error(notFound);
        return false;
    }
    return true;
}

// Reloads one parameter row and ticks the box only when PARAM_VALUE is exactly "1"; any other
// value, such as "0" or "Y", leaves it unticked. Returns false, after showing notFound, when the
// row is missing, and the box is then left untouched.
bool Tfr_sys_manage::readSwitch(db::DataSet* parameter, const QString& notFound, QCheckBox* box)
{
    parameter->close();
    parameter->open();
    if (parameter->isEmpty()) {
        error(notFound);
        return false;
    }
    box->setChecked(parameter->fieldText(QStringLiteral("PARAM_VALUE")) == QLatin1String("1"));
    return true;
}

// Navy text shows Silent switched on and maroon shows it off; the colour follows the box, not the
// server's stored value.
void Tfr_sys_manage::colourSilent()
{
    CheckBox_Silent->setStyleSheet(
        CheckBox_Silent->isChecked() ? QStringLiteral("color: navy;") : QStringLiteral("color: maroon;"));
}

// The fields go in this order: view, notFound, procedure, activated text, inactivated text, status
// text (empty for the two triggers) and refresh callback.
Tfr_sys_manage::Component Tfr_sys_manage::accessControl()
{
    return {v_sys_manage_acc, QStringLiteral("Trigger ZANTORIX_ACC_DB_AF_LOGON owned by SYS not found !"),
        QStringLiteral("P_SYS_MANAGE_ACC"), QStringLiteral("Access Control successfully activated !"),
        QStringLiteral("Access Control successfully inactivated !"), {}, [this] { refreshAccessControl(); }};
}

Tfr_sys_manage::Component Tfr_sys_manage::rtpDdl()
{
    return {v_sys_manage_rtp_ddl, QStringLiteral("Trigger ZANTORIX_RTP_DB_BF_DDL owned by SYS not found !"),
        QStringLiteral("P_SYS_MANAGE_RTP_DDL"), QStringLiteral("Real-Time Protection - DDL successfully activated !"),
        QStringLiteral("Real-Time Protection - DDL successfully inactivated !"), {}, [this] { refreshRtpDdl(); }};
}

Tfr_sys_manage::Component Tfr_sys_manage::purgeJob()
{
    return {v_sys_manage_aud_sched_job, QStringLiteral("Job ZANTORIX_TRANS owned by SYS not found !"),
        QStringLiteral("P_SYS_MANAGE_AUD_SCHED_JOB"),
        QStringLiteral("Standard Audit & RTP-DML Collection successfully activated !"),
        QStringLiteral("Standard Audit & RTP-DML Collection successfully inactivated !"),
        QStringLiteral("Setting DB Audit Trails Purge job status, please wait..."), [this] { refreshPurge(); }};
}

// Reads the view's current row as it stood after the last refresh, not fresh state from the
// server.
bool Tfr_sys_manage::runs(const Component& component) const
{
    // The purge job runs while it is enabled, whatever state a run left it in; the triggers while
    // they are enabled. The button's caption and the flag both follow this one test.
    if (component.view == v_sys_manage_aud_sched_job)
        return component.view->fieldText(QStringLiteral("ENABLED")) == QLatin1String("TRUE");
    return component.view->fieldText(QStringLiteral("STATUS")) == QLatin1String("ENABLED");
}

// Toggles the component: when it runs, the procedure gets flag false and the inactivated text is
// used. For example, a trigger whose STATUS is ENABLED gives start == false, so the procedure
// receives false. A failed call leaves the screen as it was; a successful one rereads the overview
// and then this component's details, which also updates the button caption.
void Tfr_sys_manage::startStop(const Component& component)
{
    if (!component.view->isActive() || component.view->isEmpty())
        return error(component.notFound);
    const bool start = !runs(component);
    // No commit is asked for; the procedure is left to handle its own transaction.
    shell::ServerCallOptions options;
    options.commit = shell::CommitVariant::Neither;
    options.status = shell::statusBarText(StatusBar1);
    options.statusText = component.statusText;
    options.successText = start ? component.activated : component.inactivated;
    if (!shell::run_server_procedure({component.procedure, {shell::ServerArg::flag(start)}}, options))
        return;
    Button_RefreshClick();
    component.refresh();
}

// When the trigger row is missing, the caption and the Silent box keep their previous state.
void Tfr_sys_manage::refreshAccessControl()
{
    if (!reopen(v_sys_manage_acc, QStringLiteral("Refreshing Access Control Availability Details, please wait..."),
            accessControl().notFound))
        return;
    Button_ACC_Start->setText(runs(accessControl()) ? QStringLiteral("Stop") : QStringLiteral("Start"));
    // The colour is set only when the parameter row is found, because readSwitch leaves the box
    // unchanged otherwise.
    if (readSwitch(v_sys_param_ACCSLNT, QStringLiteral("Parameter with Id=1 ACCSLNT not found !"), CheckBox_Silent))
        colourSilent();
}

// The radio whose caption equals PARAM_VALUE exactly is checked. For example, "DB_EXTENDED" checks
// the third radio, while a value such as "db" matches none, shows the error and leaves the
// previous choice in place.
void Tfr_sys_manage::refreshStandardAudit()
{
    if (!reopen(v_sys_manage_aud, QStringLiteral("Refreshing Standard Audit Availability Details, please wait..."),
            QStringLiteral("Parameter audit_trail not found !")))
        return;
    const QString value = v_sys_manage_aud->fieldText(QStringLiteral("PARAM_VALUE"));
    const QList<QRadioButton*> choices {RadioButton_NONE, RadioButton_DB, RadioButton_DB_EXTENDED};
    for (QRadioButton* choice : choices) {
        if (choice->text() == value) {
            choice->setChecked(true);
            return;
        }
    }
    error(QStringLiteral("Wrong audit_trail parameter value not in NONE/DB/DB_EXTENDED !"));
}

void Tfr_sys_manage::refreshRtpDdl()
{
    if (reopen(v_sys_manage_rtp_ddl, QStringLiteral("Refreshing RTP-DDL Audit Availability Details, please wait..."),
            rtpDdl().notFound))
        Button_DDL_Start->setText(runs(rtpDdl()) ? QStringLiteral("Stop") : QStringLiteral("Start"));
}

// No emptiness check and no button to update: the RTP DML tab only shows a count and has no
// Start/Stop.
void Tfr_sys_manage::refreshRtpDml()
{
    StatusBar1->setText(QStringLiteral("Refreshing RTP-DML Audit Availability Details, please wait..."));
    v_sys_manage_rtp_dml->close();
    v_sys_manage_rtp_dml->open();
    StatusBar1->clearText();
}

// The && chain stops at the first missing parameter. Only one error is shown, and the boxes after
// it keep their old state.
void Tfr_sys_manage::refreshPurge()
{
    if (!reopen(v_sys_manage_aud_sched_job,
            QStringLiteral("Refreshing Standard Audit & RTP-DDL Schedule Job Collection Details, please wait..."),
            purgeJob().notFound))
        return;
    Button_Job_Start->setText(runs(purgeJob()) ? QStringLiteral("Stop") : QStringLiteral("Start"));
    readSwitch(v_sys_param_AUDMAP, QStringLiteral("Parameter with Id=2 AUDMAP not found !"), CheckBox_AUD_Map)
        && readSwitch(v_sys_param_DMLRTC, QStringLiteral("Parameter with Id=3 DMLRTC not found !"), CheckBox_DML_Rtn)
        && readSwitch(v_sys_param_DMLMAP, QStringLiteral("Parameter with Id=4 DMLMAP not found !"), CheckBox_DML_Map);
}

// Sends the box's current state as a quoted flag and commits on success. Nothing is reread
// afterwards, so the box keeps showing the value that was sent, and a failed call leaves it the
// same way.
void Tfr_sys_manage::setSwitch(const QString& procedure, QCheckBox* box, const QString& success)
{
    shell::ServerCallOptions options;
    options.commit = shell::CommitVariant::CommitOnSuccess;
    options.successText = success;
    shell::run_server_procedure({procedure, {shell::ServerArg::quotedFlag(box->isChecked())}}, options);
}

// Requires a loaded audit_trail row, as the radios are only meaningful after refreshStandardAudit
// has matched one.
void Tfr_sys_manage::setAuditTrail()
{
    if (!v_sys_manage_aud->isActive() || v_sys_manage_aud->isEmpty())
        return error(QStringLiteral("Parameter audit_trail not found !"));
    static const QStringList messages {
        QStringLiteral("Standard Audit successfully inactivated ! audit_trail parameter set to NONE !"),
        QStringLiteral("Standard Audit successfully activated ! audit_trail parameter set to DB ! For better auditing "
                       "(SQL Text and SQL Bind) use DB_EXTENDED !"),
        QStringLiteral("Standard Audit successfully activated ! audit_trail parameter set to DB_EXTENDED !")};
    // The radios' position in this list picks both the message and the value sent. chosen stays -1
    // only when no radio is checked, which can happen when the server value matched none.
    const QList<QRadioButton*> choices {RadioButton_NONE, RadioButton_DB, RadioButton_DB_EXTENDED};
    int chosen = -1;
    for (int i = 0; i < choices.size(); ++i) {
        if (choices.at(i)->isChecked())
            chosen = i;
    }
    if (chosen < 0)
        return error(QStringLiteral("Unknown RadioButton !"));
    shell::ServerCallOptions options;
    options.commit = shell::CommitVariant::Neither;
    options.successText = messages.at(chosen);
    // The radio's caption itself (NONE, DB or DB_EXTENDED) is the argument, so the captions must
    // stay equal to the server's values.
    if (!shell::run_server_procedure(
            {QStringLiteral("P_SYS_MANAGE_AUD"), {shell::ServerArg::text(choices.at(chosen)->text())}}, options))
        return;
    Button_RefreshClick();
    refreshStandardAudit();
}

// confirmed_call asks the question first and runs P_SYS_TRAIL_TRANS only if the user confirms; no
// view is reread afterwards, so the log shows new runs only after its next refresh.
void Tfr_sys_manage::manualPurge()
{
    shell::ServerCallOptions options;
    options.commit = shell::CommitVariant::Neither;
    options.status = shell::statusBarText(StatusBar1);
    options.statusText = QStringLiteral("DB Audit Trails Purge running...");
    options.successText = QStringLiteral("DB Audit Trails Purge completed !");
    shell::confirmed_call(
        QStringLiteral("Start DB Audit Trails Purge procedure ?"), {QStringLiteral("P_SYS_TRAIL_TRANS"), {}}, options);
}

// The filter is rebuilt from the checked radio. The 100-minute case uses MINUTE(3) because a
// leading precision of 2 allows at most 99 minutes, and Oracle would reject '100' there. "All"
// adds no where clause.
void Tfr_sys_manage::refreshLog()
{
    StatusBar1->setText(
        QStringLiteral("Refreshing Standard Audit & RTP DML Collection Schedule Job Details, please wait..."));
    // Forces the status text to be drawn before the blocking query, since no event processing
    // happens until open returns.
    StatusBar1->repaint();
    QString condition;
    if (RadioButton_10->isChecked())
        condition = QStringLiteral(" where t.log_date > systimestamp - INTERVAL '10' MINUTE(2)");
    else if (RadioButton_100->isChecked())
        condition = QStringLiteral(" where t.log_date > systimestamp - INTERVAL '100' MINUTE(3)");
    else if (!RadioButton_All->isChecked()) {
        StatusBar1->clearText();
        return error(QStringLiteral("Wrong time interval, not in 10, 100 or All !"));
    }
    // The set is closed first so the new SQL takes effect on the following open.
    v_sys_manage_aud_sched_job_log->close();
    v_sys_manage_aud_sched_job_log->setSql({QStringLiteral(" select * from v_sys_manage_aud_sched_job_log t")
        + condition + QStringLiteral(" order by t.log_id")});
    // In debug mode the final query text is shown before it runs.
    if (shell::debug_mode)
        ui::MessageBox::plain(v_sys_manage_aud_sched_job_log->sqlText());
    v_sys_manage_aud_sched_job_log->open();
    StatusBar1->clearText();
}

} // namespace zx::administration
