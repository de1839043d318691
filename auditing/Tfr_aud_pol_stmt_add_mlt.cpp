/*
 * Runs the "Add Statement Audits" form, which adds many statement audits to the current policy at
 * once. The option search fills the base class's table and the user search fills its check list.
 * For each ticked option and ticked user, the base class then asks addPair for one server call or
 * one refusal. Six data sets feed the form: four are lookup lists that showEvent opens once, and
 * two are result sets that the searches fill. NOT EXISTS is downgraded when it is searched and
 * refused again when it is added.
 */
#include "Tfr_aud_pol_stmt_add_mlt.h"

#include "LoggedCall.h"
#include "NamedDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/InputEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "shell/BuildSearchWhere.h"
#include "shell/MsgDlg.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/SearchKeys.h"
#include "shell/SqlLiterals.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace zx::auditing {

// Guarded pointer to the form's instance; it turns null by itself once the form is destroyed.
QPointer<Tfr_aud_pol_stmt_add_mlt> fr_aud_pol_stmt_add_mlt;

namespace {

// Texts and widget names handed to AudPolBulkAdder, which builds the common parts of the form from
// them.
const BulkAdderWords words {"fr_aud_pol_stmt_add_mlt", "Add Statement Audits", "Statements for Audit [Audit Options]",
    "Audit Users", "CheckBox_ALL_Obj", "CheckBox_ALL_User", "CheckListBox_Aud_User",
    "Choose at least one Statement Audit !", "No Audit Users found !", "Choose at least one Audited User !",
    "-- Statement Audits started: "};

// Builds a lookup combo whose rows come from list, keyed by the key column and showing the shown
// column, so keyValue() later yields the key column's value.
ui::DBLookupComboBox* lookup(QWidget* owner, const char* name, db::DataSet* list, const char* key, const char* shown)
{
    auto* box = new ui::DBLookupComboBox(owner);
    box->setObjectName(QString::fromLatin1(name));
    box->setListSource(list, QString::fromLatin1(key), {QString::fromLatin1(shown)});
    ui::InputColors::setEditable(box, true);
    box->setMinimumWidth(130);
    return box;
}

// Returns the SQL lines of a two-row list: id 0 with text no, then id 1 with text yes. For
// example, dualPair("A", "B", "off", "on") gives "select 0 as A, 'off' as  B from dual", "union
// all", "select 1 as A, 'on' as  B from dual". The lookups name these columns in upper case
// because Oracle returns unquoted aliases that way.
QStringList dualPair(const char* idName, const char* textName, const char* no, const char* yes)
{
    const auto line = [&](int id, const char* text) {
        return QStringLiteral("select %1 as %2, '%3' as  %4 from dual")
            .arg(QString::number(id), QLatin1String(idName), QLatin1String(text), QLatin1String(textName));
    };
    return {line(0, no), QStringLiteral("union all"), line(1, yes)};
}

} // namespace

// The five captions follow the Column enum, which addPair uses as column indexes.
// v_aud_sys_stmt_opt gets no SQL here because each option search supplies its own.
// dxMem_aud_option and CheckListBox_Aud_User are only further names for the base class's table and
// check list.
Tfr_aud_pol_stmt_add_mlt::Tfr_aud_pol_stmt_add_mlt(db::DataSet* policies, QWidget* parent)
    : AudPolBulkAdder(words,
        {QStringLiteral("Selected"), QStringLiteral("Audit Option"), QStringLiteral("Is Shortcut"),
            QStringLiteral("Is Sys. Priv."), QStringLiteral("Success Failure")},
        policies, parent)
    , v_aud_sys_stmt_opt(named_data_set("v_aud_sys_stmt_opt", {}, this))
    , v_acm_user(named_data_set("v_acm_user",
          {QStringLiteral("select t.* "), QStringLiteral("from v_acm_user  t"), QStringLiteral("order by t.username")},
          this))
    , v_is_shortcut(named_data_set(
          "v_is_shortcut", dualPair("Is_Shorcut_Id", "Is_Shorcut_Name", "Is non-Shorcut.", "Is Shorcut."), this))
    , v_is_sys_priv(named_data_set(
          "v_is_sys_priv", dualPair("Is_Sys_Priv_Id", "Is_Sys_Priv_Name", "Is non-Sys. Priv.", "Is Sys. Priv."), this))
    , v_aud_sys_stmt_opt_stmt(named_data_set("v_aud_sys_stmt_opt_stmt",
          {QStringLiteral("select distinct stmt_name"), QStringLiteral("from v_aud_sys_stmt_opt_act t"),
              QStringLiteral("where t.act_enabled = 1"), QStringLiteral("order by t.stmt_name")},
          this))
    , v_aud_sys_stmt_opt_obj_type(named_data_set("v_aud_sys_stmt_opt_obj_type",
          {QStringLiteral("select distinct obj_type"), QStringLiteral("from v_aud_sys_stmt_opt_act t"),
              QStringLiteral("where t.act_enabled = 1"), QStringLiteral("order by t.obj_type")},
          this))
    , Edit_Aud_Option(ui::input_edit(this, QStringLiteral("Edit_Aud_Option"), 80))
    , DBLookupComboBox_Is_Shortcut(
          lookup(this, "DBLookupComboBox_Is_Shortcut", v_is_shortcut, "IS_SHORCUT_ID", "IS_SHORCUT_NAME"))
    , DBLookupComboBox_Is_Sys_Priv(
          lookup(this, "DBLookupComboBox_Is_Sys_Priv", v_is_sys_priv, "IS_SYS_PRIV_ID", "IS_SYS_PRIV_NAME"))
    , DBLookupComboBox_Stmt(lookup(this, "DBLookupComboBox_Stmt", v_aud_sys_stmt_opt_stmt, "STMT_NAME", "STMT_NAME"))
    , DBLookupComboBox_Obj_Type(
          lookup(this, "DBLookupComboBox_Obj_Type", v_aud_sys_stmt_opt_obj_type, "OBJ_TYPE", "OBJ_TYPE"))
    , Button_Search_AO(ui::named<QPushButton>(this, QStringLiteral("Button_Search_AO"), QStringLiteral("Search")))
    , dxMem_aud_option(table)
    , Edit_Aud_User(ui::input_edit(this, QStringLiteral("Edit_Aud_User"), 80))
    , Button_Search_AU(ui::named<QPushButton>(this, QStringLiteral("Button_Search_AU"), QStringLiteral("Search")))
    , CheckListBox_Aud_User(checkList)
{
    ui::upper_case_input(Edit_Aud_Option);
    // Sets the edit's width to that of 14 'W' characters in its font.
    Edit_Aud_Option->setMinimumWidth(Edit_Aud_Option->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 14);
    Memo_Log->setReadOnly(true);
    setKeyboardRows(true);
    auto* options = new QGroupBox(QStringLiteral("Search Options"));
    auto* optionBar = new QHBoxLayout(options);
    optionBar->addWidget(new QLabel(QStringLiteral("Statement [Audit Option]")));
    optionBar->addWidget(Edit_Aud_Option, 1);
    // The label/combo pairs go into the bar in this order, after the text edit and before the
    // Search button.
    const std::pair<const char*, QWidget*> lookups[]
        = {{"Is Shortcut", DBLookupComboBox_Is_Shortcut}, {"Is System Priv.", DBLookupComboBox_Is_Sys_Priv},
            {"Statement", DBLookupComboBox_Stmt}, {"Object Type", DBLookupComboBox_Obj_Type}};
    for (const auto& [label, box] : lookups) {
        optionBar->addWidget(new QLabel(QString::fromLatin1(label)));
        optionBar->addWidget(box);
    }
    optionBar->addWidget(Button_Search_AO);
    // Index 0 puts the search options above what the base class already laid out.
    operationsLayout()->insertWidget(0, options);
    auto* userSearch = new QHBoxLayout;
    userSearch->addWidget(new QLabel(QStringLiteral("User")));
    userSearch->addWidget(Edit_Aud_User, 1);
    userSearch->addWidget(Button_Search_AU);
    listLayout()->insertLayout(0, userSearch);

    connect(Button_Search_AO, &QPushButton::clicked, this, &Tfr_aud_pol_stmt_add_mlt::Button_Search_AOClick);
    connect(Button_Search_AU, &QPushButton::clicked, this, &Tfr_aud_pol_stmt_add_mlt::Button_Search_AUClick);
    // Only the text edit and the two yes/no lookups are tied to the option search here; the
    // statement and object-type combos are not.
    shell::search_keys(Button_Search_AO, {Edit_Aud_Option, DBLookupComboBox_Is_Shortcut, DBLookupComboBox_Is_Sys_Priv});
    shell::search_keys(Button_Search_AU, {Edit_Aud_User});
}

// Opens each lookup list the first time the form is shown; a list that is already active is not
// requeried. The focus goes to the option edit only when it is not already inside the form.
void Tfr_aud_pol_stmt_add_mlt::showEvent(QShowEvent* event)
{
    for (db::DataSet* list : {v_is_shortcut, v_is_sys_priv, v_aud_sys_stmt_opt_stmt, v_aud_sys_stmt_opt_obj_type}) {
        if (!list->isActive())
            list->open();
    }
    AudPolBulkAdder::showEvent(event);
    if (!isAncestorOf(focusWidget()))
        Edit_Aud_Option->setFocus();
}

// Searches the statement audit options, then rebuilds the table from the result with one row per
// option.
void Tfr_aud_pol_stmt_add_mlt::Button_Search_AOClick()
{
    // The returned criterion adds nothing when its combo is empty. Otherwise it keeps only options
    // that have an enabled action with the chosen value, e.g. a.stmt_name = the quoted statement
    // name.
    const auto exists = [](const char* column, ui::DBLookupComboBox* box) {
        return shell::SearchCriterion::custom([column, box] {
            if (!box->hasValue())
                return QString();
            return QStringLiteral("exists (select a.%1 from v_aud_sys_stmt_opt_act a where a.option_id = t.option_id "
                                  "and a.%1 = %2 and act_enabled = 1)")
                .arg(QLatin1String(column), shell::sql_quoted(box->keyValue().toString()));
        });
    };
    const auto where = shell::build_search_where(
        {shell::SearchCriterion::lowerLike(QStringLiteral("option_name"), Edit_Aud_Option),
            shell::SearchCriterion::lookupId(
                QStringLiteral("is_shortcut"), DBLookupComboBox_Is_Shortcut, QStringLiteral("Is Shortcut")),
            shell::SearchCriterion::lookupId(
                QStringLiteral("is_sys_priv"), DBLookupComboBox_Is_Sys_Priv, QStringLiteral("Is System Priv.")),
            exists("stmt_name", DBLookupComboBox_Stmt), exists("obj_type", DBLookupComboBox_Obj_Type)},
        shell::SearchJoin::AndOnly);
    // When no where text comes back, the search stops before the table is cleared, so the previous
    // rows stay.
    if (!where)
        return;
    // Always keeps only options that have at least one enabled action, and never offers ALL
    // STATEMENTS. The built criteria are appended directly after this text.
    const QString always = QStringLiteral(
        " where exists ( select a.option_id from v_aud_sys_stmt_opt_act a where a.option_id = t.option_id and "
        "act_enabled = 1 )  and t.option_name <> 'ALL STATEMENTS'");
    shell::run_search(v_aud_sys_stmt_opt,
        QStringLiteral("select t.rowid, t.* from v_aud_sys_stmt_opt t ") + always + *where
            + QStringLiteral(" order by t.option_name"),
        shell::statusBarText(StatusBar1), nullptr);
    // Every row gets the Success/Failure choice in effect now, except the one case below.
    const int chosen = defaultSuccess();
    clearTable();
    bool warned = false;
    for (int row = 0; row < v_aud_sys_stmt_opt->recordCount(); ++row) {
        const QString option = v_aud_sys_stmt_opt->value(row, QStringLiteral("OPTION_NAME")).toString();
        int success = chosen;
        // NOT EXISTS cannot be audited for success alone (value 2), so it gets 1 instead. The
        // warning appears at most once per search. For example, with a choice of 2, a NOT EXISTS
        // row gets 1 while the other rows keep 2.
        if (option == QLatin1String("NOT EXISTS") && success == 2) {
            if (!warned)
                shell::msg_dlg(
                    QStringLiteral("NOT EXISTS cannot be audited for Success. Success/Failure set instead !"),
                    QStringLiteral("Warning"), 0, 1);
            warned = true;
            success = 1;
        }
        appendRow({option},
            {v_aud_sys_stmt_opt->value(row, QStringLiteral("IS_SHORTCUT")).toInt(),
                v_aud_sys_stmt_opt->value(row, QStringLiteral("IS_SYS_PRIV")).toInt()},
            success);
    }
    // The rows now live in the table, so the data set is closed; the next search reopens it with
    // new SQL.
    v_aud_sys_stmt_opt->close();
    tableFilled();
}

// Searches users by name and replaces the check list with the usernames found, in username order.
void Tfr_aud_pol_stmt_add_mlt::Button_Search_AUClick()
{
    const auto where
        = shell::build_search_where({shell::SearchCriterion::lowerLike(QStringLiteral("username"), Edit_Aud_User)});
    // As with the option search, the list is left untouched when no where text is built.
    if (!where)
        return;
    shell::run_search(v_acm_user,
        QStringLiteral("select t.* from v_acm_user t ") + *where + QStringLiteral(" order by t.username"),
        shell::statusBarText(StatusBar1), nullptr);
    QStringList users;
    for (int row = 0; row < v_acm_user->recordCount(); ++row)
        users.append(v_acm_user->value(row, QStringLiteral("USERNAME")).toString());
    fillList(users);
}

// Called by the base class for one table row and one user. The option and the success value come
// from the row as it stands now, not from the search result. The policy id comes from the current
// row of policies, so that row must not move while pairs are added. The message text and either a
// refusal or the result of the P_AUD_POL_STMT_INS call are returned together.
AudPolBulkAdder::Pair Tfr_aud_pol_stmt_add_mlt::addPair(int row, const QString& user, bool active)
{
    const QString option = table->item(row, AuditOption)->text();
    const int success = table->item(row, SuccessId)->data(Qt::UserRole).toInt();
    Pair pair {QStringLiteral("Auditing ") + option + QStringLiteral(" for user ") + shell::sql_quoted(user)
            + QLatin1Char(' ') + statusText(active),
        std::nullopt};
    // A value changed in the grid after the search is checked again: never sent.
    if (option == QLatin1String("NOT EXISTS") && success == 2)
        pair.error = QStringLiteral("NOT EXISTS cannot be audited for Success !");
    else
        pair.error = logged_call({QStringLiteral("P_AUD_POL_STMT_INS"),
            {shell::ServerArg::number(policies()->fieldValue(QStringLiteral("POLICY_ID"))),
                shell::ServerArg::text(option), shell::ServerArg::text(user), shell::ServerArg::number(success),
                shell::ServerArg::flag(active)}});
    // Either way, pair.error now holds the refusal or whatever logged_call returned, together with
    // the message text.
    return pair;
}

} // namespace zx::auditing
