/*
 * Shows the database's jobs in two read-only grids, one tab each: scheduler jobs and classic jobs,
 * each read through its own data set query. The date columns are typed as DateTime on the data
 * sets before the grids are built, so the grids can apply the date-time format to them. Each tab's
 * Refresh button reloads only its own data set through shell::refresh_if_open. FormActivate hands
 * both sets to open_closed, which is how the grids get their first rows.
 */
#include "Tfr_sys_job.h"

#include "AdminListParts.h"
#include "CardView.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/CheckGridSelection.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zx::administration {

// Guarded pointer to the single window; QPointer turns null once the window is destroyed, so
// callers can test it before use.
QPointer<Tfr_sys_job> fr_sys_job;

namespace {

using ui::GridColumn;

// Builds a 145-pixel column shown with the shared date-time format; for example
// dateTime("START_DATE", "Start Date") gives the field START_DATE under the caption "Start Date".
GridColumn dateTime(const char* field, const char* caption)
{
    return {QString::fromLatin1(field), QString::fromLatin1(caption), 145, true, GridColumn::dateTimeFormat};
}

} // namespace

// The classic query also selects the rowid and sorts by job number; the scheduler query has no
// order clause and shows rows in whatever order the view returns.
Tfr_sys_job::Tfr_sys_job(QWidget* parent)
    : ActivatedWindow(parent)
    , cxPageControl1(new QTabWidget(this))
    , v_sys_job_scheduler(named_data_set(QStringLiteral("v_sys_job_scheduler"),
          {QStringLiteral("select t.*"), QStringLiteral("from v_sys_job_scheduler t")}, this))
    , v_sys_job_classic(named_data_set(QStringLiteral("v_sys_job_classic"),
          {QStringLiteral("select t.rowid, t.*"), QStringLiteral("from v_sys_job_classic t"),
              QStringLiteral("order by t.job")},
          this))
    , cxGrid_Scheduler(new ui::GridView(this))
    , cxGrid_Classic(new ui::GridView(this))
    , Button_Refresh_Scheduler(
          ui::named<QPushButton>(this, QStringLiteral("Button_Refresh_Scheduler"), QStringLiteral("Refresh")))
    , Button_Refresh_Classic(
          ui::named<QPushButton>(this, QStringLiteral("Button_Refresh_Classic"), QStringLiteral("Refresh")))
    , StatusBar1(new ui::StatusBar(this))
{
    setObjectName(QStringLiteral("fr_sys_job"));
    setWindowTitle(QStringLiteral("Database Jobs"));
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // These columns are typed as DateTime so the dateTime() columns below receive date values
    // rather than text; END_DATE is typed here but has no column in the grid.
    for (const char* field : {"START_DATE", "END_DATE", "LAST_START_DATE", "NEXT_RUN_DATE"})
        v_sys_job_scheduler->addField(QString::fromLatin1(field), db::FieldType::DateTime);
    for (const char* field : {"LAST_DATE", "THIS_DATE", "NEXT_DATE"})
        v_sys_job_classic->addField(QString::fromLatin1(field), db::FieldType::DateTime);
    set_up_list_grid(cxGrid_Scheduler, QStringLiteral("cxGrid_Scheduler"), v_sys_job_scheduler,
        {{QStringLiteral("OWNER"), QStringLiteral("Owner"), 90},
            {QStringLiteral("JOB_NAME"), QStringLiteral("Job Name"), 170},
            {QStringLiteral("JOB_CREATOR"), QStringLiteral("Job Creator"), 90},
            GridColumn::imageColumn(QStringLiteral("ENABLED"), QStringLiteral("Enabled"), 70,
                {{QStringLiteral("TRUE"), QStringLiteral("TRUE"), CardView::statusIcon(CardView::StatusKind::Active)},
                    {QStringLiteral("FALSE"), QStringLiteral("FALSE"),
                        CardView::statusIcon(CardView::StatusKind::Inactive)}}),
            {QStringLiteral("STATE"), QStringLiteral("State"), 90},
            {QStringLiteral("JOB_TYPE"), QStringLiteral("Job Type"), 130},
            {QStringLiteral("JOB_ACTION"), QStringLiteral("Job Action"), 200},
            {QStringLiteral("SCHEDULE_TYPE"), QStringLiteral("Schedule Type"), 100},
            dateTime("START_DATE", "Start Date"),
            {QStringLiteral("REPEAT_INTERVAL"), QStringLiteral("Repeat Interval"), 170},
            dateTime("LAST_START_DATE", "Last Start Date"),
            {QStringLiteral("LAST_RUN_DURATION"), QStringLiteral("Last Run Duration"), 130},
            dateTime("NEXT_RUN_DATE", "Next Run Date"), {QStringLiteral("RUN_COUNT"), QStringLiteral("Run Count"), 80},
            {QStringLiteral("FAILURE_COUNT"), QStringLiteral("Failure Count"), 90},
            {QStringLiteral("COMMENTS"), QStringLiteral("Comments"), 250}});
    set_up_list_grid(cxGrid_Classic, QStringLiteral("cxGrid_Classic"), v_sys_job_classic,
        {{QStringLiteral("JOB"), QStringLiteral("Job"), 60},
            {QStringLiteral("LOG_USER"), QStringLiteral("Log User"), 90},
            {QStringLiteral("PRIV_USER"), QStringLiteral("Priv. User"), 90},
            {QStringLiteral("SCHEMA_USER"), QStringLiteral("Schema User"), 90}, dateTime("LAST_DATE", "Last Date"),
            dateTime("THIS_DATE", "This Date"), dateTime("NEXT_DATE", "Next Date"),
            {QStringLiteral("TOTAL_TIME"), QStringLiteral("Total Time"), 80},
            GridColumn::imageColumn(QStringLiteral("BROKEN"), QStringLiteral("Broken"), 60,
                {{QStringLiteral("N"), QStringLiteral("N"), CardView::statusIcon(CardView::StatusKind::Active)},
                    {QStringLiteral("Y"), QStringLiteral("Y"), CardView::statusIcon(CardView::StatusKind::Attention)}}),
            {QStringLiteral("INTERVAL"), QStringLiteral("Interval"), 150},
            {QStringLiteral("FAILURES"), QStringLiteral("Failures"), 70},
            {QStringLiteral("WHAT"), QStringLiteral("What"), 260}});
    // Each tab is its grid with its own Refresh button beside it, built by page_with_buttons.
    cxPageControl1->addTab(
        page_with_buttons(cxGrid_Scheduler, {Button_Refresh_Scheduler}), QStringLiteral("Scheduler Jobs"));
    cxPageControl1->addTab(page_with_buttons(cxGrid_Classic, {Button_Refresh_Classic}), QStringLiteral("Classic Jobs"));
    // Each Refresh touches only the data set of its own tab, so the other tab keeps the rows it
    // last read.
    connect(
        Button_Refresh_Scheduler, &QPushButton::clicked, this, [this] { shell::refresh_if_open(v_sys_job_scheduler); });
    connect(Button_Refresh_Classic, &QPushButton::clicked, this, [this] { shell::refresh_if_open(v_sys_job_classic); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cxPageControl1, 1);
    layout->addWidget(StatusBar1);
    resize(1100, 520);
}

// Runs through ActivatedWindow when the window is activated; both job sets go to open_closed
// together.
void Tfr_sys_job::FormActivate()
{
    open_closed({v_sys_job_scheduler, v_sys_job_classic});
}

} // namespace zx::administration
