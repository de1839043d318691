#include "PolicyFixture.h"

#include "platform/db/DataSet.h"
#include "policies/PolicyListWindow.h"
#include "shell/UnitDM.h"

#include <QLineEdit>

namespace zx::test {

PolicyFixture::PolicyFixture()
    : ConsoleWindowsFixture(&zx::policies::createWindows)
{ }

void PolicyFixture::forgetAlertsOf(const policies::PolicyFamily& family, const QString& policyName) const
{
    const QString alerts = QStringLiteral("(select alert_id from aln_alert where policy_type_id = %1 and policy_id = "
                                          "(select policy_id from %2 where policy_name = '%3'))")
                               .arg(family.policyTypeId)
                               .arg(family.prefix, policyName);
    for (const char* table : {"aln_trail", "aln_alert_rcpt", "aln_alert"})
        execOnFile(QStringLiteral("delete from %1 where alert_id in %2").arg(QLatin1String(table), alerts));
}

void PolicyFixture::searchAndLocate(const policies::PolicyFamily& family, const QString& policyName)
{
    policies::PolicyListWindow* list = policies::windowsOf(family).list;
    list->Edit1->clear();
    list->Edit2->clear();
    list->Button_SearchClick();
    ASSERT_TRUE(list->dataSet()->locate(QStringLiteral("POLICY_NAME"), policyName)) << policyName.toStdString();
}

} // namespace zx::test
