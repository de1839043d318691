#pragma once

#include "shell/UnitDM.h"
#include "tests/support/BoxFixture.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace zx::test {

/// The second link of the fixture chain (boxes, then the console's session, then its windows): a
/// fresh data module DM per test, logged on by logOn() where a test needs it. Message boxes are
/// answered from the queue, and a box nobody expected fails the test instead of blocking it. The
/// tear-down gives back to the program what a test may have changed for all: the server clock,
/// the debug display and mode, DM's session.
class DmFixture : public BoxFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Makes DM; the console windows' fixture makes it with every window instead.
    virtual void createConsole();
    /// Frees DM (and the windows with it).
    virtual void destroyConsole();

    /// Logs DM's session on to the database of the descriptor.
    static void logOn(const QString& descriptor, const QString& user = QStringLiteral("ZANTORIX"),
        const QString& password = QStringLiteral("zantorix"));

    /// The first column of every row of a query, read afresh on DM's session.
    static QStringList column(const QString& sql);
    /// The first value of a query's first row; a null value when it has no row.
    static QVariant scalar(const QString& sql);

    /// From now on the call line of every procedure block the console runs is recorded (and the
    /// block still runs), trimmed, a call spanning lines as one text: "P_ACM_ROLE_DROP('X');".
    static void recordCalls();
    /// The call lines recorded since the last take, oldest first.
    static QStringList takeCalls();
    /// Runs one call line on DM's session as the console does and commits; fails the test on error.
    static void runCall(const QString& callLine);
};

} // namespace zx::test
