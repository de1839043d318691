#include "PolicyFixture.h"

#include "platform/db/DataSet.h"
#include "policies/PolicyListWindow.h"
#include "shell/UnitDM.h"

#include <QLineEdit>

namespace zx::test {

PolicyFixture::PolicyFixture()
    : ConsoleWindowsFixture(&zx::policies::createWindows)
{ }

void PolicyFixture::searchAndLocate(const policies::PolicyFamily& family, const QString& policyName)
{
    policies::PolicyListWindow* list = policies::windowsOf(family).list;
    list->Edit1->clear();
    list->Edit2->clear();
    list->Button_SearchClick();
    ASSERT_TRUE(list->dataSet()->locate(QStringLiteral("POLICY_NAME"), policyName)) << policyName.toStdString();
}

} // namespace zx::test
