#include "Tfr_aud_pol_stmt_add_mlt.h"

#include "LoggedCall.h"
#include "NamedDataSet.h"
#include "UpperCaseInput.h"
#include "platform/db/DataSet.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/StatusBar.h"
#include "shell/BuildSearchWhere.h"
#include "shell/MsgDlg.h"
#include "shell/RunSearch.h"
#include "shell/RunServerProcedure.h"
#include "shell/SearchKeys.h"
#include "shell/SqlLiterals.h"
#include "shell/TextRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zx::auditing {

QPointer<Tfr_aud_pol_stmt_add_mlt> fr_aud_pol_stmt_add_mlt;

namespace {

const QStringList successNames {
    QStringLiteral("Success/Failure"), QStringLiteral("Success"), QStringLiteral("Failure")};

/// The success/failure column: a list of the three choices; the item keeps the id.
class SuccessDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->addItems(successNames);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QComboBox*>(editor)->setCurrentIndex(index.data(Qt::UserRole).toInt() - 1);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const int id = static_cast<QComboBox*>(editor)->currentIndex() + 1;
        model->setData(index, id, Qt::UserRole);
        model->setData(index, successNames.value(id - 1), Qt::DisplayRole);
    }
};

QStandardItem* flagItem(int value, bool editable)
{
    auto* item = new QStandardItem;
    item->setCheckable(true);
    item->setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
    item->setEditable(false);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    return item;
}

ui::DBLookupComboBox* lookup(QWidget* owner, const char* name, db::DataSet* list, const char* key, const char* shown)
{
    auto* box = new ui::DBLookupComboBox(owner);
    box->setObjectName(QString::fromLatin1(name));
    box->setListSource(list, QString::fromLatin1(key), {QString::fromLatin1(shown)});
    ui::InputColors::setEditable(box, true);
    return box;
}

QStringList dualPair(const char* idName, const char* textName, const char* no, const char* yes)
{
    return {QStringLiteral("select 0 as %1, '%2' as  %3 from dual")
                .arg(QLatin1String(idName), QLatin1String(no), QLatin1String(textName)),
        QStringLiteral("union all"),
        QStringLiteral("select 1 as %1, '%2' as  %3 from dual")
            .arg(QLatin1String(idName), QLatin1String(yes), QLatin1String(textName))};
}

} // namespace

Tfr_aud_pol_stmt_add_mlt::Tfr_aud_pol_stmt_add_mlt(db::DataSet* policies, QWidget* parent)
    : QWidget(parent, Qt::Window)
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
    , v_audit_success_clause(named_data_set("v_audit_success_clause",
          {QStringLiteral("select 1 as Audit_Success_Id, 'Success/Failure' as  Audit_Success_Name from dual"),
              QStringLiteral("union all"),
              QStringLiteral("select 2 as Audit_Success_Id, 'Success' as  Audit_Success_Name from dual"),
              QStringLiteral("union all"),
              QStringLiteral("select 3 as Audit_Success_Id, 'Failure' as  Audit_Success_Name from dual")},
          this))
    , Edit_Aud_Option(new QLineEdit(this))
    , DBLookupComboBox_Is_Shortcut(
          lookup(this, "DBLookupComboBox_Is_Shortcut", v_is_shortcut, "IS_SHORCUT_ID", "IS_SHORCUT_NAME"))
    , DBLookupComboBox_Is_Sys_Priv(
          lookup(this, "DBLookupComboBox_Is_Sys_Priv", v_is_sys_priv, "IS_SYS_PRIV_ID", "IS_SYS_PRIV_NAME"))
    , DBLookupComboBox_Stmt(lookup(this, "DBLookupComboBox_Stmt", v_aud_sys_stmt_opt_stmt, "STMT_NAME", "STMT_NAME"))
    , DBLookupComboBox_Obj_Type(
          lookup(this, "DBLookupComboBox_Obj_Type", v_aud_sys_stmt_opt_obj_type, "OBJ_TYPE", "OBJ_TYPE"))
    , Button_Search_AO(ui::command_button(QStringLiteral("Button_Search_AO"), QStringLiteral("Search"), this))
    , CheckBox_ALL_Obj(new QCheckBox(QStringLiteral("Check All"), this))
    , DBLookupComboBox_SF(
          lookup(this, "DBLookupComboBox_SF", v_audit_success_clause, "AUDIT_SUCCESS_ID", "AUDIT_SUCCESS_NAME"))
    , dxMem_aud_option(new QStandardItemModel(0, ColumnCount, this))
    , cxGrid_Options(new QTableView(this))
    , Label_Rec_No(new QLabel(QStringLiteral("Rec No = 0"), this))
    , Edit_Aud_User(new QLineEdit(this))
    , Button_Search_AU(ui::command_button(QStringLiteral("Button_Search_AU"), QStringLiteral("Search"), this))
    , CheckBox_ALL_User(new QCheckBox(QStringLiteral("Check All"), this))
    , CheckListBox_Aud_User(new QListWidget(this))
    , Button_Add(ui::command_button(QStringLiteral("Button_Add"), QStringLiteral("Add"), this))
    , CheckBox_Status(new QCheckBox(QStringLiteral("Active"), this))
    , cxPageControl(new QTabWidget(this))
    , Memo_Log(new QPlainTextEdit(this))
    , StatusBar1(new ui::StatusBar(this))
    , m_policies(policies)
{
    setObjectName(QStringLiteral("fr_aud_pol_stmt_add_mlt"));
    setWindowTitle(QStringLiteral("Add Statement Audits"));
    setWindowModality(Qt::ApplicationModal);
    Edit_Aud_Option->setObjectName(QStringLiteral("Edit_Aud_Option"));
    Edit_Aud_Option->setMaxLength(80);
    upper_case_input(Edit_Aud_Option);
    Edit_Aud_User->setObjectName(QStringLiteral("Edit_Aud_User"));
    Edit_Aud_User->setMaxLength(80);
    ui::InputColors::setEditable({Edit_Aud_Option, Edit_Aud_User}, true);
    CheckBox_ALL_Obj->setObjectName(QStringLiteral("CheckBox_ALL_Obj"));
    CheckBox_ALL_User->setObjectName(QStringLiteral("CheckBox_ALL_User"));
    CheckBox_Status->setObjectName(QStringLiteral("CheckBox_Status"));
    CheckListBox_Aud_User->setObjectName(QStringLiteral("CheckListBox_Aud_User"));
    Memo_Log->setObjectName(QStringLiteral("Memo_Log"));
    Memo_Log->setReadOnly(true);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    cxGrid_Options->setObjectName(QStringLiteral("cxGrid_Options"));
    dxMem_aud_option->setHorizontalHeaderLabels({QStringLiteral("Selected"), QStringLiteral("Audit Option"),
        QStringLiteral("Is Shortcut"), QStringLiteral("Is Sys. Priv."), QStringLiteral("Success Failure")});
    cxGrid_Options->setModel(dxMem_aud_option);
    cxGrid_Options->setItemDelegateForColumn(SuccessId, new SuccessDelegate(cxGrid_Options));
    cxGrid_Options->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid_Options->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid_Options->verticalHeader()->hide();
    cxGrid_Options->setColumnWidth(AuditOption, 260);
    cxGrid_Options->setColumnWidth(SuccessId, 130);

    // Audit Operations tab.
    auto* options = new QGroupBox(QStringLiteral("Search Options"));
    auto* optionGrid = new QHBoxLayout(options);
    optionGrid->addWidget(new QLabel(QStringLiteral("Statement [Audit Option]")));
    optionGrid->addWidget(Edit_Aud_Option, 1);
    const std::pair<const char*, QWidget*> lookups[]
        = {{"Is Shortcut", DBLookupComboBox_Is_Shortcut}, {"Is System Priv.", DBLookupComboBox_Is_Sys_Priv},
            {"Statement", DBLookupComboBox_Stmt}, {"Object Type", DBLookupComboBox_Obj_Type}};
    for (const auto& [label, box] : lookups) {
        box->setMinimumWidth(130);
        optionGrid->addWidget(new QLabel(QString::fromLatin1(label)));
        optionGrid->addWidget(box);
    }
    optionGrid->addWidget(Button_Search_AO);
    auto* statements = new QGroupBox(QStringLiteral("Statements for Audit [Audit Options]"));
    auto* statementsLayout = new QVBoxLayout(statements);
    auto* statementsBar = new QHBoxLayout;
    statementsBar->addWidget(CheckBox_ALL_Obj);
    statementsBar->addWidget(new QLabel(QStringLiteral("Success/Failure")));
    statementsBar->addWidget(DBLookupComboBox_SF);
    statementsBar->addStretch(1);
    statementsLayout->addLayout(statementsBar);
    statementsLayout->addWidget(cxGrid_Options, 1);
    statementsLayout->addWidget(Label_Rec_No);
    auto* users = new QGroupBox(QStringLiteral("Audit Users"));
    auto* usersLayout = new QVBoxLayout(users);
    auto* userSearch = new QHBoxLayout;
    userSearch->addWidget(new QLabel(QStringLiteral("User")));
    userSearch->addWidget(Edit_Aud_User, 1);
    userSearch->addWidget(Button_Search_AU);
    usersLayout->addLayout(userSearch);
    usersLayout->addWidget(CheckBox_ALL_User);
    usersLayout->addWidget(CheckListBox_Aud_User, 1);
    auto* operations = new QWidget;
    auto* operationsLayout = new QVBoxLayout(operations);
    operationsLayout->addWidget(options);
    auto* middle = new QHBoxLayout;
    middle->addWidget(statements, 3);
    middle->addWidget(users, 1);
    operationsLayout->addLayout(middle, 1);
    auto* logTab = new QGroupBox(QStringLiteral("Audit Operation result log"));
    auto* logLayout = new QVBoxLayout(logTab);
    logLayout->addWidget(Memo_Log);
    cxPageControl->addTab(operations, QStringLiteral("Audit Operations"));
    cxPageControl->addTab(logTab, QStringLiteral("Audit Operations Log"));
    auto* top = new QHBoxLayout;
    top->addWidget(cxPageControl, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(Button_Add);
    side->addWidget(CheckBox_Status);
    side->addStretch(1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(StatusBar1);
    resize(1250, 700);

    connect(Button_Search_AO, &QPushButton::clicked, this, &Tfr_aud_pol_stmt_add_mlt::Button_Search_AOClick);
    connect(Button_Search_AU, &QPushButton::clicked, this, &Tfr_aud_pol_stmt_add_mlt::Button_Search_AUClick);
    connect(CheckBox_ALL_Obj, &QCheckBox::clicked, this, &Tfr_aud_pol_stmt_add_mlt::CheckBox_ALL_ObjClick);
    connect(CheckBox_ALL_User, &QCheckBox::clicked, this, &Tfr_aud_pol_stmt_add_mlt::CheckBox_ALL_UserClick);
    connect(Button_Add, &QPushButton::clicked, this, &Tfr_aud_pol_stmt_add_mlt::Button_AddClick);
    shell::search_keys(Button_Search_AO, {Edit_Aud_Option, DBLookupComboBox_Is_Shortcut, DBLookupComboBox_Is_Sys_Priv});
    shell::search_keys(Button_Search_AU, {Edit_Aud_User});
}

void Tfr_aud_pol_stmt_add_mlt::showEvent(QShowEvent* event)
{
    for (db::DataSet* list :
        {v_is_shortcut, v_is_sys_priv, v_aud_sys_stmt_opt_stmt, v_aud_sys_stmt_opt_obj_type, v_audit_success_clause}) {
        if (!list->isActive())
            list->open();
    }
    QWidget::showEvent(event);
    if (!isAncestorOf(focusWidget()))
        Edit_Aud_Option->setFocus();
}

void Tfr_aud_pol_stmt_add_mlt::appendOption(const QString& option, int isShortcut, int isSysPriv, int successId)
{
    auto* success = new QStandardItem(successNames.value(successId - 1));
    success->setData(successId, Qt::UserRole);
    auto* name = new QStandardItem(option);
    name->setEditable(false);
    dxMem_aud_option->appendRow({flagItem(CheckBox_ALL_Obj->isChecked() ? 1 : 0, true), name,
        flagItem(isShortcut, false), flagItem(isSysPriv, false), success});
}

void Tfr_aud_pol_stmt_add_mlt::Button_Search_AOClick()
{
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
    if (!where)
        return;
    const QString always = QStringLiteral(
        " where exists ( select a.option_id from v_aud_sys_stmt_opt_act a where a.option_id = t.option_id and "
        "act_enabled = 1 )  and t.option_name <> 'ALL STATEMENTS'");
    shell::run_search(v_aud_sys_stmt_opt,
        QStringLiteral("select t.rowid, t.* from v_aud_sys_stmt_opt t ") + always + *where
            + QStringLiteral(" order by t.option_name"),
        shell::statusBarText(StatusBar1), nullptr);
    const int chosen = DBLookupComboBox_SF->hasValue() ? DBLookupComboBox_SF->keyValue().toInt() : 1;
    dxMem_aud_option->removeRows(0, dxMem_aud_option->rowCount());
    cxGrid_Options->setUpdatesEnabled(false);
    bool warned = false;
    for (int row = 0; row < v_aud_sys_stmt_opt->recordCount(); ++row) {
        const QString option = v_aud_sys_stmt_opt->value(row, QStringLiteral("OPTION_NAME")).toString();
        int success = chosen;
        if (option == QLatin1String("NOT EXISTS") && success == 2) {
            if (!warned)
                shell::msg_dlg(
                    QStringLiteral("NOT EXISTS cannot be audited for Success. Success/Failure set instead !"),
                    QStringLiteral("Warning"), 0, 1);
            warned = true;
            success = 1;
        }
        appendOption(option, v_aud_sys_stmt_opt->value(row, QStringLiteral("IS_SHORTCUT")).toInt(),
            v_aud_sys_stmt_opt->value(row, QStringLiteral("IS_SYS_PRIV")).toInt(), success);
    }
    cxGrid_Options->setUpdatesEnabled(true);
    v_aud_sys_stmt_opt->close();
    m_searched = true;
    Label_Rec_No->setText(QStringLiteral("Rec No = %1").arg(dxMem_aud_option->rowCount()));
    if (dxMem_aud_option->rowCount() > 0) {
        cxGrid_Options->setCurrentIndex(dxMem_aud_option->index(0, AuditOption));
        cxGrid_Options->setFocus();
    }
}

void Tfr_aud_pol_stmt_add_mlt::Button_Search_AUClick()
{
    const auto where
        = shell::build_search_where({shell::SearchCriterion::lowerLike(QStringLiteral("username"), Edit_Aud_User)});
    if (!where)
        return;
    shell::run_search(v_acm_user,
        QStringLiteral("select t.* from v_acm_user t ") + *where + QStringLiteral(" order by t.username"),
        shell::statusBarText(StatusBar1), nullptr);
    CheckListBox_Aud_User->clear();
    for (int row = 0; row < v_acm_user->recordCount(); ++row) {
        auto* item
            = new QListWidgetItem(v_acm_user->value(row, QStringLiteral("USERNAME")).toString(), CheckListBox_Aud_User);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void Tfr_aud_pol_stmt_add_mlt::CheckBox_ALL_ObjClick()
{
    const Qt::CheckState state = CheckBox_ALL_Obj->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int row = 0; row < dxMem_aud_option->rowCount(); ++row)
        dxMem_aud_option->item(row, Selected)->setCheckState(state);
    if (dxMem_aud_option->rowCount() > 0)
        cxGrid_Options->setCurrentIndex(dxMem_aud_option->index(0, AuditOption));
}

void Tfr_aud_pol_stmt_add_mlt::CheckBox_ALL_UserClick()
{
    const Qt::CheckState state = CheckBox_ALL_User->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int row = 0; row < CheckListBox_Aud_User->count(); ++row)
        CheckListBox_Aud_User->item(row)->setCheckState(state);
    if (CheckListBox_Aud_User->count() > 0)
        CheckListBox_Aud_User->setCurrentRow(0);
}

bool Tfr_aud_pol_stmt_add_mlt::checkRun()
{
    const auto error = [](const char* text) {
        shell::msg_dlg(QString::fromLatin1(text), QStringLiteral("Error"), 1, 1);
        return false;
    };
    if (!m_searched)
        return error("Data not opened !");
    if (dxMem_aud_option->rowCount() == 0)
        return error("No record[s] found !");
    if (!cxGrid_Options->currentIndex().isValid())
        return error("Select a record !");
    // A value still being edited in the grid is not taken.
    const auto* editor = cxGrid_Options->viewport()->findChild<QComboBox*>();
    if (editor && editor->isVisible())
        return error("Unsaved record in Statements for Audit [Audit Options] !");
    bool anyOption = false;
    for (int row = 0; row < dxMem_aud_option->rowCount(); ++row)
        anyOption = anyOption || dxMem_aud_option->item(row, Selected)->checkState() == Qt::Checked;
    if (!anyOption)
        return error("Choose at least one Statement Audit !");
    if (CheckListBox_Aud_User->count() == 0)
        return error("No Audit Users found !");
    bool anyUser = false;
    for (int row = 0; row < CheckListBox_Aud_User->count(); ++row)
        anyUser = anyUser || CheckListBox_Aud_User->item(row)->checkState() == Qt::Checked;
    if (!anyUser) {
        CheckListBox_Aud_User->setCurrentRow(0);
        return error("Choose at least one Audited User !");
    }
    return true;
}

void Tfr_aud_pol_stmt_add_mlt::Button_AddClick()
{
    if (!checkRun())
        return;
    Prompt_Errors = true;
    Memo_Log->clear();
    Memo_Log->appendPlainText(QStringLiteral("-- Statement Audits started: ")
        + QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")));
    const QVariant policy = m_policies->fieldValue(QStringLiteral("POLICY_ID"));
    const bool active = CheckBox_Status->isChecked();
    const QString status = active ? QStringLiteral("Status Active") : QStringLiteral("Status Inactive");
    cxGrid_Options->setUpdatesEnabled(false);
    for (int row = 0; row < dxMem_aud_option->rowCount(); ++row) {
        if (dxMem_aud_option->item(row, Selected)->checkState() != Qt::Checked)
            continue;
        cxGrid_Options->setCurrentIndex(dxMem_aud_option->index(row, AuditOption));
        const QString option = dxMem_aud_option->item(row, AuditOption)->text();
        const int success = dxMem_aud_option->item(row, SuccessId)->data(Qt::UserRole).toInt();
        for (int user = 0; user < CheckListBox_Aud_User->count(); ++user) {
            QListWidgetItem* item = CheckListBox_Aud_User->item(user);
            CheckListBox_Aud_User->setCurrentItem(item);
            if (item->checkState() != Qt::Checked)
                continue;
            const QString head = QStringLiteral("Auditing ") + option + QStringLiteral(" for user ")
                + shell::sql_quoted(item->text()) + QLatin1Char(' ') + status;
            // A value changed in the grid after the search is checked again: never sent.
            std::optional<QString> error;
            if (option == QLatin1String("NOT EXISTS") && success == 2)
                error = QStringLiteral("NOT EXISTS cannot be audited for Success !");
            else
                error = logged_call({QStringLiteral("P_AUD_POL_STMT_INS"),
                    {shell::ServerArg::number(policy), shell::ServerArg::text(option),
                        shell::ServerArg::text(item->text()), shell::ServerArg::number(success),
                        shell::ServerArg::flag(active)}});
            if (!error) {
                Memo_Log->appendPlainText(head + QStringLiteral(": OK"));
                continue;
            }
            Memo_Log->appendPlainText(head + QStringLiteral(": ") + *error);
            if (Prompt_Errors
                && shell::msg_dlg(shell::ora_err_text(*error) + QStringLiteral(" Continue prompting error messages ?"),
                       QStringLiteral("Error"), 1, 3)
                    != 6)
                Prompt_Errors = false;
        }
    }
    if (dxMem_aud_option->rowCount() > 0)
        cxGrid_Options->setCurrentIndex(dxMem_aud_option->index(0, AuditOption));
    cxGrid_Options->setUpdatesEnabled(true);
}

} // namespace zx::auditing
