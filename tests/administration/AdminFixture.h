#pragma once

#include "UsersFixture.h"

#include <QStringList>

namespace zx::test {

/// The administration windows on a private demo database, with the call lines the windows send
/// recorded (each trimmed: "P_ACM_ROLE_DROP('X');").
class AdminFixture : public UsersFixture
{
protected:
    void SetUp() override;

    /// From now on every block the console runs is recorded (and still runs).
    void recordCalls();
    /// The call lines recorded since the last take, oldest first.
    static QStringList takeCalls();
    /// Runs one call line on DM's session as the console does and commits; fails the test on error.
    static void runCall(const QString& callLine);
    /// Runs SQL on the database file beside the console's session (a state the seed lacks).
    void execOnFile(const QString& sql) const;
};

} // namespace zx::test
