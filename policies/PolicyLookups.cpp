#include "PolicyLookups.h"

#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/InputColors.h"
#include "shell/MsgDlg.h"
#include "shell/UnitDM.h"

#include "platform/db/Session.h"

namespace zx::policies {

namespace {

/// A lookup of three numbered names: "select 1 as x_code, 'A' as x_name from dual", "union all", ...
db::DataSet* constantLookup(QWidget* owner, const QString& name, const QString& column,
                            const QList<std::pair<int, QString>>& values)
{
    auto* dataSet = new db::DataSet(shell::DM->Zantorix, owner);
    dataSet->setObjectName(name);
    QStringList lines;
    for (const auto& [code, text] : values) {
        if (!lines.isEmpty())
            lines.append(QStringLiteral("union all"));
        lines.append(QStringLiteral("select %1 as %2_code, '%3' as %2_name from dual").arg(code).arg(column, text));
    }
    dataSet->setSql(lines);
    return dataSet;
}

ui::DBLookupComboBox* lookupBox(QWidget* owner, const QString& name, db::DataSet* lookup, const QString& column)
{
    auto* box = new ui::DBLookupComboBox(owner);
    box->setObjectName(name);
    box->setListSource(lookup, column.toUpper() + QStringLiteral("_CODE"), {column.toUpper() + QStringLiteral("_NAME")});
    ui::InputColors::paint(box, ui::InputColors::cream);
    return box;
}

} // namespace

PolicyLookups::PolicyLookups(QWidget* owner, bool withRuleEval)
{
    if (withRuleEval) {
        v_rule_eval = constantLookup(owner, QStringLiteral("v_rule_eval"), QStringLiteral("rule_eval"),
                                     {{1, QStringLiteral("Any True")}, {2, QStringLiteral("All True")},
                                      {3, QStringLiteral("Formula")}});
        v_audit_option = constantLookup(owner, QStringLiteral("v_audit_option"), QStringLiteral("audit_option"),
                                        {{0, QStringLiteral("Disabled")}, {1, QStringLiteral("On Failure")},
                                         {2, QStringLiteral("On Success/Failure")}});
        DBLookupComboBox_Rule_Eval =
            lookupBox(owner, QStringLiteral("DBLookupComboBox_Rule_Eval"), v_rule_eval, QStringLiteral("rule_eval"));
        DBLookupComboBox_Aud_Option = lookupBox(owner, QStringLiteral("DBLookupComboBox_Aud_Option"), v_audit_option,
                                                QStringLiteral("audit_option"));
    }
    v_user_apply = constantLookup(owner, QStringLiteral("v_user_apply"), QStringLiteral("user_apply"),
                                  {{0, QStringLiteral("All Users")}, {1, QStringLiteral("Users Apply")},
                                   {2, QStringLiteral("Users Exclude")}});
    DBLookupComboBox_User_Apply =
        lookupBox(owner, QStringLiteral("DBLookupComboBox_User_Apply"), v_user_apply, QStringLiteral("user_apply"));
}

void PolicyLookups::open()
{
    for (db::DataSet* dataSet : {v_rule_eval, v_audit_option, v_user_apply}) {
        if (dataSet && !dataSet->isActive() && dataSet->session() && dataSet->session()->isConnected())
            dataSet->open();
    }
}

QList<QWidget*> PolicyLookups::boxes() const
{
    QList<QWidget*> boxes;
    for (QWidget* box : QList<QWidget*>{DBLookupComboBox_Rule_Eval, DBLookupComboBox_Aud_Option,
                                        DBLookupComboBox_User_Apply}) {
        if (box)
            boxes.append(box);
    }
    return boxes;
}

bool PolicyLookups::validate() const
{
    const QList<std::pair<ui::DBLookupComboBox*, QString>> checks{
        {DBLookupComboBox_Aud_Option, QStringLiteral("Enter Audit Option !")},
        {DBLookupComboBox_User_Apply, QStringLiteral("Enter User Appliance !")},
        {DBLookupComboBox_Rule_Eval, QStringLiteral("Enter Rule Evaluation !")},
    };
    for (const auto& [box, message] : checks) {
        if (box && !box->hasValue()) {
            shell::msg_dlg(message, QStringLiteral("Error"), 1, 1);
            box->setFocus();
            return false;
        }
    }
    return true;
}

} // namespace zx::policies
