#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace zx::db {
class DataSet;
class Script;
class Session;
} // namespace zx::db

namespace zx::benchmark {

/// One active testing user: its row in the users table, name and password.
struct TestUser
{
    int row = -1;
    QString user;
    QString password;
};

/// One command row (DML, DDL or security): active or not, its short name and SQL text.
struct TestCommand
{
    bool active = false;
    QString command;
    QString sql;
};

struct TestOptions
{
    bool logon = false;
    bool dml = false;
    bool dmlCommit = false; ///< "Commit Every DML"
    bool ddl = false;
    bool security = false;
    int sleepMs = 500; ///< the pause after every command row and logoff
    int tries = 1;
    int ratio = 1; ///< DML passes per try
};

/// The benchmark's run loop on its own session: logs on as each active user, runs the command
/// lists try by try and reports one result line per logon, command, error and logoff. The window
/// drives it; the pause keeps serving events so the window stays responsive.
class TestRun : public QObject
{
    Q_OBJECT

public:
    /// The user whose turn runs the security commands.
    static inline const QString securityUser = QStringLiteral("ZANTORIXTESTDBA01");

    TestRun(zx::db::Session* session, QObject* parent = nullptr);
    ~TestRun() override;

    /// How a pause is taken; the default sleeps while serving events. Tests replace it.
    using Pause = std::function<void(int ms)>;
    void setPause(Pause pause) { m_pause = std::move(pause); }

    /// Runs to the end. Logon and command errors become result lines; any other error ends the
    /// run with a result line, the session logged off and the turn ended all the same.
    void run(const QList<TestUser>& users, const QList<TestCommand>& dml, const QList<TestCommand>& ddl,
        const QList<TestCommand>& security, const TestOptions& options);
    /// Ends the run at the next step (the window closing).
    void requestStop() { m_stopRequested = true; }
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    void lineAdded(const QString& line);
    void progressRangeChanged(int maximum);
    void progressChanged(int value);
    /// A user's turn begins (row in the users table) and ends; holdGrids asks the window to stop
    /// the tables updating their grids for the turn.
    void turnStarted(int row, bool holdGrids);
    void turnEnded();

private:
    void userTurn(const TestUser& user, const TestOptions& options, const QList<TestCommand>& dml,
        const QList<TestCommand>& ddl, const QList<TestCommand>& security);
    /// Logs on as the user; on failure writes prefix + " - " + the message and returns false.
    bool logOn(const TestUser& user, const QString& prefix);
    void runDml(const TestUser& user, int tryNo, const QList<TestCommand>& dml, const TestOptions& options);
    void runScripted(
        const TestUser& user, const QString& kind, int tryNo, const QList<TestCommand>& commands, int sleepMs);
    /// Runs a non-SELECT text through the script; returns the error text, empty on success.
    QString execute(const QString& sql);
    void line(const QString& text);
    void pause(int ms);
    void checkStop() const;

    zx::db::Session* m_session;
    zx::db::Script* p_exec_CMD;
    zx::db::DataSet* dataset_dml;
    Pause m_pause;
    bool m_running = false;
    bool m_stopRequested = false;
};

} // namespace zx::benchmark
