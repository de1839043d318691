// A refused logon's time tells nothing: a known user with a wrong password against an unknown
// user, through the console's own logon path (Session::logOn on the embedded server), the two
// tried in turn 150 times each. Between tries, the known account is opened again (not timed), so
// that every try records a failure as the first ones of a guessing run do. Prints the medians and
// their ratio (goal: at most 1.05).

#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/RunCall.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

/// The time of one refused logon, in microseconds.
double refusedLogon(const QString& descriptor, const QString& user)
{
    auto session = zx::test::newSession(descriptor, user, QStringLiteral("wrong password"));
    QElapsedTimer timer;
    timer.start();
    try {
        session->logOn();
    } catch (const zx::db::ServerError&) { }
    return double(timer.nsecsElapsed()) / 1000.0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr int tries = 150;
    zx::test::EmbeddedDatabase database;
    zx::embedded::SqliteDatabase owner(database.filePath());
    std::vector<double> known;
    std::vector<double> unknown;
    for (int round = 0; round < tries + 5; ++round) {
        owner.exec(QStringLiteral("UPDATE sys_user SET failed_logins = 0, status_id = 0, lock_date = NULL"
                                  " WHERE username = 'ZX_ADMIN'"));
        const double knownTime = refusedLogon(database.descriptor(), QStringLiteral("ZX_ADMIN"));
        const double unknownTime = refusedLogon(database.descriptor(), QStringLiteral("NO_SUCH_USER"));
        if (round >= 5) { // the first rounds warm the caches
            known.push_back(knownTime);
            unknown.push_back(unknownTime);
        }
    }
    const double knownMedian = median(known);
    const double unknownMedian = median(unknown);
    std::printf("refused logon, median of %d interleaved tries: known user, wrong password %.0f us;"
                " unknown user %.0f us; ratio %.3f\n",
        tries, knownMedian, unknownMedian, knownMedian / unknownMedian);
    return 0;
}
