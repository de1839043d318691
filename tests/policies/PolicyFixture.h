#pragma once

#include "policies/PolicyFamily.h"
#include "policies/PolicyWindows.h"
#include "tests/support/ConsoleWindowsFixture.h"

namespace zx::test {

/// The console's windows with those of the policy families on a private embedded database, logged
/// on as ZANTORIX. Boxes are answered from the queue; a box nobody expected fails the test.
class PolicyFixture : public ConsoleWindowsFixture
{
protected:
    PolicyFixture();

    /// Searches the family's list with empty criteria (every policy) and makes the named one current.
    static void searchAndLocate(const policies::PolicyFamily& family, const QString& policyName);
    /// Takes the alerts that watch the named policy (with their recipients and trail) away, so the
    /// server lets the policy go.
    void forgetAlertsOf(const policies::PolicyFamily& family, const QString& policyName) const;
};

/// The three families, for table-driven tests.
inline const policies::PolicyFamily* const allFamilies[]
    = {&policies::PolicyFamily::acc(), &policies::PolicyFamily::rtpDdl(), &policies::PolicyFamily::rtpDml()};

/// A test name for a family ("acc_pol").
inline std::string familyName(const ::testing::TestParamInfo<const policies::PolicyFamily*>& info)
{
    return info.param->prefix.toStdString();
}

} // namespace zx::test
