/*
 * Two log browsers, one for the system error log and one for the policy debug log. Each builds a
 * where clause from its criteria with build_search_where and runs it through runLogSearch into its
 * grid. A double-click shows the full memo text of that row, and Delete opens a deletion dialog
 * over the window for the selected row. Lookups open when a window is activated, while log rows
 * are read only by Search. create_log_windows creates both windows under the main window, each
 * with a LogDeleteDialog parented to it, and registers all four by name.
 */
#include "Tfr_sys_error_log.h"

#include "AdminListParts.h"
#include "LogDeleteDialog.h"
#include "LogTimeWindow.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/GridView.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/BuildSearchWhere.h"
#include "shell/CheckGridSelection.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/SearchKeys.h"
#include "shell/WindowRegistry.h"

#include <QDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::administration {

// Guarded pointers, so each one reads null once its window has been freed.
QPointer<Tfr_sys_error_log> fr_sys_error_log;
QPointer<Tfr_sys_pol_debug> fr_sys_pol_debug;

namespace {

using ui::GridColumn;

/// The common end of both log searches: best fit with "Displaying data....." while fitting.
void runLogSearch(db::DataSet* dataSet, const QString& sql, ui::StatusBar* status, ui::GridView* grid)
{
    shell::SearchOptions options;
    options.bestFit = true;
    options.fitStatus = QStringLiteral("Displaying data.....");
    shell::run_search(dataSet, sql, shell::statusBarText(status), grid, options);
}

void showDeletion(ui::GridView* grid, QWidget* dialog)
{
    // Deletion needs a selected row; without one, the dialog is not shown.
    if (!shell::check_grid_selection(grid))
        return;
    // The dialog is placed over its parent, which is the log window it was created for.
    ui::show_over(dialog, dialog->parentWidget());
}

} // namespace

void show_log_memo(QWidget* log, const QString& caption, const QString& text)
{
    // The memo dialog lives on the stack and runs modally. It and its text view, which is parented
    // to it, are freed when exec returns.
    QDialog memo(log);
    memo.setObjectName(QStringLiteral("LogMemo"));
    memo.setWindowTitle(caption);
    auto* view = new QPlainTextEdit(text, &memo);
    // Read-only: the text can be selected and copied but not changed.
    view->setReadOnly(true);
    auto* layout = new QVBoxLayout(&memo);
    layout->addWidget(view);
    memo.resize(640, 360);
    memo.exec();
}

Tfr_sys_error_log::Tfr_sys_error_log(QWidget* parent)
    : ActivatedWindow(parent)
    , v_acm_user(log_user_lookup(this))
    , DBLookupComboBox1(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox1"), v_acm_user, QStringLiteral("USERNAME")))
    , Edit2(ui::input_edit(this, QStringLiteral("Edit2"), 0, false))
    , timeWindow(new LogTimeWindow(this))
    , Button_Search(ui::named<QPushButton>(this, QStringLiteral("Button_Search"), QStringLiteral("Search")))
    , v_sys_error_log(named_data_set(QStringLiteral("v_sys_error_log"),
          {QStringLiteral("select t.rowid, t.* from v_sys_error_log t order by t.timestamp_sts")}, this))
    , cxGrid1DBTableView1(new ui::GridView(this))
    , Button_Delete(ui::named<QPushButton>(this, QStringLiteral("Button_Delete"), QStringLiteral("Delete")))
    , StatusBar1(new ui::StatusBar(this))
{
    setObjectName(QStringLiteral("fr_sys_error_log"));
    setWindowTitle(QStringLiteral("System Error Log"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // TIMESTAMP_STS is declared as a date-time field for the Date Log column, which is formatted
    // with GridColumn::dateTimeFormat.
    v_sys_error_log->addField(QStringLiteral("TIMESTAMP_STS"), db::FieldType::DateTime);
    set_up_list_grid(cxGrid1DBTableView1, QStringLiteral("cxGrid1DBTableView1"), v_sys_error_log,
        {{QStringLiteral("TIMESTAMP_STS"), QStringLiteral("Date Log"), 145, true, GridColumn::dateTimeFormat},
            {QStringLiteral("USERNAME"), QStringLiteral("Username"), 120},
            {QStringLiteral("USERHOST"), QStringLiteral("User Host"), 150},
            {QStringLiteral("IP_ADDRESS"), QStringLiteral("IP Address"), 110},
            {QStringLiteral("OS_USER"), QStringLiteral("OS User"), 100},
            {QStringLiteral("BG_JOB_ID"), QStringLiteral("BG. Job Id"), 80},
            GridColumn::memoColumn(QStringLiteral("ERROR_DATA"), QStringLiteral("Error Data"), 400)});
    connect(Button_Search, &QPushButton::clicked, this, &Tfr_sys_error_log::Button_SearchClick);
    connect(Button_Delete, &QPushButton::clicked, this, &Tfr_sys_error_log::Button_DeleteClick);
    // The row index comes from the grid's signal, so the memo shows the ERROR_DATA of the
    // double-clicked row.
    connect(cxGrid1DBTableView1, &ui::GridView::rowDoubleClicked, this, [this](int row) {
        show_log_memo(
            this, QStringLiteral("Error Data"), v_sys_error_log->value(row, QStringLiteral("ERROR_DATA")).toString());
    });
    // The user lookup, the text field and the time window's inputs are handed to search_keys
    // together with the Search button.
    shell::search_keys(Button_Search, QList<QWidget*> {DBLookupComboBox1, Edit2} + timeWindow->inputs());

    auto* criteria = new QGridLayout;
    add_criterion(criteria, 0, 0, QStringLiteral("Username"), DBLookupComboBox1);
    add_criterion(criteria, 0, 1, QStringLiteral("Debug Log"), Edit2);
    // The time window fills row 1 of the criteria grid, and Search sits below it in row 2, column
    // 4.
    timeWindow->layOut(criteria, 1);
    criteria->addWidget(Button_Search, 2, 4);
    lay_out_list_window(
        this, criteria, QStringLiteral("System Error Log"), cxGrid1DBTableView1, {Button_Delete}, StatusBar1);
    resize(1100, 600);
}

void Tfr_sys_error_log::FormActivate()
{
    // Only the user lookup is opened on activation; the log itself is read only by Search.
    open_closed({v_acm_user});
}

void Tfr_sys_error_log::Button_SearchClick()
{
    using shell::SearchCriterion;
    // Each criterion maps an input to a column. The user lookup's text matches username, Edit2
    // gives a lower-case like on error_data, and the time window adds its own condition.
    const auto where
        = shell::build_search_where({SearchCriterion::lookupText(QStringLiteral("username"), DBLookupComboBox1),
            SearchCriterion::lowerLike(QStringLiteral("error_data"), Edit2), timeWindow->criterion()});
    // Nothing is searched when build_search_where gives no clause, and the grid keeps its rows.
    // The clause is appended straight after the alias t, so it carries its own leading text.
    if (where)
        runLogSearch(v_sys_error_log,
            QStringLiteral("select t.rowid, t.* from v_sys_error_log t") + *where
                + QStringLiteral(" order by t.timestamp_sts"),
            StatusBar1, cxGrid1DBTableView1);
}

void Tfr_sys_error_log::Button_DeleteClick()
{
    // The dialog is fr_sys_error_log_del, which create_log_windows creates with this window as its
    // parent.
    showDeletion(cxGrid1DBTableView1, fr_sys_error_log_del);
}

Tfr_sys_pol_debug::Tfr_sys_pol_debug(QWidget* parent)
    : ActivatedWindow(parent)
    , v_sys_pol_type(policy_type_lookup(this))
    , v_policy_all(policy_lookup(v_sys_pol_type, this))
    , v_sys_pol_debug_level(named_data_set(QStringLiteral("v_sys_pol_debug_level"),
          {QStringLiteral("select 'Policy' as Sys_Pol_Debug_Level from dual"), QStringLiteral("union all"),
              QStringLiteral("select 'Rule' as Sys_Pol_Debug_Level from dual")},
          this))
    , v_acm_user(log_user_lookup(this))
    , DBLookupComboBox_Pol_Type(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox_Pol_Type"), v_sys_pol_type, QStringLiteral("POLICY_TYPE_ID")))
    , DBLookupComboBox_Policy(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox_Policy"), v_policy_all, QStringLiteral("POLICY_ID")))
    , DBLookupComboBox_Level(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox_Level"), v_sys_pol_debug_level, QStringLiteral("SYS_POL_DEBUG_LEVEL")))
    , Edit1(ui::input_edit(this, QStringLiteral("Edit1"), 200, false))
    , Edit2(ui::input_edit(this, QStringLiteral("Edit2"), 7, false))
    , Edit3(ui::input_edit(this, QStringLiteral("Edit3"), 0, false))
    , DBLookupComboBox_User(ui::named<ui::DBLookupComboBox>(
          this, QStringLiteral("DBLookupComboBox_User"), v_acm_user, QStringLiteral("USERNAME")))
    , timeWindow(new LogTimeWindow(this))
    , Button_Search(ui::named<QPushButton>(this, QStringLiteral("Button_Search"), QStringLiteral("Search")))
    , v_sys_pol_debug(named_data_set(QStringLiteral("v_sys_pol_debug"),
          {QStringLiteral("select t.rowid, t.* from v_sys_pol_debug t order by t.timestamp_sts")}, this))
    , cxGrid1DBTableView1(new ui::GridView(this))
    , Button_Delete(ui::named<QPushButton>(this, QStringLiteral("Button_Delete"), QStringLiteral("Delete")))
    , StatusBar1(new ui::StatusBar(this))
{
    setObjectName(QStringLiteral("fr_sys_pol_debug"));
    setWindowTitle(QStringLiteral("Policy Debug"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Edit2, limited to 7 characters, is set to upper-case input.
    ui::upper_case_input(Edit2);
    // The policy type combo is keyed by POLICY_TYPE_ID and lists code and name. The policy combo
    // is keyed by POLICY_ID and lists the name. The two lookupId criteria in the search compare
    // against these keys.
    DBLookupComboBox_Pol_Type->setListSource(v_sys_pol_type, QStringLiteral("POLICY_TYPE_ID"),
        {QStringLiteral("POLICY_TYPE_CODE"), QStringLiteral("POLICY_TYPE_NAME")});
    DBLookupComboBox_Policy->setListSource(v_policy_all, QStringLiteral("POLICY_ID"), {QStringLiteral("POLICY_NAME")});
    v_sys_pol_debug->addField(QStringLiteral("TIMESTAMP_STS"), db::FieldType::DateTime);
    set_up_list_grid(cxGrid1DBTableView1, QStringLiteral("cxGrid1DBTableView1"), v_sys_pol_debug,
        {{QStringLiteral("TIMESTAMP_STS"), QStringLiteral("Date Debug"), 145, true, GridColumn::dateTimeFormat},
            {QStringLiteral("USERNAME"), QStringLiteral("Username"), 110},
            {QStringLiteral("POLICY_TYPE_CODE"), QStringLiteral("Pol. Type"), 80},
            {QStringLiteral("POLICY_NAME"), QStringLiteral("Policy Name"), 180},
            {QStringLiteral("RULE_ID"), QStringLiteral("Rule Id"), 70},
            {QStringLiteral("RULE_NAME"), QStringLiteral("Rule Name"), 160},
            {QStringLiteral("COND_CODE"), QStringLiteral("Cond. Code"), 90},
            {QStringLiteral("EVAL_RESULT"), QStringLiteral("Eval. Res."), 80},
            GridColumn::memoColumn(QStringLiteral("DEBUG_LOG"), QStringLiteral("Debug Log"), 400)});
    connect(Button_Search, &QPushButton::clicked, this, &Tfr_sys_pol_debug::Button_SearchClick);
    connect(Button_Delete, &QPushButton::clicked, this, &Tfr_sys_pol_debug::Button_DeleteClick);
    // As in the error log, the memo shows the DEBUG_LOG of the double-clicked row rather than the
    // current one.
    connect(cxGrid1DBTableView1, &ui::GridView::rowDoubleClicked, this, [this](int row) {
        show_log_memo(
            this, QStringLiteral("Debug Log"), v_sys_pol_debug->value(row, QStringLiteral("DEBUG_LOG")).toString());
    });
    shell::search_keys(Button_Search,
        QList<QWidget*> {DBLookupComboBox_Pol_Type, DBLookupComboBox_Policy, DBLookupComboBox_Level, Edit1, Edit2,
            Edit3, DBLookupComboBox_User}
            + timeWindow->inputs());

    auto* criteria = new QGridLayout;
    add_criterion(criteria, 0, 0, QStringLiteral("Policy Type"), DBLookupComboBox_Pol_Type);
    add_criterion(criteria, 0, 1, QStringLiteral("Policy Name"), DBLookupComboBox_Policy);
    add_criterion(criteria, 0, 2, QStringLiteral("Debug Level"), DBLookupComboBox_Level);
    add_criterion(criteria, 1, 0, QStringLiteral("Rule Name"), Edit1);
    add_criterion(criteria, 1, 1, QStringLiteral("Condition Code"), Edit2);
    add_criterion(criteria, 1, 2, QStringLiteral("Debug Log"), Edit3);
    add_criterion(criteria, 2, 0, QStringLiteral("Username"), DBLookupComboBox_User);
    timeWindow->layOut(criteria, 3);
    criteria->addWidget(Button_Search, 4, 4);
    lay_out_list_window(
        this, criteria, QStringLiteral("Policy Debug"), cxGrid1DBTableView1, {Button_Delete}, StatusBar1);
    resize(1200, 660);
}

void Tfr_sys_pol_debug::FormActivate()
{
    // All four lookups are opened on activation; the debug rows are read only by Search.
    open_closed({v_sys_pol_type, v_policy_all, v_sys_pol_debug_level, v_acm_user});
}

void Tfr_sys_pol_debug::Button_SearchClick()
{
    using shell::SearchCriterion;
    // No level chosen gives an empty condition. 'Policy' gives " rule_id is null", and any other
    // key, which here can only be 'Rule', gives " cond_id is null". The leading space matches how
    // the other conditions are joined.
    const auto level = [this]() -> QString {
        if (!DBLookupComboBox_Level->hasValue())
            return {};
        return DBLookupComboBox_Level->keyValue().toString() == QLatin1String("Policy")
            ? QStringLiteral(" rule_id is null")
            : QStringLiteral(" cond_id is null");
    };
    // The ids of the two lookups, the level condition, the three lower-case like texts, the user
    // and the time window are combined into one clause.
    const auto where = shell::build_search_where({SearchCriterion::lookupId(QStringLiteral("policy_type_id"),
                                                      DBLookupComboBox_Pol_Type, QStringLiteral("Policy Type")),
        SearchCriterion::lookupId(QStringLiteral("policy_id"), DBLookupComboBox_Policy, QStringLiteral("Policy Name")),
        SearchCriterion::custom(level), SearchCriterion::lowerLike(QStringLiteral("rule_name"), Edit1),
        SearchCriterion::lowerLike(QStringLiteral("cond_code"), Edit2),
        SearchCriterion::lowerLike(QStringLiteral("debug_log"), Edit3),
        SearchCriterion::lookupText(QStringLiteral("username"), DBLookupComboBox_User), timeWindow->criterion()});
    // As in the error log, the search runs only when a clause comes back, and that clause follows
    // the alias t directly.
    if (where)
        runLogSearch(v_sys_pol_debug,
            QStringLiteral("select t.rowid, t.* from v_sys_pol_debug t") + *where
                + QStringLiteral(" order by t.timestamp_sts"),
            StatusBar1, cxGrid1DBTableView1);
}

void Tfr_sys_pol_debug::Button_DeleteClick()
{
    // The dialog is fr_sys_pol_debug_del, which is parented to this window so that showDeletion
    // places it over it.
    showDeletion(cxGrid1DBTableView1, fr_sys_pol_debug_del);
}

void create_log_windows(QWidget* mainWindow)
{
    using shell::WindowRegistry;
    // Each log window is created before its delete dialog, because the dialog takes the window as
    // its parent.
    fr_sys_error_log = new Tfr_sys_error_log(mainWindow);
    WindowRegistry::add(QStringLiteral("fr_sys_error_log"), fr_sys_error_log);
    // The constructor flag is false for the error log's dialog and true for the policy debug's.
    // The object name and title are set after construction, followed by keep_title_whole.
    fr_sys_error_log_del = new LogDeleteDialog(false, fr_sys_error_log);
    fr_sys_error_log_del->setObjectName(QStringLiteral("fr_sys_error_log_del"));
    fr_sys_error_log_del->setWindowTitle(QStringLiteral("Delete System Error Log"));
    ui::keep_title_whole(fr_sys_error_log_del);
    WindowRegistry::add(QStringLiteral("fr_sys_error_log_del"), fr_sys_error_log_del);
    fr_sys_pol_debug = new Tfr_sys_pol_debug(mainWindow);
    WindowRegistry::add(QStringLiteral("fr_sys_pol_debug"), fr_sys_pol_debug);
    fr_sys_pol_debug_del = new LogDeleteDialog(true, fr_sys_pol_debug);
    fr_sys_pol_debug_del->setObjectName(QStringLiteral("fr_sys_pol_debug_del"));
    fr_sys_pol_debug_del->setWindowTitle(QStringLiteral("Delete Policy Debug"));
    ui::keep_title_whole(fr_sys_pol_debug_del);
    WindowRegistry::add(QStringLiteral("fr_sys_pol_debug_del"), fr_sys_pol_debug_del);
}

} // namespace zx::administration
