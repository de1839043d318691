// Random sequences of account, role, grant, view, drop, read and write steps, each answered by the
// embedded server through logged-on sessions and checked against a small model of Oracle's rules
// kept here (never the server's own rule code), and against invariants of the grant tables: every
// grant's grantor still holds the grant option that made it, no model account gains a product
// role, DBA or an ANY privilege, and a read answers exactly the model's rows or error.
//
// Fixed seeds run in CI; ZX_MODEL_SEEDS="7,8,9" and ZX_MODEL_STEPS=20000 run others by hand,
// ZX_MODEL_TRACE=1 prints every step, ZX_MODEL_REPLAY="GO 4 0 0 0 1, R 0 0 0 0 0" runs one
// sequence. A seed fails, never hangs: past its wall-clock budget
// (ZX_MODEL_SECONDS, by default 30 s and 0.1 s a step) it fails with its step, and a statement
// that never returns ends the process with the seed and step. A failing sequence is shrunk (for
// ZX_MODEL_SHRINK_SECONDS, 120 by default) and printed in the form of the regression table.
#include "PrivilegeModel.h"

#include "platform/db/RowStore.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "server/ZantorixServer.h"
#include "server/dictionary/ObjectCatalog.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/RunCall.h"

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

namespace {

using zx::test::model::Model;
using zx::test::model::Op;

const QString appOwner = QStringLiteral("ZANTORIXTESTAPP01");
using Clock = std::chrono::steady_clock;

/// The model's answer to a step, as the failure message shows it.
QString describe(const Model::Expected& expected)
{
    if (expected.succeeds)
        return expected.rows.isEmpty() ? QStringLiteral("success") : QStringLiteral("%1 rows").arg(expected.rows);
    QString text = expected.code ? Model::code(expected.code) : QStringLiteral("an error");
    for (const int code : expected.alsoCodes)
        text += QStringLiteral(" or ") + Model::code(code);
    return text;
}

/// The server's answer is the model's.
bool agrees(const Model::Expected& expected, const QString& answer)
{
    if (expected.either)
        return true;
    const bool succeeded = !answer.startsWith(QLatin1String("ORA-"));
    if (succeeded != expected.succeeds)
        return false;
    if (succeeded)
        return expected.rows.isEmpty() || answer == expected.rows;
    if (!expected.code || answer == Model::code(expected.code))
        return true;
    return std::any_of(expected.alsoCodes.begin(), expected.alsoCodes.end(),
        [&answer](int code) { return answer == Model::code(code); });
}

/// Ends the process, naming the run and its step, when a run outlives its limit: a statement that
/// never returns becomes a failure with its place instead of a hang.
class Watchdog
{
public:
    Watchdog(std::string label, std::chrono::seconds limit)
        : m_label(std::move(label))
        , m_thread([this, limit] {
            std::unique_lock lock(m_mutex);
            if (m_ended.wait_for(lock, limit, [this] { return m_done; }))
                return;
            std::fprintf(stderr, "%s hangs at step %zu: over %llds; ended\n", m_label.c_str(), m_step.load(),
                static_cast<long long>(limit.count()));
            std::fflush(stderr);
            std::_Exit(3);
        })
    { }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void at(size_t step) { m_step = step; }

private:
    std::string m_label;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::atomic<size_t> m_step {0};
    std::thread m_thread; // last: starts once the members above exist
};

int environmentNumber(const char* name, int fallback)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

/// Runs a sequence of steps on a fresh demo database; the first disagreement with the model, or
/// broken invariant, ends the run with its description.
class Run
{
public:
    /// The model's accounts and roles made through the server, or copied from the first run's file.
    Run()
    {
        static QTemporaryDir folder;
        static const QString made = folder.filePath(QStringLiteral("model.db"));
        const bool copied = QFile::exists(made);
        if (copied && !(QFile::remove(m_database.filePath()) && QFile::copy(made, m_database.filePath())))
            ADD_FAILURE() << "cannot copy " << made.toStdString();
        m_checker = std::make_unique<zx::embedded::SqliteDatabase>(m_database.filePath());
        for (int user = 0; user < Model::users; ++user)
            copied ? m_model.commit(Op {Op::CreateUser, 0, user, 0, 0, false})
                   : void(apply(Op {Op::CreateUser, 0, user, 0, 0, false}));
        for (int role = 0; role < Model::roles; ++role)
            copied ? m_model.commit(Op {Op::CreateRole, 0, role, 0, 0, false})
                   : void(apply(Op {Op::CreateRole, 0, role, 0, 0, false}));
        // Making four accounts costs a second of password hashing: every later run starts from a copy.
        if (!copied)
            m_checker->exec(QStringLiteral("VACUUM INTO '%1'").arg(made));
    }

    /// Empty when the step answered as the model does and the invariants hold.
    QString apply(const Op& op)
    {
        Model::Expected expected;
        try {
            expected = m_model.expect(op);
        } catch (const Model::OverBudget& error) {
            return QStringLiteral("%1: %2").arg(op.text(), QString::fromLatin1(error.what()));
        }
        if (expected.skip)
            return {};
        if (op.kind == Op::CreateTable)
            return makeTable(op, expected);
        const QString statement = m_model.statement(op);
        if (op.kind == Op::DropUser)
            m_sessions.erase(Model::userName(op.target)); // Oracle refuses to drop a connected user
        const QString user = expected.runAs;
        const QString answer = run(user, statement);
        const bool succeeded = !answer.startsWith(QLatin1String("ORA-"));
        if (qEnvironmentVariableIsSet("ZX_MODEL_TRACE"))
            qInfo(
                "%s\t%s: %s -> %s", qPrintable(op.text()), qPrintable(user), qPrintable(statement), qPrintable(answer));
        QString fault;
        if (!agrees(expected, answer))
            fault = QStringLiteral("%1: %2 answered %3, the model %4").arg(user, statement, answer, describe(expected));
        if (succeeded)
            m_model.commit(op);
        if (op.kind == Op::CreateUser && succeeded) {
            runAsAdmin(QStringLiteral("P_ACM_PRIV_ROLE_GRANT('%1', 'CONNECT', 0);").arg(Model::userName(op.target)));
            runAsAdmin(QStringLiteral("P_ACM_PRIV_SYS_GRANT('%1', 'CREATE VIEW', 0);").arg(Model::userName(op.target)));
        }
        if (fault.isEmpty())
            fault = invariants(op);
        return fault;
    }

    /// Every account reads every object, each answer as the model says; failed is the read that failed.
    QString readAll(Op& failed)
    {
        for (int account = 0; account <= Model::users; ++account) {
            for (int object = 0; object < Model::objects; ++object) {
                failed = Op {Op::Read, account, 0, object, 0, false};
                const QString fault = apply(failed);
                if (!fault.isEmpty())
                    return fault;
            }
        }
        return {};
    }

private:
    /// Sessions run no CREATE TABLE: a table made again is a step of the fixture, by the schema owner
    /// on the file with the catalog brought up to date, when the model says its owner may make it.
    QString makeTable(const Op& op, const Model::Expected& expected)
    {
        if (!expected.succeeds)
            return {};
        m_checker->exec(QStringLiteral("BEGIN IMMEDIATE"));
        m_checker->exec(op.object % 2 == 0
                ? QStringLiteral("CREATE TABLE \"ZANTORIXTESTAPP01.EMP\"(emp_id INTEGER)")
                : QStringLiteral("CREATE TABLE \"ZANTORIXTESTAPP01.DEPT\"(dept_id INTEGER)"));
        zx::server::ObjectCatalog::synchronize(*m_checker, zx::server::ZantorixServer().procedures().names());
        m_checker->exec(QStringLiteral("COMMIT"));
        m_model.commit(op);
        return invariants(op);
    }

    zx::db::Session& as(const QString& user)
    {
        auto& slot = m_sessions[user];
        if (!slot) {
            slot = zx::test::newSession(m_database.descriptor(), user, Model::passwordOf(user));
            slot->logOn();
        }
        return *slot;
    }

    /// The query's first cell, "0" for a statement or call that ran, or "ORA-nnnnn".
    QString run(const QString& user, const QString& statement)
    {
        try {
            zx::db::Session& session = as(user);
            if (statement.startsWith(QLatin1String("P_"))) {
                const int code = zx::test::runCall(session, statement).errorCode;
                return code == 0 ? QStringLiteral("0") : Model::code(code);
            }
            if (statement.startsWith(QLatin1String("select"))) {
                auto cursor = session.connection().query(statement, {});
                zx::db::RowStore store(int(cursor->columnNames().size()));
                cursor->fetch(store, 1);
                return store.rowCount() > 0 ? store.value(0, 0).toString() : QString();
            }
            session.connection().execute(statement, {});
            session.rollback(); // the writes change no row; the next step starts afresh
            return QStringLiteral("0");
        } catch (const zx::db::ServerError& error) {
            return Model::code(error.code());
        }
    }

    void runAsAdmin(const QString& call)
    {
        const QString answer = run(QStringLiteral("ZX_ADMIN"), call);
        ASSERT_EQ(answer, QStringLiteral("0")) << call.toStdString();
    }

    QString invariants(const Op& op)
    {
        const auto fail = [&op](const QString& what) { return QStringLiteral("after %1: %2").arg(op.text(), what); };
        // The object grants of the model's objects and grantees are the model's, grantor and grant
        // option included.
        QStringList held;
        for (const QVariantList& row : m_checker->rows(
                 QStringLiteral("SELECT grantee, owner, table_name, privilege, grantor, grantable FROM sys_tab_priv"
                                " WHERE (owner = ? OR owner LIKE 'ZXM\\_%' ESCAPE '\\')"
                                " AND (grantee LIKE 'ZXM\\_%' ESCAPE '\\' OR grantee = 'PUBLIC' OR grantor LIKE "
                                "'ZXM\\_%' ESCAPE '\\')"),
                 QVariantList {appOwner})) {
            QStringList cells;
            for (const QVariant& cell : row)
                cells.append(cell.toString());
            held.append(cells.join(QLatin1Char(' ')));
        }
        held.sort();
        const QStringList expected = m_model.grantRows();
        if (held != expected)
            return fail(QStringLiteral("grants\n  server: %1\n  model:  %2")
                            .arg(held.join(QStringLiteral("; ")), expected.join(QStringLiteral("; "))));
        QStringList roleGrants;
        for (const QVariantList& row : m_checker->rows(QStringLiteral(
                 "SELECT grantee, granted_role, admin_option FROM sys_role_grant WHERE granted_role LIKE 'ZXM\\_%'"
                 " ESCAPE '\\' AND grantee <> 'ZX_ADMIN'")))
            roleGrants.append(row.value(0).toString() + QLatin1Char(' ') + row.value(1).toString() + QLatin1Char(' ')
                + row.value(2).toString());
        roleGrants.sort();
        if (roleGrants != m_model.roleRows())
            return fail(QStringLiteral("role grants\n  server: %1\n  model:  %2")
                            .arg(roleGrants.join(QStringLiteral("; ")), m_model.roleRows().join(QStringLiteral("; "))));
        // Every grant made by another than the owner has a chain of grant options from the owner.
        QString orphan = zx::test::model::unsupportedGrant(m_checker->rows(
            QStringLiteral("SELECT grantee, owner, table_name, privilege, grantor, grantable FROM sys_tab_priv")));
        if (!orphan.isEmpty())
            return fail(QStringLiteral("a grant no one could revoke: ") + orphan);
        // No model account or role reaches a product role, DBA or a privilege over others.
        const QString gained = zx::test::model::gainedPower(
            m_checker->rows(QStringLiteral("SELECT grantee, granted_role FROM sys_role_grant")),
            m_checker->rows(QStringLiteral("SELECT grantee, privilege FROM sys_sys_priv")));
        if (!gained.isEmpty())
            return fail(gained);
        return {};
    }

    zx::test::EmbeddedDatabase m_database;
    std::unique_ptr<zx::embedded::SqliteDatabase> m_checker;
    std::map<QString, std::unique_ptr<zx::db::Session>> m_sessions;
    Model m_model;
};

/// The model as a run starts: the model's accounts and roles made.
Model withAccounts()
{
    Model model;
    for (int user = 0; user < Model::users; ++user)
        model.commit(Op {Op::CreateUser, 0, user, 0, 0, false});
    for (int role = 0; role < Model::roles; ++role)
        model.commit(Op {Op::CreateRole, 0, role, 0, 0, false});
    return model;
}

/// The wall-clock budget of one run of steps.
std::chrono::seconds budgetOf(size_t steps)
{
    return std::chrono::seconds(environmentNumber("ZX_MODEL_SECONDS", 30 + int(steps / 10)));
}

/// The first fault of a sequence, or empty; readAllEvery > 0 adds a full read check that often.
/// A run past its wall-clock budget fails at the step it reached. failing, when given, receives
/// the steps up to the fault (a full read check's failed read last).
QString faultOf(
    const std::vector<Op>& ops, int readAllEvery = 0, std::vector<Op>* failing = nullptr, const std::string& label = {})
{
    const std::chrono::seconds budget = budgetOf(ops.size());
    // The server ends a call at its limit (60 s); past that and a margin, a statement hangs.
    Watchdog watchdog(label.empty() ? std::string("a shrunk run") : label, budget + std::chrono::seconds(180));
    Run run;
    const Clock::time_point deadline = Clock::now() + budget;
    for (size_t index = 0; index < ops.size(); ++index) {
        watchdog.at(index);
        if (Clock::now() > deadline) {
            if (failing)
                failing->assign(ops.begin(), ops.begin() + qsizetype(index) + 1);
            return QStringLiteral("over its wall-clock budget of %1 s before step %2 (%3)")
                .arg(budget.count())
                .arg(index)
                .arg(ops[index].text());
        }
        QString fault = run.apply(ops[index]);
        Op read;
        const bool fromReads = fault.isEmpty() && readAllEvery > 0 && (index + 1) % size_t(readAllEvery) == 0;
        if (fromReads)
            fault = run.readAll(read);
        if (!fault.isEmpty()) {
            if (failing) {
                failing->assign(ops.begin(), ops.begin() + qsizetype(index) + 1);
                if (fromReads)
                    failing->push_back(read);
            }
            return QStringLiteral("step %1: %2").arg(index).arg(fault);
        }
    }
    return {};
}

/// The shortest sequence found (removing chunks, then single steps) that still fails.
std::vector<Op> shrink(std::vector<Op> ops)
{
    const Clock::time_point deadline
        = Clock::now() + std::chrono::seconds(environmentNumber("ZX_MODEL_SHRINK_SECONDS", 120));
    for (size_t chunk = ops.size() / 2; chunk >= 1; chunk /= 2) {
        for (size_t start = 0; start < ops.size() && Clock::now() < deadline;) {
            std::vector<Op> fewer(ops.begin(), ops.begin() + qsizetype(start));
            fewer.insert(fewer.end(), ops.begin() + qsizetype(std::min(ops.size(), start + chunk)), ops.end());
            if (!faultOf(fewer).isEmpty())
                ops = std::move(fewer);
            else
                start += chunk;
        }
    }
    return ops;
}

std::vector<Op> randomSequence(unsigned seed, int steps)
{
    // EMP and DEPT are dropped and made again too (made by the fixture: sessions run no CREATE TABLE).
    const Model::Mix mix {true, true};
    std::mt19937 random(seed);
    // The state the steps lead to, as the model expects them answered, steers the next step.
    Model state = withAccounts();
    std::vector<Op> ops;
    for (int step = 0; step < steps; ++step) {
        ops.push_back(Model::randomOp(random, mix, state));
        const Model::Expected expected = state.expect(ops.back());
        if (!expected.skip && expected.succeeds)
            state.commit(ops.back());
    }
    return ops;
}

/// A random sequence's failure is shrunk; a fixed case's is printed as it stands.
void checkSequence(const std::vector<Op>& ops, int readAllEvery, const std::string& label, bool shrinks = true)
{
    std::vector<Op> failing;
    const QString fault = faultOf(ops, readAllEvery, &failing, label);
    if (fault.isEmpty())
        return;
    if (fault.startsWith(QLatin1String("over its wall-clock budget"))) {
        ADD_FAILURE() << label << " runs " << fault.toStdString();
        return; // a slow run is no shorter for shrinking
    }
    if (!shrinks) {
        ADD_FAILURE() << label << " fails at " << fault.toStdString();
        return;
    }
    const std::vector<Op> shrunk = shrink(failing);
    QStringList texts;
    for (const Op& op : shrunk)
        texts.append(QLatin1Char('"') + op.text() + QLatin1Char('"'));
    ADD_FAILURE() << label << " fails at " << fault.toStdString() << "\nshrunk to {"
                  << texts.join(QStringLiteral(", ")).toStdString() << "}: " << faultOf(shrunk).toStdString();
}

std::vector<unsigned> seeds()
{
    const QString chosen = qEnvironmentVariable("ZX_MODEL_SEEDS");
    if (chosen.isEmpty())
        return {1, 2, 3};
    std::vector<unsigned> list;
    for (const QString& seed : chosen.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list.push_back(seed.trimmed().toUInt());
    return list;
}

TEST(PrivilegeModel, RandomSequencesAnswerAsTheModel)
{
    // ZX_MODEL_REPLAY="GO 4 0 0 0 1, CV 0 0 0 0 0, ..." runs (and shrinks) one sequence by hand instead.
    const QString replay = qEnvironmentVariable("ZX_MODEL_REPLAY");
    if (!replay.isEmpty()) {
        std::vector<Op> ops;
        for (const QString& text : replay.split(QLatin1Char(','), Qt::SkipEmptyParts))
            ops.push_back(Op::parse(text.trimmed().remove(QLatin1Char('"'))));
        checkSequence(ops, 0, "the sequence replayed");
        return;
    }
    const int steps = environmentNumber("ZX_MODEL_STEPS", 700);
    for (const unsigned seed : seeds()) {
        const Clock::time_point start = Clock::now();
        checkSequence(randomSequence(seed, steps), 100, "seed " + std::to_string(seed));
        if (qEnvironmentVariableIsSet("ZX_MODEL_SEEDS"))
            qInfo("seed %u: %d steps in %.1f s", seed, steps,
                std::chrono::duration<double>(Clock::now() - start).count());
    }
}

/// Sequences the random runs once found failing, shrunk; each must now answer as the model.
const std::vector<std::vector<const char*>> regressions = {
    // A grant-option cycle outlived the revoke of its root.
    {"GO 4 0 0 0 1", "GO 0 1 0 0 1", "GO 1 0 0 0 1", "RO 4 0 0 0 0", "R 1 0 0 0 0"},
    // A user dropped left the grants it made.
    {"GO 4 0 0 0 1", "GO 0 1 0 0 0", "DU 0 0 0 0 0", "R 1 0 0 0 0"},
    // A view over a view whose owner lost its grant.
    {"GO 4 0 0 0 1", "CV 0 0 0 0 0", "CV 0 1 2 0 0", "GO 0 1 3 0 0", "RO 4 0 0 0 0", "R 1 0 3 0 0"},
    // DML that reads with UPDATE only.
    {"GO 4 0 0 2 0", "W 0 0 0 0 0"},
};

TEST(PrivilegeModel, RegressionsAnswerAsTheModel)
{
    for (size_t index = 0; index < regressions.size(); ++index) {
        std::vector<Op> ops;
        for (const char* text : regressions[index])
            ops.push_back(Op::parse(QString::fromLatin1(text)));
        checkSequence(ops, 0, "regression " + std::to_string(index), false);
    }
}

/// Oracle's view rules, each a short sequence and the model's answer to its last step. Objects: 0
/// EMP, 1 DEPT; ZXM_U0's views V0 V1 V2 V3 are 2 3 10 11, ZXM_U1's 4 5 12 13. CV's fifth number
/// is the form (1 OR REPLACE, 2 FORCE), its seventh a second object the view reads (UNION ALL).
/// The server answers them once views keep their dependencies as data.
struct ViewCase
{
    const char* rule;
    std::vector<const char*> steps;
    const char* answer;
};
const std::vector<ViewCase> viewCases = {
    {"CREATE VIEW over a missing object", {"CV 0 0 4 0 0"}, "ORA-00942"},
    {"... makes no view", {"CV 0 0 4 0 0", "R 0 0 2 0 0"}, "ORA-00942"},
    {"CREATE VIEW over itself", {"CV 0 0 2 0 0"}, "ORA-00942 or ORA-01731"},
    {"FORCE over a missing view makes a view with errors", {"CV 0 0 4 2 0", "R 0 0 2 0 0"}, "ORA-04063"},
    {"... still while its owner may not read the view", {"CV 0 0 4 2 0", "GO 4 1 0 0 1", "CV 1 0 0 0 0", "R 0 0 2 0 0"},
        "ORA-04063"},
    {"... valid once the view is back and held",
        {"CV 0 0 4 2 0", "GO 4 1 0 0 1", "CV 1 0 0 0 0", "GO 1 0 4 0 0", "R 0 0 2 0 0"}, "5 rows"},
    {"a grant of a view whose owner may not grant what it reads", {"GO 4 0 0 0 0", "CV 0 0 0 0 0", "GO 0 1 2 0 0"},
        "ORA-01720"},
    {"a replace of a granted view over what its owner may not grant",
        {"GO 4 0 0 0 1", "GO 4 0 1 0 0", "CV 0 0 0 0 0", "GO 0 1 2 0 0", "CV 0 0 1 1 0"}, "ORA-01720"},
    {"... keeps its query",
        {"GO 4 0 0 0 1", "GO 4 0 1 0 0", "CV 0 0 0 0 0", "GO 0 1 2 0 0", "CV 0 0 1 1 0", "R 1 0 2 0 0"}, "5 rows"},
    {"... granted to PUBLIC", {"GO 4 0 0 0 1", "GO 4 0 1 0 0", "CV 0 0 0 0 0", "GO 0 7 2 0 0", "CV 0 0 1 1 0"},
        "ORA-01720"},
    {"... reading it through the owner's own view",
        {"GO 4 0 0 0 1", "GO 4 0 1 0 0", "CV 0 1 1 0 0", "CV 0 0 0 0 0", "GO 0 1 2 0 0", "CV 0 0 3 1 0"}, "ORA-01720"},
    {"... with FORCE", {"GO 4 0 0 0 1", "GO 4 0 1 0 0", "CV 0 0 0 0 0", "GO 0 1 2 0 0", "CV 0 0 1 3 0"}, "ORA-01720"},
    {"... with FORCE over another's object that does not exist",
        {"GO 4 0 0 0 1", "CV 0 0 0 0 0", "GO 0 1 2 0 0", "CV 0 0 4 3 0"}, "ORA-01720"},
    {"a replace of a view granted to nobody needs no grant option",
        {"GO 4 0 0 0 1", "GO 4 0 1 0 0", "CV 0 0 0 0 0", "CV 0 0 1 1 0", "R 0 0 2 0 0"}, "3 rows"},
    {"a replace of a granted view within the grant options held",
        {"GO 4 0 0 0 1", "GO 4 0 1 0 1", "CV 0 0 0 0 0", "GO 0 1 2 0 0", "CV 0 0 1 1 0 0", "R 1 0 2 0 0"}, "8 rows"},
    {"a replace that would close a circle", {"GO 4 0 0 0 0", "CV 0 0 0 0 0", "CV 0 1 2 0 0", "CV 0 0 3 1 0"},
        "ORA-01731"},
    {"... keeps the former query", {"GO 4 0 0 0 0", "CV 0 0 0 0 0", "CV 0 1 2 0 0", "CV 0 0 3 1 0", "R 0 0 2 0 0"},
        "5 rows"},
    {"a FORCE view closing a circle through a name missing before", {"CV 0 0 3 2 0", "CV 0 1 2 2 0"}, "ORA-01731"},
    // Found by seed 211: the server recompiled the replaced view's former query (ORA-04063).
    {"a replace of a view with errors over itself", {"CV 0 1 16 3 1 4", "CV 0 1 3 1 0"}, "ORA-01731"},
    {"a circle across two owners",
        {"GO 4 0 0 0 1", "CV 0 0 0 0 0", "GO 0 1 2 0 1", "CV 1 0 2 0 0", "GO 1 0 4 0 1", "CV 0 0 4 1 0"}, "ORA-01731"},
    {"a drop of a table a view reads", {"GO 4 0 0 0 0", "CV 0 0 0 0 0", "DO 4 0 0 0 0", "R 0 0 2 0 0"}, "ORA-04063"},
    {"... the table back, its grants gone with the old one",
        {"GO 4 0 0 0 0", "CV 0 0 0 0 0", "DO 4 0 0 0 0", "CT 4 0 0 0 0", "R 0 0 2 0 0"}, "ORA-04063"},
    {"... granted again",
        {"GO 4 0 0 0 0", "CV 0 0 0 0 0", "DO 4 0 0 0 0", "CT 4 0 0 0 0", "GO 4 0 0 0 0", "R 0 0 2 0 0"}, "0 rows"},
    {"a table dropped and made again holds no grant", {"GO 4 0 0 0 0", "DO 4 0 0 0 0", "CT 4 0 0 0 0", "R 0 0 0 0 0"},
        "ORA-00942"},
    {"DEPT while EMP's rows refer to it", {"DO 4 0 1 0 0"}, "an error"},
    {"a drop of another's table", {"GO 4 0 0 0 0", "DO 0 0 0 0 0"}, "ORA-01031"},
    {"a drop of a view a view reads",
        {"GO 4 0 0 0 0", "GO 4 0 1 0 0", "CV 0 0 0 0 0", "CV 0 1 2 0 0", "DO 0 0 2 0 0", "R 0 0 3 0 0"}, "ORA-04063"},
    {"... a view of that name back",
        {"GO 4 0 0 0 0", "GO 4 0 1 0 0", "CV 0 0 0 0 0", "CV 0 1 2 0 0", "DO 0 0 2 0 0", "CV 0 0 1 0 0", "R 0 0 3 0 0"},
        "3 rows"},
    {"an owner dropped with CASCADE",
        {"GO 4 1 0 0 1", "CV 1 0 0 0 0", "GO 1 0 4 0 0", "CV 0 0 4 0 0", "DU 0 1 0 0 0", "R 0 0 2 0 0"}, "ORA-04063"},
    {"... made again with its view, not yet granted",
        {"GO 4 1 0 0 1", "CV 1 0 0 0 0", "GO 1 0 4 0 0", "CV 0 0 4 0 0", "DU 0 1 0 0 0", "CU 0 1 0 0 0", "GO 4 1 0 0 1",
            "CV 1 0 0 0 0", "R 0 0 2 0 0"},
        "ORA-04063"},
    {"... granted again",
        {"GO 4 1 0 0 1", "CV 1 0 0 0 0", "GO 1 0 4 0 0", "CV 0 0 4 0 0", "DU 0 1 0 0 0", "CU 0 1 0 0 0", "GO 4 1 0 0 1",
            "CV 1 0 0 0 0", "GO 1 0 4 0 0", "R 0 0 2 0 0"},
        "5 rows"},
    {"a web of views over views of another owner",
        {"GO 4 0 0 0 1", "GO 4 0 1 0 1", "CV 0 0 0 0 0", "CV 0 1 1 0 0", "CV 0 2 2 0 0 3", "CV 0 3 2 0 0 3",
            "GO 0 1 10 0 0", "GO 0 1 11 0 0", "CV 1 0 10 0 0 11", "R 1 0 4 0 0"},
        "16 rows"},
    {"... invalid along its dependents when a grant under it is revoked",
        {"GO 4 0 0 0 1", "GO 4 0 1 0 1", "CV 0 0 0 0 0", "CV 0 1 1 0 0", "CV 0 2 2 0 0 3", "CV 0 3 2 0 0 3",
            "GO 0 1 10 0 0", "GO 0 1 11 0 0", "CV 1 0 10 0 0 11", "R 1 0 4 0 0", "RO 4 0 1 0 0", "R 1 0 4 0 0"},
        "ORA-04063"},
    {"... valid again when granted again",
        {"GO 4 0 0 0 1", "GO 4 0 1 0 1", "CV 0 0 0 0 0", "CV 0 1 1 0 0", "CV 0 2 2 0 0 3", "CV 0 3 2 0 0 3",
            "GO 0 1 10 0 0", "GO 0 1 11 0 0", "CV 1 0 10 0 0 11", "R 1 0 4 0 0", "RO 4 0 1 0 0", "R 1 0 4 0 0",
            "GO 4 0 1 0 0", "R 1 0 4 0 0"},
        "16 rows"},
};

std::vector<Op> parsed(const std::vector<const char*>& texts)
{
    std::vector<Op> ops;
    for (const char* text : texts)
        ops.push_back(Op::parse(QString::fromLatin1(text)));
    return ops;
}

/// The model's answer to the last step, every step before it taken as the model expects them
/// (or, taken blindly, as a server that refused nothing would have left them).
QString modelAnswer(const std::vector<Op>& ops, bool takeEveryStep)
{
    Model model = withAccounts();
    Model::Expected expected;
    for (const Op& op : ops) {
        expected = model.expect(op);
        if (!expected.skip && (expected.succeeds || takeEveryStep))
            model.commit(op);
    }
    return describe(expected);
}

TEST(PrivilegeModel, ModelAnswersOraclesViewRules)
{
    for (const ViewCase& viewCase : viewCases)
        EXPECT_EQ(modelAnswer(parsed(viewCase.steps), false), QString::fromLatin1(viewCase.answer)) << viewCase.rule;
}

TEST(PrivilegeModel, ModelEndsOnACircleTheServerLetThrough)
{
    // A file made before circles were refused may hold one: the model's walks end all the same.
    EXPECT_EQ(modelAnswer(parsed({"CV 0 0 3 0 0", "CV 0 1 2 0 0", "R 0 0 2 0 0"}), true), QStringLiteral("ORA-04063"));
    // A web of one owner's views reading each other, one of them EMP without the grant option.
    EXPECT_EQ(modelAnswer(parsed({"CV 0 0 3 0 0 10", "CV 0 1 10 0 0 2", "CV 0 2 2 0 0 0", "GO 4 0 0 0 0",
                              "CV 0 3 2 1 0 3", "GO 0 1 11 0 0"}),
                  true),
        QStringLiteral("ORA-01720"));
    EXPECT_EQ(modelAnswer(parsed({"CV 0 0 3 0 0 10", "CV 0 1 10 0 0 2", "CV 0 2 2 0 0 0", "GO 4 0 0 0 0",
                              "CV 0 3 2 1 0 3", "R 0 0 11 0 0"}),
                  true),
        QStringLiteral("ORA-04063"));
}

/// Runs the cases on the server; a case that begins the next one runs within it, as every answer of
/// a sequence is checked.
void checkViewCases()
{
    for (size_t index = 0; index < viewCases.size(); ++index) {
        const ViewCase& viewCase = viewCases[index];
        const bool continued = index + 1 < viewCases.size() && viewCases[index + 1].steps.size() > viewCase.steps.size()
            && std::equal(viewCase.steps.begin(), viewCase.steps.end(), viewCases[index + 1].steps.begin(),
                [](const char* one, const char* other) { return qstrcmp(one, other) == 0; });
        if (!continued)
            checkSequence(parsed(viewCase.steps), 0, viewCase.rule, false);
    }
}

TEST(PrivilegeModel, ViewCasesAnswerAsTheModel)
{
    checkViewCases();
}

} // namespace
