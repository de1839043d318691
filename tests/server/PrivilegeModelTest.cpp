// Random sequences of account, role, grant, view, read and write steps, each answered by the
// embedded server through logged-on sessions and checked against a small model of Oracle's rules
// kept here (never the server's own rule code), and against invariants of the grant tables: every
// grant's grantor still holds the grant option that made it, no model account gains a product
// role, DBA or an ANY privilege, and a read succeeds exactly when a grant path allows it.
//
// Fixed seeds run in CI; ZX_MODEL_SEEDS="7,8,9" and ZX_MODEL_STEPS=20000 run others by hand.
// A failing sequence is shrunk to a short one, printed in the form of the regression table.
#include "PrivilegeModel.h"

#include "platform/db/RowStore.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/RunCall.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>

namespace {

using zx::test::model::Model;
using zx::test::model::Op;

const QString appOwner = QStringLiteral("ZANTORIXTESTAPP01");

/// Runs a sequence of steps on a fresh demo database; the first disagreement with the model, or
/// broken invariant, ends the run with its description.
class Run
{
public:
    Run()
    {
        m_checker = std::make_unique<zx::embedded::SqliteDatabase>(m_database.filePath());
        for (int user = 0; user < Model::users; ++user)
            apply(Op {Op::CreateUser, 0, user, 0, 0, false});
        for (int role = 0; role < Model::roles; ++role)
            apply(Op {Op::CreateRole, 0, role, 0, 0, false});
    }

    /// Empty when the step answered as the model does and the invariants hold.
    QString apply(const Op& op)
    {
        const Model::Expected expected = m_model.expect(op);
        if (expected.skip)
            return {};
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
        if (!expected.either
            && (succeeded != expected.succeeds
                || (!succeeded && expected.code && answer != Model::code(expected.code))))
            fault = QStringLiteral("%1: %2 answered %3, the model %4")
                        .arg(user, statement, answer,
                            expected.succeeds ? QStringLiteral("success") : Model::code(expected.code));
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

    /// Every account reads every object, each answer as the model says.
    QString readAll()
    {
        for (int account = 0; account <= Model::users; ++account) {
            for (int object = 0; object < Model::objects; ++object) {
                const QString fault = apply(Op {Op::Read, account, 0, object, 0, false});
                if (!fault.isEmpty())
                    return fault;
            }
        }
        return {};
    }

private:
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

/// The first fault of a sequence, or empty; readAllEvery > 0 adds a full read check that often.
QString faultOf(const std::vector<Op>& ops, int readAllEvery = 0, size_t* at = nullptr)
{
    Run run;
    for (size_t index = 0; index < ops.size(); ++index) {
        QString fault = run.apply(ops[index]);
        if (fault.isEmpty() && readAllEvery > 0 && (index + 1) % size_t(readAllEvery) == 0)
            fault = run.readAll();
        if (!fault.isEmpty()) {
            if (at)
                *at = index;
            return fault;
        }
    }
    return {};
}

/// The shortest sequence found (removing chunks, then single steps) that still fails.
std::vector<Op> shrink(std::vector<Op> ops)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    for (size_t chunk = ops.size() / 2; chunk >= 1; chunk /= 2) {
        for (size_t start = 0; start < ops.size() && std::chrono::steady_clock::now() < deadline;) {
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
    std::mt19937 random(seed);
    std::vector<Op> ops;
    for (int step = 0; step < steps; ++step)
        ops.push_back(Model::randomOp(random));
    return ops;
}

void checkSequence(const std::vector<Op>& ops, int readAllEvery, const std::string& label)
{
    size_t at = 0;
    const QString fault = faultOf(ops, readAllEvery, &at);
    if (fault.isEmpty())
        return;
    const std::vector<Op> shrunk = shrink(std::vector<Op>(ops.begin(), ops.begin() + qsizetype(at) + 1));
    QStringList texts;
    for (const Op& op : shrunk)
        texts.append(QLatin1Char('"') + op.text() + QLatin1Char('"'));
    ADD_FAILURE() << label << " fails at step " << at << ": " << fault.toStdString() << "\nshrunk to {"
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
    const int steps
        = qEnvironmentVariableIsSet("ZX_MODEL_STEPS") ? qEnvironmentVariableIntValue("ZX_MODEL_STEPS") : 700;
    for (const unsigned seed : seeds())
        checkSequence(randomSequence(seed, steps), 100, "seed " + std::to_string(seed));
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
        checkSequence(ops, 0, "regression " + std::to_string(index));
    }
}

} // namespace
