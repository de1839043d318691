/*
 * Runs the benchmark on one session. run walks the active users, and userTurn logs on once per
 * turn or once per try, handing each try to runDml and runScripted. Every outcome leaves as a text
 * line through lineAdded. Each command row is followed by pause, which sleeps through the
 * replaceable m_pause and then checks m_stopRequested; a stop becomes a StopRequested exception
 * that unwinds to run. A per-turn guard logs off and emits turnEnded on every way out. The script
 * and data set belong to the run and are reused for every statement.
 */
#include "TestRun.h"

#include "platform/db/DataSet.h"
#include "platform/db/Script.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QLocale>
#include <QThread>

#include <exception>

namespace zx::benchmark {

namespace {
// Error messages in result lines are cut to this many characters.
constexpr int errorTextLength = 2000;
// The separator written before and after the results: 54 dashes.
const QString rule = QString(54, QLatin1Char('-'));

/// Thrown by a step after the window asked the run to stop.
struct StopRequested
{
};

// The date in the system locale's short form and the time in its long form, for the start and end
// lines.
QString now()
{
    const QLocale locale = QLocale::system();
    const QDateTime time = QDateTime::currentDateTime();
    return locale.toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(time.time(), QLocale::LongFormat);
}

// Only the first six characters, upper-cased, decide: "select  first_name ..." is a query, while
// text starting with a space, a comment or WITH goes through execute instead.
bool isSelect(const QString& sql)
{
    return sql.left(6).toUpper() == QLatin1String("SELECT");
}

/// Sleeps while serving the window's events, so it repaints and answers during the pause.
void servedSleep(int ms)
{
    // For 120 ms, each pass serves events for up to 50 ms, then sleeps at most 5 ms, until the
    // deadline has passed; remainingTime caps both, so the last pass ends near the deadline.
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(std::min<qint64>(deadline.remainingTime(), 50)));
        QThread::msleep(std::min<qint64>(deadline.remainingTime(), 5));
    }
}
} // namespace

// The script and data set take this object as parent, so they live as long as the run; the pause
// is servedSleep until setPause replaces it.
TestRun::TestRun(zx::db::Session* session, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , p_exec_CMD(new zx::db::Script(session, this))
    , dataset_dml(new zx::db::DataSet(session, this))
    , m_pause(&servedSleep)
{
    p_exec_CMD->setObjectName(QStringLiteral("p_exec_CMD"));
    dataset_dml->setObjectName(QStringLiteral("dataset_dml"));
}

TestRun::~TestRun() = default;

void TestRun::line(const QString& text)
{
    Q_EMIT lineAdded(text);
}

void TestRun::pause(int ms)
{
    // A zero or negative pause skips the sleep but still checks for a stop, which is how a failed
    // per-try logon checks without waiting.
    if (ms > 0)
        m_pause(ms);
    checkStop();
}

void TestRun::checkStop() const
{
    if (m_stopRequested)
        throw StopRequested {};
}

void TestRun::run(const QList<TestUser>& users, const QList<TestCommand>& dml, const QList<TestCommand>& ddl,
    const QList<TestCommand>& security, const TestOptions& options)
{
    // A stop request left from an earlier run is cleared here, so requestStop acts only on the run
    // in progress.
    m_running = true;
    m_stopRequested = false;
    const QDateTime start = QDateTime::currentDateTime();
    line(QStringLiteral("Test started at: ") + now());
    line(rule);
    try {
        for (const TestUser& user : users)
            userTurn(user, options, dml, ddl, security);
    } catch (const StopRequested&) {
        // The window is closing; the turn's guard has logged off already.
    } catch (const std::exception& error) {
        line(QStringLiteral("Test ended by an unexpected error: ") + QString::fromLocal8Bit(error.what()));
    }
    line(rule);
    const QDateTime end = QDateTime::currentDateTime();
    line(QStringLiteral("Test ended at : ") + now());
    // secsTo divided by 60 gives whole minutes, truncated: a 150 second run reports 2.
    line(QStringLiteral("Test duration: ") + QString::number(start.secsTo(end) / 60));
    m_running = false;
}

void TestRun::userTurn(const TestUser& user, const TestOptions& options, const QList<TestCommand>& dml,
    const QList<TestCommand>& ddl, const QList<TestCommand>& security)
{
    // Whatever ends the turn, the grids update again and the session is logged off.
    struct TurnGuard
    {
        TestRun* run;
        // Everything from logOff is caught here, because an exception leaving a destructor while
        // StopRequested unwinds ends the program.
        ~TurnGuard()
        {
            try {
                if (run->m_session->isConnected())
                    run->m_session->logOff();
            } catch (...) {
                // A session that cannot log off cleanly is dropped with the next logon.
            }
            Q_EMIT run->turnEnded();
        }
    };
    // holdGrids is true only for a sleep of 0 ms; with any pause the grids keep updating during
    // the turn.
    Q_EMIT turnStarted(user.row, options.sleepMs < 1);
    // Made after turnStarted, so every turnStarted is matched by one turnEnded from the guard,
    // even when checkStop throws on the next line.
    TurnGuard guard {this};
    checkStop();

    Q_EMIT progressChanged(0);
    Q_EMIT progressRangeChanged(options.tries);
    // Logs off before the turn's first logon, so this user's logon does not follow on a session
    // left connected by the previous turn.
    m_session->logOff();
    // Without the Logon option the user logs on once for all tries; a failed logon ends the turn,
    // and the guard still logs off and emits turnEnded.
    if (!options.logon) {
        if (!logOn(user, user.user))
            return;
        line(user.user + QStringLiteral(" connected."));
    }
    for (int n = 1; n <= options.tries; ++n) {
        const QString logPrefix = user.user + QStringLiteral(" LOG Try: ") + QString::number(n);
        if (options.logon) {
            // A failed per-try logon writes its line, checks for a stop and moves to the next try
            // without emitting progress for this one.
            if (!logOn(user, logPrefix)) {
                pause(0);
                continue;
            }
            line(logPrefix + QStringLiteral(" connected."));
        }
        if (options.dml)
            runDml(user, n, dml, options);
        if (options.ddl)
            runScripted(user, QStringLiteral(" DDL Try: "), n, ddl, options.sleepMs);
        // Security commands run only in the turn of securityUser, even when other users are
        // active.
        if (options.security && user.user == securityUser)
            runScripted(user, QStringLiteral(" SEC Try: "), n, security, options.sleepMs);
        if (options.logon && m_session->isConnected()) {
            m_session->logOff();
            line(logPrefix + QStringLiteral(" - ") + QStringLiteral(" dissconnected."));
            pause(options.sleepMs);
        }
        Q_EMIT progressChanged(n);
    }
    // In once-per-turn mode the logoff, its line and its pause come after the last try.
    if (!options.logon) {
        m_session->logOff();
        line(user.user + QStringLiteral(" dissconnected."));
        pause(options.sleepMs);
    }
}

bool TestRun::logOn(const TestUser& user, const QString& prefix)
{
    // Credentials are set on the shared session before each logon, replacing those of the previous
    // user.
    m_session->setLogonUsername(user.user);
    m_session->setLogonPassword(user.password);
    try {
        m_session->logOn();
        return true;
    } catch (const zx::db::ServerError& error) {
        line(prefix + QStringLiteral(" - ") + error.message().left(errorTextLength));
        return false;
    }
}

QString TestRun::execute(const QString& sql)
{
    // The script is rebuilt for every statement: a header line, a line naming the command RUN1,
    // and the SQL text. That name is how the result is looked up after execute.
    p_exec_CMD->clearLines();
    p_exec_CMD->addLine(QStringLiteral("EXEC SQL EXECUTE "));
    p_exec_CMD->addLine(QStringLiteral("-- Name = RUN1"));
    p_exec_CMD->addLine(sql);
    p_exec_CMD->execute();
    const zx::db::ScriptCommand* run1 = p_exec_CMD->command(QStringLiteral("RUN1"));
    // When no command named RUN1 was produced, the statement is reported as invalid SQL.
    if (run1 == nullptr)
        return QStringLiteral("ORA-00900: invalid SQL statement");
    return run1->errorCode == 0 ? QString() : run1->errorMessage.left(errorTextLength);
}

void TestRun::runDml(const TestUser& user, int tryNo, const QList<TestCommand>& dml, const TestOptions& options)
{
    // The DML list runs ratio times per try, and the pass number goes into the prefix: try 2, pass
    // 3 gives "DML Try: 2:3".
    for (int r = 1; r <= options.ratio; ++r) {
        const QString prefix
            = user.user + QStringLiteral(" DML Try: ") + QString::number(tryNo) + QLatin1Char(':') + QString::number(r);
        for (const TestCommand& command : dml) {
            if (command.active) {
                const QString head = prefix + QStringLiteral(" - ") + command.command + QStringLiteral(" - ");
                if (!isSelect(command.sql)) {
                    const QString error = execute(command.sql);
                    if (!error.isEmpty()) {
                        // A failed statement rolls back the open transaction before its line is
                        // written.
                        m_session->rollback();
                        line(head + error);
                    } else {
                        if (options.dmlCommit)
                            m_session->commit();
                        line(head + QStringLiteral(" executed"));
                    }
                } else {
                    try {
                        // Closed before the text changes, and closed again after, even when open
                        // threw, so no query stays open into the next row.
                        dataset_dml->close();
                        dataset_dml->setSqlText(command.sql);
                        dataset_dml->open();
                        line(head + QStringLiteral(" selected"));
                    } catch (const zx::db::ServerError& error) {
                        line(head + error.message().left(errorTextLength));
                    }
                    dataset_dml->close();
                }
                // Unchecked, the session commits after every active row whatever its outcome: a
                // later failure rolls back only itself, so every " executed" line stays true.
                if (!options.dmlCommit)
                    m_session->commit();
            }
            // The pause follows every row, inactive ones too, so an inactive row still costs one
            // sleep.
            pause(options.sleepMs);
        }
    }
}

void TestRun::runScripted(
    const TestUser& user, const QString& kind, int tryNo, const QList<TestCommand>& commands, int sleepMs)
{
    // Each DDL or security row runs through the script, with the same pause after every row,
    // active or not; no commit or rollback is issued here.
    for (const TestCommand& command : commands) {
        if (command.active) {
            const QString error = execute(command.sql);
            const QString head = user.user + kind + QString::number(tryNo) + QStringLiteral(" - ") + command.command
                + QStringLiteral(" - ");
            line(head + (error.isEmpty() ? QStringLiteral(" executed") : error));
        }
        pause(sleepMs);
    }
}

} // namespace zx::benchmark
