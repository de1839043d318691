#pragma once

#include <QString>

namespace zx::policies {

/// The policy types of the whole system (policy_type_id).
enum PolicyType { AccessControl = 1, StandardAudit = 2, RtpDdl = 3, RtpDml = 4 };

/// One of the three security policy families: everything its windows show and send that differs
/// from the other two. The windows of a kind (list, add, copy, editor, users) are one implementation
/// that reads its family from here.
struct PolicyFamily
{
    int policyTypeId = 0;
    QString prefix; ///< "acc_pol": names the views, data sets and window instances
    QString procedurePrefix; ///< "P_ACC_POL_"
    /// The pseudo-policy the list's first query leaves out; empty when there is none.
    QString pseudoPolicy;
    /// Rule evaluation, audit option and the policy formula (ACC, DDL).
    bool hasRuleEval = false;
    /// Silent deny, DDL log, CMD log and the secured area (DDL).
    bool hasDdlSettings = false;
    /// The search's description field takes at most this many characters; 0 for no limit.
    int searchDescLength = 80;

    QString listCaption;
    QString addCaption;
    QString copyCaption;
    QString editorCaption;
    QString usersCaption;

    QString deleteQuestion;
    QString deletedText;
    QString addStatus;
    QString addedText;
    QString copyStatus;
    QString copiedText;
    QString saveEmptyName; ///< the editor's message for an empty name
    QString saveStatus; ///< empty: no status text while saving
    QString savedText;

    // Rules (ACC, DDL; the DML rule windows differ).
    QString ruleAddCaption;
    QString ruleEditorCaption;
    QString ruleEvalLabel; ///< the add dialog's label of the evaluation lookup
    QString ruleAddStatus; ///< empty: no status text
    QString ruleAddedText;
    QString ruleSaveStatus;
    QString ruleSavedText;
    /// "Access Control Condition": names the condition windows, their status texts and messages.
    QString conditionName;
    /// The comment of the factor lookup's policy type line ("1 = ACC = Access Control").
    QString factorTypeComment;

    /// "v_acc_pol", or with a suffix "v_acc_pol_rule".
    QString view(const QString& suffix = {}) const;
    /// "P_ACC_POL_" + verb.
    QString procedure(const QString& verb) const { return procedurePrefix + verb; }
    /// "fr_acc_pol" + suffix: a window instance of the family.
    QString instance(const QString& suffix = {}) const;

    static const PolicyFamily& acc();
    static const PolicyFamily& rtpDdl();
    static const PolicyFamily& rtpDml();
};

} // namespace zx::policies
