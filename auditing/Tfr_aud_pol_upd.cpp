/*
 * Edits one audit policy, the current row of the policy list's data set: its name, its description
 * and its two switches. Its type is shown but never sent. The dialog also shows the policy's
 * audits on two tabs, of which only the tab matching the policy type stays visible. Saving sends
 * P_AUD_POL_UPD with the bound POLICY_ID; two more buttons delete the policy's cache and import
 * default audits. FormActivate runs on every show and activation, so the audit lists and the
 * chosen tab follow the list's current row.
 */
#include "Tfr_aud_pol_upd.h"

#include "AudPolAuditTab.h"
#include "Tfr_aud_pol.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/MemoText.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/StatusBar.h"
#include "policies/RowAuditFields.h"
#include "shell/ConfirmedCall.h"
#include "shell/MsgDlg.h"
#include "shell/RunServerProcedure.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zx::auditing {

// Guarded pointer to the open dialog; it turns null by itself once the dialog is destroyed.
QPointer<Tfr_aud_pol_upd> fr_aud_pol_upd;

using shell::ServerArg;

// Both audit tabs read the list's data set, so they work on the same policy row as the dialog.
Tfr_aud_pol_upd::Tfr_aud_pol_upd(Tfr_aud_pol* list, QWidget* parent)
    : RecordDialog(Mode::Edit, parent)
    , Edit1(new QLineEdit(this))
    , Memo1(new QPlainTextEdit(this))
    , DBEdit_Type(new ui::DBEdit(this))
    , CheckBox_Use_Cache(new QCheckBox(QStringLiteral("Use Cache"), this))
    , CheckBox_Debug_Log(new QCheckBox(QStringLiteral("Debug Log"), this))
    , Button_Save(ui::named<QPushButton>(this, QStringLiteral("Button_Save"), QStringLiteral("Save")))
    , Button_Del_Cache(ui::named<QPushButton>(this, QStringLiteral("Button_Del_Cache"), QStringLiteral("Del. Cache")))
    , cxPageControl_Audits(new QTabWidget(this))
    , TabSheet_Stmt(new AudPolAuditTab(AuditKind::statements(), list->dataSet(), cxPageControl_Audits))
    , TabSheet_Obj(new AudPolAuditTab(AuditKind::objects(), list->dataSet(), cxPageControl_Audits))
    , Panel_Ora_Def_Aud(new QGroupBox(QStringLiteral("Oracle Def. Audits"), this))
    , Button_Import(
          ui::named<QPushButton>(Panel_Ora_Def_Aud, QStringLiteral("Button_Import"), QStringLiteral("Import")))
    , StatusBar1(new ui::StatusBar(this))
    , m_list(list)
{
    setObjectName(QStringLiteral("fr_aud_pol_upd"));
    setWindowTitle(QStringLiteral("Standard Audit Policy"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Limits the name to 200 characters and the description to 1000 characters, with line breaks
    // kept as typed.
    Edit1->setMaxLength(200);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    ui::limit_memo(Memo1, 1000, ui::LineBreaks::AsTyped);
    Memo1->setMaximumHeight(90);
    DBEdit_Type->setObjectName(QStringLiteral("DBEdit_Type"));
    // The type is bound to the list row and cannot be edited. ClickFocus keeps it out of the tab
    // order.
    DBEdit_Type->setDataBinding(list->dataSet(), QStringLiteral("TYPE_CODE"));
    ui::InputColors::setEditable({Edit1, Memo1}, true);
    ui::InputColors::setEditable(DBEdit_Type, false);
    DBEdit_Type->setFocusPolicy(Qt::ClickFocus);
    CheckBox_Use_Cache->setObjectName(QStringLiteral("CheckBox_Use_Cache"));
    CheckBox_Debug_Log->setObjectName(QStringLiteral("CheckBox_Debug_Log"));
    cxPageControl_Audits->setObjectName(QStringLiteral("cxPageControl_Audits"));
    TabSheet_Stmt->setObjectName(QStringLiteral("TabSheet_Stmt"));
    TabSheet_Obj->setObjectName(QStringLiteral("TabSheet_Obj"));
    Panel_Ora_Def_Aud->setObjectName(QStringLiteral("Panel_Ora_Def_Aud"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    cxPageControl_Audits->addTab(TabSheet_Stmt, QStringLiteral("Statement Audits"));
    cxPageControl_Audits->addTab(TabSheet_Obj, QStringLiteral("Object Audits"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Policy Name"), Edit1);
    form->addRow(QStringLiteral("Policy Description"), Memo1);
    form->addRow(QStringLiteral("Type"), DBEdit_Type);
    auto* switches = new QHBoxLayout;
    switches->addWidget(CheckBox_Use_Cache);
    switches->addWidget(CheckBox_Debug_Log);
    switches->addStretch(1);
    switches->addWidget(Button_Save);
    switches->addWidget(Button_Del_Cache);
    auto* import = new QHBoxLayout(Panel_Ora_Def_Aud);
    import->addWidget(Button_Import);
    auto* rules = new QGroupBox(QStringLiteral("Policy Rules"), this);
    auto* rulesLayout = new QVBoxLayout(rules);
    rulesLayout->addWidget(cxPageControl_Audits);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(switches);
    layout->addWidget(rules, 1);
    layout->addWidget(Panel_Ora_Def_Aud, 0, Qt::AlignLeft);
    layout->addWidget(new policies::RowAuditFields(list->dataSet(), this));
    layout->addWidget(StatusBar1);
    resize(1000, 700);

    // POLICY_ID becomes parentKey(), the first argument of every server call this dialog makes.
    bindParentKey(list->dataSet(), QStringLiteral("POLICY_ID"));
    setParentList(list->dataSet(), ParentRefresh::RefreshRecord);
    setStatusBar(StatusBar1);
    connect(Button_Save, &QPushButton::clicked, this, &RecordDialog::save);
    connect(Button_Del_Cache, &QPushButton::clicked, this, &Tfr_aud_pol_upd::Button_Del_CacheClick);
    connect(Button_Import, &QPushButton::clicked, this, &Tfr_aud_pol_upd::Button_ImportClick);
}

// A switch is ticked only when its field is exactly 1; null or any other value leaves it unticked.
void Tfr_aud_pol_upd::loadRow(const db::DataSet& row)
{
    Edit1->setText(row.fieldText(QStringLiteral("POLICY_NAME")));
    Memo1->setPlainText(row.fieldText(QStringLiteral("POLICY_DESC")));
    CheckBox_Use_Cache->setChecked(row.fieldValue(QStringLiteral("USE_CACHE")).toInt() == 1);
    CheckBox_Debug_Log->setChecked(row.fieldValue(QStringLiteral("DEBUG_LOG")).toInt() == 1);
}

void Tfr_aud_pol_upd::showEvent(QShowEvent* event)
{
    // Only the policy UNDEFINED imports the database's default audits.
    Panel_Ora_Def_Aud->setVisible(m_list->dataSet()->fieldValue(QStringLiteral("POLICY_ID")).toLongLong() == 0);
    // FormActivate runs after the base show, so the tabs are chosen for the row as it is once the
    // dialog is visible.
    RecordDialog::showEvent(event);
    FormActivate();
}

// Each time the window becomes active again, the tabs are re-chosen, because the list's current
// row may have moved meanwhile.
void Tfr_aud_pol_upd::changeEvent(QEvent* event)
{
    RecordDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

// Opens any closed audit list first. The type check below therefore never stops the lists from
// loading.
void Tfr_aud_pol_upd::FormActivate()
{
    for (AudPolAuditTab* tab : {TabSheet_Stmt, TabSheet_Obj}) {
        if (!tab->audits->isActive())
            tab->audits->open();
    }
    // An object policy holds object audits only, a statement policy statement audits only. Shown
    // without a policy (never through Open) it has no type to tell.
    if (m_list->dataSet()->currentRow() < 0)
        return;
    const int type = m_list->dataSet()->fieldValue(QStringLiteral("TYPE_ID")).toInt();
    // On an unknown type the error is shown and both tabs keep their previous visibility.
    if (type != 1 && type != 2) {
        shell::show_error(QStringLiteral("Unknown Policy Type non 1 - Obj, 2 - Stmt [Priv] !"));
        return;
    }
    // For example, type 1 shows only Object Audits and makes it current, while type 2 does the
    // same with Statement Audits.
    AudPolAuditTab* shown = type == 1 ? TabSheet_Obj : TabSheet_Stmt;
    cxPageControl_Audits->setTabVisible(cxPageControl_Audits->indexOf(TabSheet_Obj), type == 1);
    cxPageControl_Audits->setTabVisible(cxPageControl_Audits->indexOf(TabSheet_Stmt), type == 2);
    cxPageControl_Audits->setCurrentWidget(shown);
}

// Only lists that are already open are requeried; a closed one loads on the next activation.
void Tfr_aud_pol_upd::refreshAudits()
{
    for (AudPolAuditTab* tab : {TabSheet_Stmt, TabSheet_Obj}) {
        if (tab->audits->isActive())
            tab->audits->refresh();
    }
}

bool Tfr_aud_pol_upd::validate()
{
    // Only an empty name is refused, so a name made only of spaces passes. On refusal the result
    // is whatever fail returns for Edit1.
    return !Edit1->text().isEmpty() || fail(QStringLiteral("Enter Policy Name !"), Edit1);
}

// One call per save, with the arguments in this order: policy id, name, description, use-cache
// flag, debug-log flag.
QList<shell::ServerCall> Tfr_aud_pol_upd::serverCalls() const
{
    return {{QStringLiteral("P_AUD_POL_UPD"),
        {parentKey(), ServerArg::text(Edit1->text()), ServerArg::text(Memo1->toPlainText()),
            ServerArg::flag(CheckBox_Use_Cache->isChecked()), ServerArg::flag(CheckBox_Debug_Log->isChecked())}}};
}

shell::ServerCallOptions Tfr_aud_pol_upd::callOptions() const
{
    return {.statusText = QStringLiteral("Saving Standard Audit Policy..."),
        .successText = QStringLiteral("Standard Audit Policy saved !")};
}

// Asks first, then deletes the cache records of the bound policy only.
void Tfr_aud_pol_upd::Button_Del_CacheClick()
{
    shell::confirmed_call(QStringLiteral("Delete all Cache Records for this Policy ?"),
        {QStringLiteral("P_AUD_POL_CACHE_POL_DEL"), {parentKey()}},
        {.successText = QStringLiteral("All Cache Records deleted for this Policy !")});
}

// The import call takes no arguments. After it succeeds, only the statement audits are refreshed.
void Tfr_aud_pol_upd::Button_ImportClick()
{
    if (shell::confirmed_call(QStringLiteral("Import Oracle Default Audits from Oracle Database ?"),
            {QStringLiteral("P_AUD_POL_ORA_DF_SYNC"), {}},
            {.successText = QStringLiteral("Oracle Default Audits imported !")}))
        TabSheet_Stmt->audits->refresh();
}

} // namespace zx::auditing
