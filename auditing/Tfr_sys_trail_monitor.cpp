/*
 * Monitors the unified audit trail in a window with a chart tab and a grid tab, both fed by one
 * data set. search turns the chosen date range, chart bucket and row cap into SQL, and run_search
 * refills the data set. Auto refresh drives a single-shot-style cycle: the timer is stopped before
 * each search and restarted after it only while the box stays ticked. The spin boxes are locked
 * while auto refresh runs, and closing the window unticks the box.
 */
#include "Tfr_sys_trail_monitor.h"

#include "GridCaptionWidths.h"
#include "MonitorChart.h"
#include "MonitorRange.h"
#include "NamedDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/ui/EnterKeyFilter.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/MsgDlg.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/UnitDM.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zx::auditing {

// Guarded pointer to the open monitor; it turns null by itself once the window is destroyed.
QPointer<Tfr_sys_trail_monitor> fr_sys_trail_monitor;

namespace {

// Grid columns bound to the search's aliases. Only Audit DateTime carries a summary, a row count
// that starts at 0.
ui::GridColumns recordColumns()
{
    using ui::GridColumn;
    const ui::GridSummary count {ui::GridSummary::Kind::Count, QStringLiteral("0")};
    return {
        {QStringLiteral("TIMESTAMP_STS"), QStringLiteral("Audit DateTime"), 125, true, GridColumn::dateTimeFormat,
            count, count},
        {QStringLiteral("POLICY_TYPE_CODE"), QStringLiteral("Pol. Type"), 65},
        {QStringLiteral("USERNAME"), QStringLiteral("Username"), 110},
        {QStringLiteral("ACTION_NAME"), QStringLiteral("Action Name"), 130},
        {QStringLiteral("OBJECT_OWNER"), QStringLiteral("Owner"), 90},
        {QStringLiteral("OBJECT_NAME"), QStringLiteral("Object Name"), 140},
        {QStringLiteral("USERHOST"), QStringLiteral("User Host"), 120},
        {QStringLiteral("RETURNCODE"), QStringLiteral("Rtn. Code"), 70},
    };
}

/// PageUp and PageDown step a spin box by its single step, as its large step is the same.
class LargeStepAsSingle : public QObject
{
public:
    using QObject::QObject;

protected:
    // Other events return false so the spin box still handles them. A read-only box swallows
    // PageUp/PageDown without stepping. For example, Max Rows at 1000 with a step of 100 goes to
    // 1100 on PageUp.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_PageUp && key != Qt::Key_PageDown)
            return false;
        auto* spin = static_cast<QSpinBox*>(watched);
        if (!spin->isReadOnly())
            spin->stepBy(key == Qt::Key_PageUp ? 1 : -1);
        return true;
    }
};

} // namespace

// Qt::Window makes the monitor a top-level window even when it has a parent.
Tfr_sys_trail_monitor::Tfr_sys_trail_monitor(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , v_sys_unf_trail(named_data_set("v_sys_unf_trail", {}, this))
    , cxSpinEdit_Max_Rows(ui::named<QSpinBox>(this, QStringLiteral("cxSpinEdit_Max_Rows")))
    , RadioGroup_Chart_Dt_Fmt(
          ui::named<QGroupBox>(this, QStringLiteral("RadioGroup_Chart_Dt_Fmt"), QStringLiteral("Chart Date Fmt")))
    , RadioButton_Min(
          ui::named<QRadioButton>(RadioGroup_Chart_Dt_Fmt, QStringLiteral("RadioButton_Min"), QStringLiteral("Min")))
    , RadioButton_Hour(
          ui::named<QRadioButton>(RadioGroup_Chart_Dt_Fmt, QStringLiteral("RadioButton_Hour"), QStringLiteral("Hour")))
    , cxSpinEdit_Interval(ui::named<QSpinBox>(this, QStringLiteral("cxSpinEdit_Interval")))
    , CheckBox_Auto_Refresh(
          ui::named<QCheckBox>(this, QStringLiteral("CheckBox_Auto_Refresh"), QStringLiteral("Seconds")))
    , ComboBox_Date_Range(ui::named<QComboBox>(this, QStringLiteral("ComboBox_Date_Range")))
    , Button_Search(ui::named<QPushButton>(this, QStringLiteral("Button_Search"), QStringLiteral("Search")))
    , cxGrid_ALL(ui::named<QTabWidget>(this, QStringLiteral("cxGrid_ALL")))
    , cxGrid_ALL_DBChartView1(
          ui::named<MonitorChart>(cxGrid_ALL, QStringLiteral("cxGrid_ALL_DBChartView1"), v_sys_unf_trail))
    , cxGrid_ALL_DBTableView1(ui::named<ui::GridView>(cxGrid_ALL, QStringLiteral("cxGrid_ALL_DBTableView1")))
    , StatusBar1(ui::named<ui::StatusBar>(this, QStringLiteral("StatusBar1")))
    , Timer_Interval(ui::named<QTimer>(this, QStringLiteral("Timer_Interval")))
{
    setObjectName(QStringLiteral("fr_sys_trail_monitor"));
    setWindowTitle(QStringLiteral("Unified Trail Monitoring"));
    // No field is declared: the rows come typed (time stamps as dates, codes as numbers), and a
    // declared date field would build a local date-time per cell of up to 100,000 rows.

    cxSpinEdit_Max_Rows->setRange(100, 1000000);
    // Max Rows runs from 100 to 1,000,000 in steps of 100 and starts at 1000; it becomes rownum's
    // cap in searchSql.
    cxSpinEdit_Max_Rows->setSingleStep(100);
    cxSpinEdit_Max_Rows->setValue(1000);
    cxSpinEdit_Max_Rows->installEventFilter(new LargeStepAsSingle(cxSpinEdit_Max_Rows));
    // The interval is counted in seconds, from 1 second up to one day (86400).
    cxSpinEdit_Interval->setRange(1, 86400);
    cxSpinEdit_Interval->setValue(10);
    RadioButton_Min->setChecked(true);
    ComboBox_Date_Range->addItems(MonitorRange::items());
    ComboBox_Date_Range->setToolTip(QStringLiteral("DateTime predefined intervals"));
    Button_Search->setToolTip(QStringLiteral("Press to search"));
    ComboBox_Date_Range->setCurrentText(QStringLiteral("Last 5 Min"));
    ui::InputColors::setEditable({cxSpinEdit_Max_Rows, cxSpinEdit_Interval}, true);

    cxGrid_ALL_DBTableView1->setGridStyle(shell::DM->Style_Form_Grid);
    cxGrid_ALL_DBTableView1->setNavigatorVisible(true);
    cxGrid_ALL_DBTableView1->setFooterVisible(true);
    cxGrid_ALL_DBTableView1->setGroupByBoxVisible(true);
    cxGrid_ALL_DBTableView1->setColumns(widened_to_captions(recordColumns(), shell::DM->Style_Form_Grid));
    cxGrid_ALL_DBTableView1->setDataSet(v_sys_unf_trail);
    // Groups the records by column 0, the audit time.
    cxGrid_ALL_DBTableView1->groupBy(0);
    cxGrid_ALL->addTab(cxGrid_ALL_DBChartView1, QStringLiteral("Chart"));
    cxGrid_ALL->addTab(cxGrid_ALL_DBTableView1, QStringLiteral("Records"));

    // The timer counts milliseconds, so the default of 10 seconds gives 10000. Even the largest
    // value, 86,400,000, fits in an int.
    Timer_Interval->setInterval(1000 * cxSpinEdit_Interval->value());
    connect(Timer_Interval, &QTimer::timeout, this, &Tfr_sys_trail_monitor::Timer_IntervalTimer);
    connect(Button_Search, &QPushButton::clicked, this, &Tfr_sys_trail_monitor::Button_SearchClick);
    connect(CheckBox_Auto_Refresh, &QCheckBox::toggled, this, &Tfr_sys_trail_monitor::CheckBox_Auto_RefreshClick);
    connect(cxSpinEdit_Interval, &QSpinBox::valueChanged, this,
        &Tfr_sys_trail_monitor::cxSpinEdit_IntervalPropertiesChange);
    // Enter in the range combo runs the same search as the button.
    ui::EnterKeyFilter::install(
        {ComboBox_Date_Range}, [this] { Button_Search->click(); }, this);
    layOut();
}

Tfr_sys_trail_monitor::~Tfr_sys_trail_monitor()
{
    // The grid and the chart go before the data set they show.
    delete cxGrid_ALL;
}

// Builds the window's layout: the search options on top, the chart and grid tabs in the middle,
// and the status bar at the bottom.
void Tfr_sys_trail_monitor::layOut()
{
    auto* options = new QGroupBox(QStringLiteral("Search Options"), this);
    auto* rows = new QHBoxLayout;
    rows->addWidget(new QLabel(QStringLiteral("Max. Rows"), options));
    rows->addWidget(cxSpinEdit_Max_Rows);
    auto* formats = new QGridLayout(RadioGroup_Chart_Dt_Fmt);
    formats->addWidget(RadioButton_Min, 0, 0);
    formats->addWidget(RadioButton_Hour, 0, 1);
    auto* refresh
        = ui::named<QGroupBox>(options, QStringLiteral("Panel_Refresh_Interval"), QStringLiteral("Refresh Interval"));
    auto* interval = new QHBoxLayout(refresh);
    interval->addWidget(cxSpinEdit_Interval);
    interval->addWidget(CheckBox_Auto_Refresh);
    auto* range = ui::named<QWidget>(options, QStringLiteral("Panel_Audit_Date"));
    auto* rangeLayout = new QVBoxLayout(range);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    rangeLayout->addWidget(new QLabel(QStringLiteral("DateTime Range"), range));
    auto* rangeInputs = new QHBoxLayout;
    rangeInputs->addWidget(ComboBox_Date_Range);
    rangeInputs->addWidget(Button_Search);
    rangeLayout->addLayout(rangeInputs);
    auto* search = new QHBoxLayout(options);
    search->addLayout(rows);
    search->addWidget(RadioGroup_Chart_Dt_Fmt);
    search->addWidget(refresh);
    search->addStretch(1);
    search->addWidget(range);

    auto* data = new QGroupBox(QStringLiteral("Unified Trail Monitoring"), this);
    auto* dataLayout = new QVBoxLayout(data);
    dataLayout->addWidget(cxGrid_ALL);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options);
    layout->addWidget(data, 1);
    layout->addWidget(StatusBar1);
    resize(1100, 650);
}

// The inner query orders newest first, so rownum keeps the newest maxRows rows. The where text is
// inserted as given, so it must bring its own keyword. Nulls become '<*>' so that every row has a
// value to group on. For example, bucket 'MI' gives Trunc(a.TIMESTAMP_STS, 'MI') as
// AUDIT_CHART_DATE.
QString Tfr_sys_trail_monitor::searchSql(const QString& where, const QString& bucket, int maxRows)
{
    const QString star = QStringLiteral("'<*>'");
    return QStringLiteral(" select * from ( ") + QStringLiteral("select a.timestamp_sts, Trunc(a.TIMESTAMP_STS, ")
        + bucket + QStringLiteral(") as AUDIT_CHART_DATE, ") + QStringLiteral("a.policy_type_code, ")
        + QStringLiteral("NVL(a.username, ") + star + QStringLiteral(") as username, ")
        + QStringLiteral("NVL(a.action_name, ") + star + QStringLiteral(") as action_name, ")
        + QStringLiteral("NVL(a.object_owner, ") + star + QStringLiteral(") as object_owner, ")
        + QStringLiteral("NVL(a.object_name, ") + star + QStringLiteral(") as object_name, ")
        + QStringLiteral("NVL(a.userhost, ") + star + QStringLiteral(") as userhost, ")
        + QStringLiteral("a.returncode ") + QStringLiteral("from v_sys_unf_trail a ") + where
        + QStringLiteral(" order by a.timestamp_sts desc") + QStringLiteral(" )") + QStringLiteral(" where rownum <= ")
        + QString::number(maxRows);
}

// Returns false only for a range that MonitorRange does not know. A search that throws propagates,
// and true says nothing about how many rows came back.
bool Tfr_sys_trail_monitor::search()
{
    const QString item = ComboBox_Date_Range->currentText();
    const std::optional<QString> where = MonitorRange::where(item);
    if (!where) {
        shell::show_error(QStringLiteral("Unknown Date Range option ") + item + QStringLiteral(" !"));
        ComboBox_Date_Range->setFocus();
        return false;
    }
    // The chart labels its buckets from the rows' own cut times: a search that fails relabels nothing.
    const QString bucket = RadioButton_Hour->isChecked() ? QStringLiteral("'HH24'") : QStringLiteral("'MI'");
    shell::SearchOptions options;
    options.copySqlToClipboard = true;
    // No grid takes the focus: a refresh by the timer must not pull it from where the user works.
    shell::run_search(v_sys_unf_trail, searchSql(*where, bucket, cxSpinEdit_Max_Rows->value()),
        shell::statusBarText(StatusBar1), nullptr, options);
    return true;
}

void Tfr_sys_trail_monitor::Button_SearchClick()
{
    search();
}

// The timer is stopped before searching, so a slow search cannot be overlapped by the next
// timeout.
void Tfr_sys_trail_monitor::Timer_IntervalTimer()
{
    Timer_Interval->stop();
    bool searched = false;
    try {
        searched = search();
    } catch (...) {
        // Unticking also stops the timer and unlocks the spin boxes through the toggled slot; the
        // error then continues up.
        CheckBox_Auto_Refresh->setChecked(false);
        throw;
    }
    // The timer restarts only when the search ran and auto refresh is still ticked, so unticking
    // during a search ends the cycle.
    if (!searched)
        CheckBox_Auto_Refresh->setChecked(false);
    else if (CheckBox_Auto_Refresh->isChecked())
        Timer_Interval->start();
}

// Runs on toggled, whether the box is changed by code or by the user. The spin boxes stay locked
// while refresh runs, so the row cap and the period cannot change mid-cycle.
void Tfr_sys_trail_monitor::CheckBox_Auto_RefreshClick()
{
    const bool on = CheckBox_Auto_Refresh->isChecked();
    if (on)
        Timer_Interval->start();
    else
        Timer_Interval->stop();
    ui::InputColors::setEditable({cxSpinEdit_Max_Rows, cxSpinEdit_Interval}, !on);
}

// Keeps the timer period in step with the spin box in milliseconds, e.g. 30 gives 30000.
void Tfr_sys_trail_monitor::cxSpinEdit_IntervalPropertiesChange()
{
    Timer_Interval->setInterval(1000 * cxSpinEdit_Interval->value());
}

// Unticking stops the timer before the window closes, so no refresh fires after it is gone.
void Tfr_sys_trail_monitor::closeEvent(QCloseEvent* event)
{
    CheckBox_Auto_Refresh->setChecked(false);
    QWidget::closeEvent(event);
}

} // namespace zx::auditing
