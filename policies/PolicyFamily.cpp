#include "PolicyFamily.h"

namespace zx::policies {

QString PolicyFamily::view(const QString& suffix) const
{
    return QStringLiteral("v_") + prefix + suffix;
}

QString PolicyFamily::instance(const QString& suffix) const
{
    return QStringLiteral("fr_") + prefix + suffix;
}

const PolicyFamily& PolicyFamily::acc()
{
    static const PolicyFamily family {
        .policyTypeId = AccessControl,
        .prefix = QStringLiteral("acc_pol"),
        .procedurePrefix = QStringLiteral("P_ACC_POL_"),
        .pseudoPolicy = QStringLiteral("UNDEFINED"),
        .hasRuleEval = true,
        .searchDescLength = 0,
        .listCaption = QStringLiteral("Access Control Policies"),
        .addCaption = QStringLiteral("Add Access Control Policy"),
        .copyCaption = QStringLiteral("Copy Access Control Policy"),
        .editorCaption = QStringLiteral("Access Control Policy"),
        .usersCaption = QStringLiteral("Access Control Policy - Users Appliance/Exclusion"),
        .deleteQuestion = QStringLiteral("Delete selected Access Control Policy ?"),
        .deletedText = QStringLiteral("Access Control Policy deleted !"),
        .addStatus = QStringLiteral("Adding Access Control Policy..."),
        .addedText = QStringLiteral("Access Control Policy added !"),
        .copyStatus = QStringLiteral("Copying Policy..."),
        .copiedText = QStringLiteral("Access Control Policy copied !"),
        .saveEmptyName = QStringLiteral("Enter Policy Name"),
        .saveStatus = {},
        .savedText = QStringLiteral("Access Control Policy saved !"),
        .ruleAddCaption = QStringLiteral("Add Acess Control Rule"),
        .ruleEditorCaption = QStringLiteral("Acess Control Rule"),
        .ruleEvalLabel = QStringLiteral("Cond Evaluation"),
        .ruleAddStatus = {},
        .ruleAddedText = QStringLiteral("Rule added !"),
        .ruleSaveStatus = {},
        .ruleSavedText = QStringLiteral("Rule saved !"),
        .conditionName = QStringLiteral("Access Control Condition"),
        .factorTypeComment = QStringLiteral("1 = ACC = Access Control"),
    };
    return family;
}

const PolicyFamily& PolicyFamily::rtpDdl()
{
    static const PolicyFamily family {
        .policyTypeId = RtpDdl,
        .prefix = QStringLiteral("rtp_ddl_pol"),
        .procedurePrefix = QStringLiteral("P_RTP_DDL_POL_"),
        .pseudoPolicy = {},
        .hasRuleEval = true,
        .hasDdlSettings = true,
        .listCaption = QStringLiteral("Real-Time Protection DDL Policies"),
        .addCaption = QStringLiteral("Add Real-Time Protection DDL Policy"),
        .copyCaption = QStringLiteral("Copy Real-Time Protection DDL Policy "),
        .editorCaption = QStringLiteral("Real-Time Protection DDL Policy"),
        .usersCaption = QStringLiteral("Real-Time Protection DDL Policy - Users Appliance/Exclusion"),
        .deleteQuestion = QStringLiteral("Delete selected Real-Time Protection Policy ?"),
        .deletedText = QStringLiteral("Real-Time Protection Policy deleted !"),
        .addStatus = QStringLiteral("Adding Real-Time Protection DDL Policy..."),
        .addedText = QStringLiteral("Real-Time Protection Policy added !"),
        .copyStatus = QStringLiteral("Copying Real-Time Protection DDL Policy..."),
        .copiedText = QStringLiteral("Real-Time Protection DDL Policy copied !"),
        .saveEmptyName = QStringLiteral("Enter Policy Name"),
        .saveStatus = QStringLiteral("Saving Real-Time Protection DDL Policy..."),
        .savedText = QStringLiteral("Real-Time Protection DDL Policy saved !"),
        .ruleAddCaption = QStringLiteral("Add Real-Time Protection DDL Rule"),
        .ruleEditorCaption = QStringLiteral("Real-Time Protection DDL Rule"),
        .ruleEvalLabel = QStringLiteral("Cond. Evaluation"),
        .ruleAddStatus = QStringLiteral("Adding Real-Time Protection DDL Rule..."),
        .ruleAddedText = QStringLiteral("Real-Time Protection DDL Rule added !"),
        .ruleSaveStatus = QStringLiteral("Saving Real-Time Protection DDL Rule..."),
        .ruleSavedText = QStringLiteral("Real-Time Protection DDL Rule saved !"),
        .conditionName = QStringLiteral("Real-Time Protection DDL Condition"),
        .factorTypeComment = QStringLiteral("3 = RTP-DDL = Real Time Protection DDL"),
    };
    return family;
}

const PolicyFamily& PolicyFamily::rtpDml()
{
    static const PolicyFamily family {
        .policyTypeId = RtpDml,
        .prefix = QStringLiteral("rtp_dml_pol"),
        .procedurePrefix = QStringLiteral("P_RTP_DML_POL_"),
        .pseudoPolicy = QStringLiteral("UNDEFINED-DML"),
        .listCaption = QStringLiteral("Real-Time Protection DML Policies"),
        .addCaption = QStringLiteral("Add Real-Time Protection DML Policy"),
        .copyCaption = QStringLiteral("Copy Real-Time Protection DML Policy"),
        .editorCaption = QStringLiteral("Real-Time Protection DML Policy"),
        .usersCaption = QStringLiteral("Real-Time Protection DML Policy - Users Appliance/Exclusion"),
        .deleteQuestion = QStringLiteral("Delete selected Real-Time Protection Policy ?"),
        .deletedText = QStringLiteral("Real-Time Protection Policy deleted !"),
        .addStatus = QStringLiteral("Adding Real-Time Protection DML Policy..."),
        .addedText = QStringLiteral("Real-Time Protection DML Policy added !"),
        .copyStatus = QStringLiteral("Copying Real-Time Protection DML Policy..."),
        .copiedText = QStringLiteral("Real-Time Protection DML Policy copied !"),
        .saveEmptyName = QStringLiteral("Enter Policy Name !"),
        .saveStatus = QStringLiteral("Saving Real-Time Protection DML Policy..."),
        .savedText = QStringLiteral("Real-Time Protection DML Policy saved !"),
        .conditionName = QStringLiteral("Real-Time Protection DML Condition"),
        .factorTypeComment = QStringLiteral("4 = RTP-DML = Real Time Protection DML"),
    };
    return family;
}

} // namespace zx::policies
