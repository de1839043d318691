#include "PolicyLookups.h"

#include "LookupData.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"
#include "shell/MsgDlg.h"
#include "shell/UnitDM.h"

namespace zx::policies {

namespace {

ui::DBLookupComboBox* lookupBox(QWidget* owner, const QString& name, db::DataSet* lookup, const QString& column)
{
    return ui::named<ui::DBLookupComboBox>(owner, name, lookup, column.toUpper() + QStringLiteral("_CODE"),
        QStringList {column.toUpper() + QStringLiteral("_NAME")});
}

} // namespace

PolicyLookups::PolicyLookups(QWidget* owner, bool withRuleEval)
{
    if (withRuleEval) {
        v_rule_eval = constant_lookup(owner, QStringLiteral("v_rule_eval"), QStringLiteral("rule_eval"),
            {{1, QStringLiteral("Any True")}, {2, QStringLiteral("All True")}, {3, QStringLiteral("Formula")}});
        v_audit_option = constant_lookup(owner, QStringLiteral("v_audit_option"), QStringLiteral("audit_option"),
            {{0, QStringLiteral("Disabled")}, {1, QStringLiteral("On Failure")},
                {2, QStringLiteral("On Success/Failure")}});
        DBLookupComboBox_Rule_Eval
            = lookupBox(owner, QStringLiteral("DBLookupComboBox_Rule_Eval"), v_rule_eval, QStringLiteral("rule_eval"));
        DBLookupComboBox_Aud_Option = lookupBox(
            owner, QStringLiteral("DBLookupComboBox_Aud_Option"), v_audit_option, QStringLiteral("audit_option"));
    }
    v_user_apply = constant_lookup(owner, QStringLiteral("v_user_apply"), QStringLiteral("user_apply"),
        {{0, QStringLiteral("All Users")}, {1, QStringLiteral("Users Apply")}, {2, QStringLiteral("Users Exclude")}});
    DBLookupComboBox_User_Apply
        = lookupBox(owner, QStringLiteral("DBLookupComboBox_User_Apply"), v_user_apply, QStringLiteral("user_apply"));
}

void PolicyLookups::open()
{
    open_if_closed({v_rule_eval, v_audit_option, v_user_apply});
}

QList<QWidget*> PolicyLookups::boxes() const
{
    QList<QWidget*> boxes;
    for (QWidget* box :
        QList<QWidget*> {DBLookupComboBox_Rule_Eval, DBLookupComboBox_Aud_Option, DBLookupComboBox_User_Apply}) {
        if (box)
            boxes.append(box);
    }
    return boxes;
}

bool PolicyLookups::validate() const
{
    const QList<std::pair<ui::DBLookupComboBox*, QString>> checks {
        {DBLookupComboBox_Aud_Option, QStringLiteral("Enter Audit Option !")},
        {DBLookupComboBox_User_Apply, QStringLiteral("Enter User Appliance !")},
        {DBLookupComboBox_Rule_Eval, QStringLiteral("Enter Rule Evaluation !")},
    };
    for (const auto& [box, message] : checks) {
        if (box && !box->hasValue()) {
            shell::show_error(message);
            box->setFocus();
            return false;
        }
    }
    return true;
}

} // namespace zx::policies
