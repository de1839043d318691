#pragma once

#include "policies/PolicyFamily.h"
#include "policies/PolicyWindows.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

class QDialog;

namespace zx::test {

/// The console's windows with those of the policy families on a private embedded database, logged
/// on as ZANTORIX. Boxes are answered from the queue; a box nobody expected fails the test.
class PolicyFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// "caption: text" of the boxes shown since the last call.
    static QStringList takeBoxes();
    static void answer(std::initializer_list<int> answers);
    /// The first column of every row of a query, as texts.
    static QStringList column(const QString& sql);
    static QVariant scalar(const QString& sql);
    /// Runs SQL on the database file itself, beside the console's session (a trigger a test needs).
    void execOnFile(const QString& sql) const;

    /// Records the call line of every procedure block run from now on.
    void recordCalls();
    /// The call lines recorded since the last call.
    QStringList takeCalls();

    /// Runs act while the next modal dialog is open, then closes that dialog; returns the dialog
    /// that was open (nullptr when none opened).
    static QDialog* whileModal(const std::function<void()>& open, const std::function<void(QDialog*)>& act);

    /// Searches the family's list with empty criteria (every policy) and makes the named one current.
    static void searchAndLocate(const policies::PolicyFamily& family, const QString& policyName);

    std::unique_ptr<EmbeddedDatabase> m_db;
};

/// The three families, for table-driven tests.
inline const policies::PolicyFamily* const allFamilies[] = {&policies::PolicyFamily::acc(),
                                                            &policies::PolicyFamily::rtpDdl(),
                                                            &policies::PolicyFamily::rtpDml()};

/// A test name for a family ("acc_pol").
inline std::string familyName(const ::testing::TestParamInfo<const policies::PolicyFamily*>& info)
{
    return info.param->prefix.toStdString();
}

} // namespace zx::test
