#include "AudPolFamily.h"

namespace zx::auditing {

const policies::PolicyFamily& aud_pol_family()
{
    static const policies::PolicyFamily family {
        .policyTypeId = policies::StandardAudit,
        .prefix = QStringLiteral("aud_pol"),
        .procedurePrefix = QStringLiteral("P_AUD_POL_"),
        .pseudoPolicy = QStringLiteral("UNDEFINED"),
        .listCaption = QStringLiteral("Standard Audit Policies"),
        .addCaption = QStringLiteral("Add Standard Audit Policy"),
        .copyCaption = QStringLiteral("Copy Standard Audit Policy "),
        .editorCaption = QStringLiteral("Standard Audit Policy"),
        .deleteQuestion = QStringLiteral("Delete selected Standard Audit Policy ?"),
        .deletedText = QStringLiteral("Standard Audit Policy deleted !"),
        .addStatus = QStringLiteral("Adding Standard Audit Policy..."),
        .addedText = QStringLiteral("Standard Audit Policy added !"),
        .copyStatus = QStringLiteral("Copying Standard Audit Policy..."),
        .copiedText = QStringLiteral("Standard Audit Policy copied !"),
        .saveEmptyName = QStringLiteral("Enter Policy Name !"),
        .saveStatus = QStringLiteral("Saving Standard Audit Policy..."),
        .savedText = QStringLiteral("Standard Audit Policy saved !"),
    };
    return family;
}

} // namespace zx::auditing
