#include "PolicyWindows.h"

#include "ConditionListWindow.h"
#include "RuleConditionsPanel.h"
#include "SecuredAreaPanel.h"
#include "Tfr_acc_pol.h"
#include "Tfr_acc_pol_add.h"
#include "Tfr_acc_pol_cache.h"
#include "Tfr_acc_pol_cond_add.h"
#include "Tfr_acc_pol_cond_list.h"
#include "Tfr_acc_pol_cond_upd.h"
#include "Tfr_acc_pol_copy.h"
#include "Tfr_acc_pol_formula.h"
#include "Tfr_acc_pol_rule_add.h"
#include "Tfr_acc_pol_rule_formula.h"
#include "Tfr_acc_pol_rule_upd.h"
#include "Tfr_acc_pol_upd.h"
#include "Tfr_acc_pol_user.h"
#include "Tfr_aud_pol_cache.h"
#include "Tfr_rtp_ddl_pol.h"
#include "Tfr_rtp_ddl_pol_add.h"
#include "Tfr_rtp_ddl_pol_area_add.h"
#include "Tfr_rtp_ddl_pol_area_upd.h"
#include "Tfr_rtp_ddl_pol_cache.h"
#include "Tfr_rtp_ddl_pol_cond_add.h"
#include "Tfr_rtp_ddl_pol_cond_list.h"
#include "Tfr_rtp_ddl_pol_cond_upd.h"
#include "Tfr_rtp_ddl_pol_copy.h"
#include "Tfr_rtp_ddl_pol_formula.h"
#include "Tfr_rtp_ddl_pol_rule_add.h"
#include "Tfr_rtp_ddl_pol_rule_formula.h"
#include "Tfr_rtp_ddl_pol_rule_upd.h"
#include "Tfr_rtp_ddl_pol_upd.h"
#include "Tfr_rtp_ddl_pol_user.h"
#include "Tfr_rtp_dml_fga_pol.h"
#include "Tfr_rtp_dml_pol.h"
#include "Tfr_rtp_dml_pol_add.h"
#include "Tfr_rtp_dml_pol_cache.h"
#include "Tfr_rtp_dml_pol_cond_add.h"
#include "Tfr_rtp_dml_pol_cond_list.h"
#include "Tfr_rtp_dml_pol_cond_upd.h"
#include "Tfr_rtp_dml_pol_copy.h"
#include "Tfr_rtp_dml_pol_rule_add.h"
#include "Tfr_rtp_dml_pol_rule_formula.h"
#include "Tfr_rtp_dml_pol_rule_upd.h"
#include "Tfr_rtp_dml_pol_upd.h"
#include "Tfr_rtp_dml_pol_user.h"
#include "Tfr_sys_factor.h"
#include "Tfr_sys_factor_identity_add.h"
#include "Tfr_sys_factor_identity_q.h"
#include "Tfr_sys_factor_identity_upd.h"
#include "shell/WindowRegistry.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace zx::policies {

namespace {

template<typename Window> Window* registered(QPointer<Window>& instance, Window* window)
{
    instance = window;
    shell::WindowRegistry::add(window->objectName(), window);
    return window;
}

/// Creates a family's windows: the dialogs are owned by the list, the users window by the editor.
template<typename List, typename Add, typename Copy, typename Editor, typename Users>
void createFamily(
    QPointer<List>& list, QPointer<Add>& add, QPointer<Copy>& copy, QPointer<Editor>& editor, QPointer<Users>& users)
{
    registered(list, new List);
    registered(add, new Add(list, list));
    registered(copy, new Copy(list, list));
    registered(editor, new Editor(list, list));
    registered(users, new Users(editor, editor));
    list->setDialogs(add, copy, editor);
    editor->setUsersWindow(users);
}

/// A family's condition add dialog, editor and (NOT) IN list over the conditions of a rule editor.
template<typename Add, typename Editor, typename List>
void createConditions(
    RuleConditionsPanel* panel, QPointer<Add>& add, QPointer<Editor>& editor, QPointer<List>& list, QWidget* owner)
{
    registered(add, new Add(panel->conditions(), owner));
    registered(editor, new Editor(panel->conditions(), owner));
    registered(list, new List(editor));
    editor->setListWindow(list);
    panel->setDialogs(add, editor);
}

/// A family's rule add dialog and editor, with the condition windows of the editor's conditions.
template<typename RuleAdd, typename RuleEditor, typename Add, typename Editor, typename List>
void createRules(PolicyEditor* policyEditor, QPointer<RuleAdd>& ruleAdd, QPointer<RuleEditor>& ruleEditor,
    QPointer<Add>& add, QPointer<Editor>& editor, QPointer<List>& list)
{
    registered(ruleAdd, new RuleAdd(policyEditor, policyEditor));
    registered(ruleEditor, new RuleEditor(policyEditor, policyEditor));
    policyEditor->setRuleDialogs(ruleAdd, ruleEditor, [ruleEditor] { return ruleEditor->openRule(); });
    createConditions(ruleEditor->conditionsPanel(), add, editor, list, ruleEditor);
}

/// The policy formula window of an editor and the rule formula window of its rule editor.
template<typename PolicyFormula, typename RuleFormula>
void createFormulas(PolicyEditor* policyEditor, RuleDialog* ruleEditor, QPointer<PolicyFormula>& policyFormula,
    QPointer<RuleFormula>& ruleFormula)
{
    registered(policyFormula, new PolicyFormula(policyEditor->rules(), policyEditor));
    QObject::connect(policyEditor->Button_Formula, &QPushButton::clicked, policyFormula,
        [policyEditor, policyFormula] { policyFormula->edit(policyEditor->Edit3); });
    policyEditor->Button_Formula->setEnabled(true);
    registered(ruleFormula, new RuleFormula(ruleEditor->conditionsPanel()->conditions(), ruleEditor));
    ruleEditor->setFormulaWindow(ruleFormula);
}

void createFactors()
{
    registered(fr_sys_factor, new Tfr_sys_factor);
    registered(fr_sys_factor_identity_add, new Tfr_sys_factor_identity_add(fr_sys_factor, fr_sys_factor));
    registered(fr_sys_factor_identity_upd, new Tfr_sys_factor_identity_upd(fr_sys_factor, fr_sys_factor));
    fr_sys_factor->setDialogs(fr_sys_factor_identity_add, fr_sys_factor_identity_upd);
    registered(fr_sys_factor_identity_q, new Tfr_sys_factor_identity_q);
}

} // namespace

void createWindows()
{
    createFamily(fr_acc_pol, fr_acc_pol_add, fr_acc_pol_copy, fr_acc_pol_upd, fr_acc_pol_user);
    createFamily(fr_rtp_ddl_pol, fr_rtp_ddl_pol_add, fr_rtp_ddl_pol_copy, fr_rtp_ddl_pol_upd, fr_rtp_ddl_pol_user);
    SecuredAreaPanel* areas = fr_rtp_ddl_pol_upd->areaPanel();
    registered(
        fr_rtp_ddl_pol_area_add, new Tfr_rtp_ddl_pol_area_add(fr_rtp_ddl_pol, areas->areas(), fr_rtp_ddl_pol_upd));
    registered(fr_rtp_ddl_pol_area_upd, new Tfr_rtp_ddl_pol_area_upd(areas->areas(), fr_rtp_ddl_pol_upd));
    areas->setDialogs(fr_rtp_ddl_pol_area_add, fr_rtp_ddl_pol_area_upd);
    createFamily(fr_rtp_dml_pol, fr_rtp_dml_pol_add, fr_rtp_dml_pol_copy, fr_rtp_dml_pol_upd, fr_rtp_dml_pol_user);
    // The picker first: the condition and list windows register their fields for it.
    createFactors();
    createRules(fr_acc_pol_upd, fr_acc_pol_rule_add, fr_acc_pol_rule_upd, fr_acc_pol_cond_add, fr_acc_pol_cond_upd,
        fr_acc_pol_cond_list);
    createRules(fr_rtp_ddl_pol_upd, fr_rtp_ddl_pol_rule_add, fr_rtp_ddl_pol_rule_upd, fr_rtp_ddl_pol_cond_add,
        fr_rtp_ddl_pol_cond_upd, fr_rtp_ddl_pol_cond_list);
    createFormulas(fr_acc_pol_upd, fr_acc_pol_rule_upd, fr_acc_pol_formula, fr_acc_pol_rule_formula);
    createFormulas(fr_rtp_ddl_pol_upd, fr_rtp_ddl_pol_rule_upd, fr_rtp_ddl_pol_formula, fr_rtp_ddl_pol_rule_formula);
    createRules(fr_rtp_dml_pol_upd, fr_rtp_dml_pol_rule_add, fr_rtp_dml_pol_rule_upd, fr_rtp_dml_pol_cond_add,
        fr_rtp_dml_pol_cond_upd, fr_rtp_dml_pol_cond_list);
    registered(fr_rtp_dml_pol_rule_formula,
        new Tfr_rtp_dml_pol_rule_formula(
            fr_rtp_dml_pol_rule_upd->conditionsPanel()->conditions(), fr_rtp_dml_pol_rule_upd));
    fr_rtp_dml_pol_rule_upd->setFormulaWindow(fr_rtp_dml_pol_rule_formula);
    registered(fr_acc_pol_cache, new Tfr_acc_pol_cache);
    registered(fr_rtp_ddl_pol_cache, new Tfr_rtp_ddl_pol_cache);
    registered(fr_rtp_dml_pol_cache, new Tfr_rtp_dml_pol_cache);
    registered(fr_aud_pol_cache, new Tfr_aud_pol_cache);
    registered(fr_rtp_dml_fga_pol, new Tfr_rtp_dml_fga_pol);
}

PolicyFamilyWindows windowsOf(const PolicyFamily& family)
{
    const auto window
        = [&family](const QString& suffix) { return shell::WindowRegistry::window(family.instance(suffix)); };
    return {qobject_cast<PolicyListWindow*>(window({})), qobject_cast<PolicyAddDialog*>(window(QStringLiteral("_add"))),
        qobject_cast<PolicyCopyDialog*>(window(QStringLiteral("_copy"))),
        qobject_cast<PolicyEditor*>(window(QStringLiteral("_upd"))),
        qobject_cast<PolicyUsersWindow*>(window(QStringLiteral("_user")))};
}

} // namespace zx::policies
