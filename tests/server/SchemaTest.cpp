#include "platform/db/DataSet.h"
#include "platform/db/Script.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "server/SchemaUpgrade.h"
#include "server/ZantorixServer.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/RunCall.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>
#include <thread>

using zx::db::DataSet;
using zx::db::ServerError;
using zx::db::Session;
using zx::embedded::SqliteDatabase;
using zx::server::SchemaScript;
using zx::server::SchemaUpgrade;

namespace {

QStringList column(SqliteDatabase& db, const QString& sql)
{
    QStringList values;
    for (const QVariantList& row : db.rows(sql))
        values.append(row.value(0).toString());
    return values;
}

QStringList builtInNames()
{
    QStringList names;
    for (const SchemaScript& script : SchemaUpgrade::builtInScripts())
        names.append(script.name);
    return names;
}

class Schema : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.setLogonUsername(QStringLiteral("ZX_ADMIN"));
        session.setLogonPassword(QStringLiteral("zx_admin"));
        session.setLogonDatabase(m_database.descriptor());
        session.logOn();
    }

    DataSet& open(const QStringList& sql, const zx::db::BindValues& binds = {})
    {
        auto* dataSet = new DataSet(&session, &session);
        dataSet->setSql(sql);
        for (const auto& [name, value] : binds)
            dataSet->setVariable(name, value);
        dataSet->open();
        return *dataSet;
    }

    zx::test::EmbeddedDatabase m_database;
    Session session;
};

TEST_F(Schema, VersionHistoryRecordsEveryScript)
{
    const QStringList scripts = builtInNames();
    ASSERT_GE(scripts.size(), 3);
    DataSet& history = open({"select t.rowid, t.* ", "", "from v_sys_version t", "", "order by t.version_id"});
    EXPECT_EQ(history.fieldNames(),
        QStringList({"ROWID", "VERSION_ID", "MAJOR_VERSION", "MNTN_RELEASE", "PATCH_NO", "FULL_VERSION", "SCRIPT_NAME",
            "DATE_APPLIED", "USER_APPLIED"}));
    ASSERT_EQ(history.recordCount(), scripts.size());
    QStringList names;
    history.first();
    for (int row = 0; row < history.recordCount(); ++row, history.next()) {
        names.append(history.fieldValue("SCRIPT_NAME").toString());
        EXPECT_EQ(history.fieldValue("FULL_VERSION").toString(),
            QStringLiteral("%1.%2.%3")
                .arg(history.fieldValue("MAJOR_VERSION").toInt())
                .arg(history.fieldValue("MNTN_RELEASE").toInt())
                .arg(history.fieldValue("PATCH_NO").toInt()));
        EXPECT_EQ(history.fieldValue("USER_APPLIED").toString(), QStringLiteral("ZANTORIX"));
        EXPECT_TRUE(history.fieldValue("DATE_APPLIED").toDateTime().isValid());
    }
    EXPECT_EQ(names, scripts);

    DataSet& current = open({"select * ", "from v_sys_version_crrnt"});
    ASSERT_EQ(current.recordCount(), 1);
    EXPECT_EQ(current.fieldValue("SCRIPT_NAME").toString(), scripts.last());
    EXPECT_EQ(current.fieldValue("VERSION_ID").toInt(), scripts.size());
}

TEST_F(Schema, PreparingAgainAppliesNothing)
{
    session.logOff();
    SqliteDatabase db(m_database.filePath());
    const auto before = db.rows(QStringLiteral("SELECT * FROM sys_version ORDER BY version_id"));
    const qint64 users = db.scalar(QStringLiteral("SELECT count(*) FROM sys_user")).toLongLong();
    zx::server::ZantorixServer().prepare(db);
    EXPECT_EQ(db.rows(QStringLiteral("SELECT * FROM sys_version ORDER BY version_id")), before);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM sys_user")).toLongLong(), users);
}

TEST_F(Schema, AnUpToDateFileOpensBesideAnotherSessionsWork)
{
    // The session holds the write lock with an uncommitted change.
    const auto outcome = zx::test::runCall(session, QStringLiteral("P_ACM_USER_PASS_OWN('changed');"));
    ASSERT_EQ(outcome.errorCode, 0) << outcome.errorMessage.toStdString();

    QElapsedTimer timer;
    timer.start();
    SqliteDatabase db(m_database.filePath());
    EXPECT_EQ(SchemaUpgrade::apply(db, SchemaUpgrade::builtInScripts()), QStringList());
    EXPECT_LT(timer.elapsed(), 2000);
}

TEST(SchemaUpgrade, AppliesOnlyTheScriptsAFileLacks)
{
    QTemporaryDir dir;
    SqliteDatabase db(dir.filePath(QStringLiteral("upgrade.db")));
    const SchemaScript first {"001_a.sql", "-- Version: 1.0.0\nCREATE TABLE a(x);"};
    const SchemaScript second {"002_b.sql", "-- Version: 1.0.1\nCREATE TABLE b(x);"};
    const SchemaScript third {"003_c.sql", "-- Version: 1.1.0\nCREATE TABLE c(x);"};
    QStringList seen;
    const auto after = [&seen](SqliteDatabase&, const QString& name) { seen.append(name); };

    EXPECT_EQ(SchemaUpgrade::apply(db, {second, first}, after), QStringList({"001_a.sql", "002_b.sql"}));
    EXPECT_EQ(SchemaUpgrade::apply(db, {first, second, third}, after), QStringList({"003_c.sql"}));
    EXPECT_EQ(SchemaUpgrade::apply(db, {first, second, third}, after), QStringList());
    EXPECT_EQ(seen, QStringList({"001_a.sql", "002_b.sql", "003_c.sql"}));
    EXPECT_EQ(column(db, QStringLiteral("SELECT full_version FROM sys_version ORDER BY version_id")),
        QStringList({"1.0.0", "1.0.1", "1.1.0"}));
}

TEST(SchemaUpgrade, AFailingScriptUndoesTheWholeUpgrade)
{
    QTemporaryDir dir;
    SqliteDatabase db(dir.filePath(QStringLiteral("upgrade.db")));
    const SchemaScript good {"001_a.sql", "-- Version: 1.0.0\nCREATE TABLE a(x);"};
    for (const SchemaScript& bad : {SchemaScript {"002_b.sql", "-- Version: 1.0.1\nCREATE TABLE oops((;"},
             SchemaScript {"002_b.sql", "CREATE TABLE b(x);"}}) {
        EXPECT_THROW(SchemaUpgrade::apply(db, {good, bad}), ServerError);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN ('a', 'b')")).toInt(), 0);
    }
}

TEST(SchemaUpgrade, TwoProgramsCreatingOneFileApplyItOnce)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("race.db"));
    // Each program has its connection to the new, still empty file; then all prepare it at once.
    std::vector<std::unique_ptr<SqliteDatabase>> connections;
    for (int i = 0; i < 3; ++i)
        connections.push_back(std::make_unique<SqliteDatabase>(file, zx::server::ZantorixServer::fileMark));
    std::vector<std::thread> programs;
    std::atomic<int> failures = 0;
    for (auto& connection : connections) {
        programs.emplace_back([db = connection.get(), &failures] {
            try {
                zx::server::ZantorixServer().prepare(*db);
            } catch (const ServerError& error) {
                ADD_FAILURE() << error.message().toStdString();
                ++failures;
            }
        });
    }
    for (std::thread& program : programs)
        program.join();
    EXPECT_EQ(failures, 0);
    SqliteDatabase db(file);
    EXPECT_EQ(column(db, QStringLiteral("SELECT script_name FROM sys_version ORDER BY version_id")), builtInNames());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM sys_user WHERE username = 'ZANTORIX'")).toInt(), 1);
}

TEST_F(Schema, EveryViewHasAStableRowIdAndNeedsNoFunctionOfOurs)
{
    session.logOff();
    // A bare connection registers none of the server's SQL functions, like the sqlite3 shell.
    SqliteDatabase db(m_database.filePath());
    const QStringList views = column(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'"));
    ASSERT_FALSE(views.isEmpty());
    for (const QString& view : views) {
        // A view that answers for the logged-on user, as Oracle's USER_ views do, needs the
        // session's user, which a bare connection has not; the users' list reads the failed
        // logons that wait beside the database (zx_logon_lock).
        if (view == QLatin1String("dual") || view == QLatin1String("v_rpt_rep_access")
            || view == QLatin1String("v_zantorix_user_role") || view == QLatin1String("v_acm_user"))
            continue;
        const auto rows = db.rows(QStringLiteral("SELECT \"ROWID\" FROM %1").arg(view));
        QSet<QString> keys;
        for (const QVariantList& row : rows) {
            EXPECT_FALSE(row.value(0).isNull()) << view.toStdString();
            keys.insert(row.value(0).toString());
        }
        EXPECT_EQ(keys.size(), qsizetype(rows.size())) << view.toStdString();
        // The same key reads the same row again.
        EXPECT_EQ(column(db, QStringLiteral("SELECT \"ROWID\" FROM %1").arg(view)).size(), qsizetype(rows.size()));
    }
    EXPECT_EQ(column(db, QStringLiteral("SELECT DUMMY FROM dual")), QStringList({"X"}));
}

TEST_F(Schema, ProductRolesAndTheirGrants)
{
    DataSet& roles = open({"select *", "", "from v_zantorix_role"});
    QStringList names;
    roles.first();
    for (int row = 0; row < roles.recordCount(); ++row, roles.next()) {
        names.append(roles.fieldValue("ROLE").toString());
        EXPECT_EQ(roles.fieldValue("PASSWORD_REQUIRED").toString(), QStringLiteral("NO"));
        EXPECT_FALSE(roles.fieldValue("ROLE_DESC").toString().isEmpty());
        EXPECT_LE(roles.fieldValue("ROLE_DESC").toString().size(), 16);
    }
    names.sort();
    EXPECT_EQ(names, QStringList({"ZANTORIX_ACCTMGR", "ZANTORIX_ADMIN", "ZANTORIX_AUDIT", "ZANTORIX_SECANALYST"}));

    const struct
    {
        const char* grantee;
        QStringList roles;
    } grants[] = {
        {"ZANTORIX", {"ZANTORIX_ACCTMGR", "ZANTORIX_ADMIN", "ZANTORIX_AUDIT", "ZANTORIX_SECANALYST"}},
        {"ZX_ADMIN", {"ZANTORIX_ADMIN"}},
        {"ZX_SECANALYST", {"ZANTORIX_SECANALYST"}},
        {"ZX_ACCTMGR", {"ZANTORIX_ACCTMGR"}},
        {"ZX_AUDIT", {"ZANTORIX_AUDIT"}},
        {"SCOTT", {}},
        {"HR", {}},
        {"SYSTEM", {}},
    };
    for (const auto& grant : grants) {
        DataSet& userRoles = open({"select t.* ", "", "from v_zantorix_user_role t", "", "where t.grantee = :usr"},
            {{"USR", QString::fromUtf8(grant.grantee)}});
        EXPECT_EQ(userRoles.fieldNames(),
            QStringList({"ROWID", "GRANTEE", "GRANTED_ROLE", "ROLE_DESC", "ADMIN_OPTION", "DEFAULT_ROLE"}));
        QStringList granted;
        userRoles.first();
        for (int row = 0; row < userRoles.recordCount(); ++row, userRoles.next()) {
            granted.append(userRoles.fieldValue("GRANTED_ROLE").toString());
            EXPECT_EQ(userRoles.fieldValue("DEFAULT_ROLE").toString(), QStringLiteral("YES"));
        }
        granted.sort();
        EXPECT_EQ(granted, grant.roles) << grant.grantee;
    }
}

} // namespace
