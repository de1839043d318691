/*
 * Describes four policy decision caches and shows one of them in a window with search inputs, a
 * grid and delete buttons. The constructor builds a data set over all rows of the member's view,
 * ordered by creation date, then lays out the widgets and connects the buttons. Searching rebuilds
 * that SQL with a WHERE clause made from the name, description and optional date range, and runs
 * it into the same data set. Deleting walks the chosen grid rows and calls the member's server
 * procedure once per row with its ROW_ID, then refreshes the data set. The window keeps the member
 * by reference, so the member must outlive the window; the function-local statics returned by
 * acc(), rtpDdl(), rtpDml() and aud() do.
 */
#include "PolicyCacheWindow.h"

#include "CaptionBand.h"
#include "LookupData.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/BuildSearchWhere.h"
#include "shell/CheckGridSelection.h"
#include "shell/ConfirmedCall.h"
#include "shell/ForEachRow.h"
#include "shell/MsgDlg.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/SearchKeys.h"
#include "shell/UnitDM.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::policies {

using shell::ServerArg;

const PolicyCacheMember& PolicyCacheMember::acc()
{
    // Built once on the first call and returned by reference for the life of the program. The
    // fields follow the struct's order: instance, caption, view, procedure, perRule, dateRangeOn,
    // record, allDeletedText. Here rows are per policy and the date range starts switched on.
    static const PolicyCacheMember member {QStringLiteral("fr_acc_pol_cache"),
        QStringLiteral("Access Control Policy Cache"), QStringLiteral("v_acc_pol_cache"),
        QStringLiteral("P_ACC_POL_CACHE_DEL"), false, true, QStringLiteral("Access Control Policy Cache"),
        QStringLiteral("Access Control Policy Cache Records deleted !")};
    return member;
}

const PolicyCacheMember& PolicyCacheMember::rtpDdl()
{
    static const PolicyCacheMember member {QStringLiteral("fr_rtp_ddl_pol_cache"),
        QStringLiteral("Real-Time Protection DDL Policy - Cache"), QStringLiteral("v_rtp_ddl_pol_cache"),
        QStringLiteral("P_RTP_DDL_POL_CACHE_DEL"), false, true, QStringLiteral("Real-Time Protection DDL Policy Cache"),
        QStringLiteral("Real-Time Protection DDL Policy Cache Records deleted !")};
    return member;
}

const PolicyCacheMember& PolicyCacheMember::rtpDml()
{
    // This is the only member with perRule set. Its grid therefore gets a Rule Name column, and
    // column() turns its search and factor column names from POLICY_ into RULE_.
    static const PolicyCacheMember member {QStringLiteral("fr_rtp_dml_pol_cache"),
        QStringLiteral("Real-Time Protection DML Policy - Cache"), QStringLiteral("v_rtp_dml_pol_cache"),
        QStringLiteral("P_RTP_DML_POL_CACHE_DEL"), true, true, QStringLiteral("Real-Time Protection DML Policy Cache"),
        QStringLiteral("Real-Time Protection DML Policy Cache records deleted !")};
    return member;
}

const PolicyCacheMember& PolicyCacheMember::aud()
{
    // dateRangeOn is false, so this member's "Active" box starts unchecked.
    static const PolicyCacheMember member {QStringLiteral("fr_aud_pol_cache"),
        QStringLiteral("Standard Audit Policy Cache"), QStringLiteral("v_aud_pol_cache"),
        QStringLiteral("P_AUD_POL_CACHE_DEL"), false, false, QStringLiteral("Standard Audit Policy Cache"),
        QStringLiteral("Standard Audit Policy Cache Records deleted !")};
    return member;
}

PolicyCacheWindow::PolicyCacheWindow(const PolicyCacheMember& member, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_member(member)
{
    setObjectName(member.instance);
    setWindowTitle(member.caption);
    // ROWIDTOCHAR(ROWID) exposes the row key as the text column ROW_ID, which Button_DelClick
    // reads and passes to the delete procedure.
    m_cache = session_data_set(this, member.view,
        {QStringLiteral("select"), QStringLiteral("t.rowid,"), QStringLiteral("ROWIDTOCHAR(ROWID) as ROW_ID,"),
            QStringLiteral("t.* "), QStringLiteral("from %1 t").arg(member.view),
            QStringLiteral("order by t.date_created")});

    auto* search = new QGroupBox(QStringLiteral("Search Options"), this);
    auto* grid = new QGridLayout(search);
    // Makes both text search inputs: at most 80 characters, with editable colouring.
    const auto textEdit = [search](const QString& name) {
        auto* edit = new QLineEdit(search);
        edit->setObjectName(name);
        edit->setMaxLength(80);
        ui::InputColors::setEditable(edit, true);
        return edit;
    };
    Edit1 = textEdit(QStringLiteral("Edit1"));
    Edit2 = textEdit(QStringLiteral("Edit2"));
    JvDatePickerEdit1 = new ui::DatePicker(search);
    JvDatePickerEdit1->setObjectName(QStringLiteral("JvDatePickerEdit1"));
    JvDatePickerEdit2 = new ui::DatePicker(search);
    JvDatePickerEdit2->setObjectName(QStringLiteral("JvDatePickerEdit2"));
    // Both pickers start on the day the window is built. With "Active" checked, an unchanged
    // search therefore covers only that day.
    JvDatePickerEdit1->setDate(QDate::currentDate());
    JvDatePickerEdit2->setDate(QDate::currentDate());
    CheckBox1 = new QCheckBox(QStringLiteral("Active"), search);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // The member's dateRangeOn sets the initial state of the date filter.
    CheckBox1->setChecked(member.dateRangeOn);
    ui::InputColors::follow(CheckBox1, {JvDatePickerEdit1, JvDatePickerEdit2});
    Button_Search = ui::named<QPushButton>(search, QStringLiteral("Button_Search"), QStringLiteral("Search"));
    // The labels follow perRule, as do the columns that column() names in the search, so "Rule
    // Name" searches RULE_NAME.
    grid->addWidget(
        new QLabel(member.perRule ? QStringLiteral("Rule Name") : QStringLiteral("Policy Name"), search), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(
        new QLabel(member.perRule ? QStringLiteral("Rule Description") : QStringLiteral("Policy Description"), search),
        1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Dt. Created From"), search), 0, 2);
    grid->addWidget(JvDatePickerEdit1, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Dt. Created To"), search), 1, 2);
    grid->addWidget(JvDatePickerEdit2, 1, 3);
    grid->addWidget(CheckBox1, 0, 4);
    grid->addWidget(Button_Search, 1, 4);

    cxGrid1 = new ui::GridView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // The creation date column also carries the grid's row count summary.
    ui::GridColumns columns {
        {QStringLiteral("DATE_CREATED"), QStringLiteral("Dt. Created"), 140, true, ui::GridColumn::dateTimeFormat,
            {ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")}},
        {QStringLiteral("USER_CREATED"), QStringLiteral("User Created"), 110},
        {QStringLiteral("POLICY_NAME"), QStringLiteral("Policy Name"), 180},
    };
    // The rule name column goes between Policy Name and Result, and only for per-rule members.
    if (member.perRule)
        columns.append({QStringLiteral("RULE_NAME"), QStringLiteral("Rule Name"), 180});
    columns.append({QStringLiteral("POLICY_RESULT"), QStringLiteral("Result"), 70});
    // For a per-rule member this column reads RULE_FACTOR_STR instead of POLICY_FACTOR_STR.
    columns.append(ui::GridColumn::memoColumn(column("POLICY_FACTOR_STR"), QStringLiteral("Factor String"), 420));
    cxGrid1->setColumns(columns);
    cxGrid1->setGridStyle(shell::DM->Style_Form_Grid);
    cxGrid1->setGroupByBoxVisible(false);
    cxGrid1->setDataSet(m_cache);

    Button_Refresh = ui::named<QPushButton>(this, QStringLiteral("Button_Refresh"), QStringLiteral("Refresh"));
    Button_Del = ui::named<QPushButton>(this, QStringLiteral("Button_Del"), QStringLiteral("Delete"));
    CheckBox_Del_All = new QCheckBox(QStringLiteral("Del. All"), this);
    CheckBox_Del_All->setObjectName(QStringLiteral("CheckBox_Del_All"));
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_band(this, member.caption));
    layout->addWidget(search);
    auto* middle = new QHBoxLayout;
    middle->addWidget(cxGrid1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Button_Refresh);
    buttons->addWidget(Button_Del);
    buttons->addWidget(CheckBox_Del_All);
    buttons->addStretch(1);
    middle->addLayout(buttons);
    layout->addLayout(middle, 1);
    layout->addWidget(StatusBar1);
    resize(1100, 600);

    connect(Button_Search, &QPushButton::clicked, this, &PolicyCacheWindow::Button_SearchClick);
    connect(Button_Refresh, &QPushButton::clicked, this, &PolicyCacheWindow::Button_RefreshClick);
    connect(Button_Del, &QPushButton::clicked, this, &PolicyCacheWindow::Button_DelClick);
    shell::search_keys(Button_Search, {Edit1, Edit2, JvDatePickerEdit1, JvDatePickerEdit2}, cxGrid1);
}

// Maps a policy column name to the member's real column. When perRule is set, every "POLICY" is
// replaced by "RULE", so "POLICY_DESC" becomes "RULE_DESC"; otherwise the name comes back
// unchanged.
QString PolicyCacheWindow::column(const char* policyColumn) const
{
    QString name = QLatin1String(policyColumn);
    return m_member.perRule ? name.replace(QStringLiteral("POLICY"), QStringLiteral("RULE")) : name;
}

void PolicyCacheWindow::Button_SearchClick()
{
    // The column names are lower-cased for the lowerLike criteria. The date criterion uses the
    // Active box and the two pickers.
    const auto where = shell::build_search_where({
        shell::SearchCriterion::lowerLike(column("POLICY_NAME").toLower(), Edit1),
        shell::SearchCriterion::lowerLike(column("POLICY_DESC").toLower(), Edit2),
        shell::SearchCriterion::dateRange(QStringLiteral("date_created"), CheckBox1, JvDatePickerEdit1,
            JvDatePickerEdit2, QStringLiteral("Date Created")),
    });
    // When build_search_where yields no value, the search stops and leaves the data set as it was.
    if (!where)
        return;
    // Same select and order as the constructor, with the built WHERE text placed between the from
    // clause and the order by.
    shell::run_search(m_cache,
        QStringLiteral("select t.rowid, ROWIDTOCHAR(ROWID) as ROW_ID, t.*  from %1 t ").arg(m_member.view) + *where
            + QStringLiteral(" order by t.date_created "),
        shell::statusBarText(StatusBar1), cxGrid1, {.bestFit = true});
}

void PolicyCacheWindow::Button_RefreshClick()
{
    shell::refresh_if_open(m_cache);
}

bool PolicyCacheWindow::deleteRow(const QString& rowId)
{
    // Each row is committed on its own (a failing commit is rolled back and shown), so a failing row
    // never takes back the rows deleted before it.
    return shell::run_server_procedure({m_member.procedure, {ServerArg::text(rowId)}});
}

void PolicyCacheWindow::Button_DelClick()
{
    // The question names the member's record, for example "Delete selected Access Control Policy
    // Cache Record ?".
    if (!shell::check_grid_action(cxGrid1)
        || !shell::confirm(QStringLiteral("Delete selected %1 Record ?").arg(m_member.record)))
        return;
    const bool all = CheckBox_Del_All->isChecked();
    // "Del. All" picks the row set that grid_action_rows returns; an empty set ends the click with
    // no call and no refresh.
    const std::vector<int> rows = shell::grid_action_rows(cxGrid1, all);
    if (rows.empty())
        return;
    // The end message counts only what stays deleted.
    const shell::RowWalk walk = shell::for_each_row(
        m_cache, rows, [this] { return deleteRow(m_cache->fieldText(QStringLiteral("ROW_ID"))); },
        shell::OnRowError::GoOn);
    // Refreshed after every walk, even one where all rows failed, so the grid shows only what is
    // still stored.
    m_cache->refresh();
    StatusBar1->clearText();
    // In single-row mode the info message appears only when exactly one deletion succeeded. A
    // failed row gives succeeded 0 and no info message.
    if (!all) {
        if (walk.succeeded == 1)
            shell::show_info(QStringLiteral("%1 Record deleted !").arg(m_member.record));
        return;
    }
    // Example: in "Del. All" mode with 10 rows and 2 failures, report_partial_walk gets the walk
    // and the total of 10. With no failures, the member's allDeletedText is shown.
    if (walk.failed == 0)
        shell::show_info(m_member.allDeletedText);
    else
        shell::report_partial_walk(walk, int(rows.size()), m_member.record + QStringLiteral(" Records deleted !"));
}

} // namespace zx::policies
