// A session runs the same texts again and again from statements it keeps prepared: the next
// statement after a revoke, a re-created view or a failed command must still get Oracle's answer.

#include "platform/db/Driver.h"
#include "platform/db/RowStore.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "tests/support/EmbeddedDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

const QString password = QStringLiteral("Pelvida586");

class KeptStatements : public ::testing::Test
{
protected:
    void SetUp() override { zx::test::EmbeddedDatabase::registerDriver(); }

    zx::db::Session& logOn(std::unique_ptr<zx::db::Session>& slot, const QString& user)
    {
        slot = std::make_unique<zx::db::Session>();
        slot->setLogonDatabase(database.descriptor());
        slot->setLogonUsername(user);
        slot->setLogonPassword(user == QLatin1String("ZANTORIX") ? QStringLiteral("zantorix") : password);
        slot->logOn();
        return *slot;
    }

    /// The error code of a command (0 when it ran).
    static int run(zx::db::Session& session, const QString& command)
    {
        try {
            session.connection().execute(command, {});
            return 0;
        } catch (const zx::db::ServerError& error) {
            return error.code();
        }
    }

    /// The first column of every row, as texts; the error code instead when the query fails.
    static QStringList read(zx::db::Session& session, const QString& query)
    {
        try {
            auto cursor = session.connection().query(query, {});
            zx::db::RowStore rows(int(cursor.get()->columnNames().size()));
            while (cursor->fetch(rows, 100) > 0) { }
            QStringList values;
            for (int row = 0; row < rows.rowCount(); ++row)
                values.append(rows.value(row, 0).toString());
            return values;
        } catch (const zx::db::ServerError& error) {
            return {QStringLiteral("ORA-%1").arg(error.code(), 5, 10, QLatin1Char('0'))};
        }
    }

    zx::test::EmbeddedDatabase database;
    std::unique_ptr<zx::db::Session> owner;
    std::unique_ptr<zx::db::Session> grantee;
};

/// Each step runs twice in a row (the second time from the kept statement), with the same answer.
TEST_F(KeptStatements, APrivilegeGrantedOrRevokedCountsFromTheNextStatement)
{
    zx::db::Session& app = logOn(owner, QStringLiteral("ZANTORIXTESTAPP01"));
    zx::db::Session& dev = logOn(grantee, QStringLiteral("ZANTORIXTESTDEV02"));
    const QString select = QStringLiteral("select dept_name from ZANTORIXTESTAPP01.dept where dept_id = 2");
    const QString update = QStringLiteral("update ZANTORIXTESTAPP01.dept set dept_name = dept_name where dept_id = 2");
    struct Step
    {
        const char* grantOrRevoke; ///< run by the owner first
        QStringList selected;
        int updated;
    };
    const QStringList refused {QStringLiteral("ORA-00942")};
    const QStringList development {QStringLiteral("Development")};
    const Step steps[] = {
        {"revoke select, insert, update, delete on dept from ZANTORIXTESTDEV02", refused, 942},
        {"grant select on dept to ZANTORIXTESTDEV02", development, 1031},
        {"grant update on dept to ZANTORIXTESTDEV02", development, 0},
        {"revoke select on dept from ZANTORIXTESTDEV02", {QStringLiteral("ORA-01031")}, 0},
        {"revoke update on dept from ZANTORIXTESTDEV02", refused, 942},
        {"grant select on dept to PUBLIC", development, 1031},
        {"revoke select on dept from PUBLIC", refused, 942},
    };
    for (const Step& step : steps) {
        ASSERT_EQ(run(app, QString::fromLatin1(step.grantOrRevoke)), 0) << step.grantOrRevoke;
        for (int time = 1; time <= 2; ++time) {
            EXPECT_EQ(read(dev, select), step.selected) << step.grantOrRevoke << " #" << time;
            EXPECT_EQ(run(dev, update), step.updated) << step.grantOrRevoke << " #" << time;
            dev.commit();
        }
    }
}

TEST_F(KeptStatements, AReCreatedViewAnswersItsNewTextInEverySession)
{
    zx::db::Session& app = logOn(owner, QStringLiteral("ZANTORIXTESTAPP01"));
    zx::db::Session& dba = logOn(grantee, QStringLiteral("ZANTORIXTESTDBA01"));
    const QString query = QStringLiteral("select dept_name from ZANTORIXTESTAPP01.v_kept");
    // The view is re-created by one of the sessions reading it, and read by it and by another.
    const struct
    {
        int deptId;
        const char* name;
    } versions[] = {{1, "Administration"}, {2, "Development"}, {3, "Operations"}, {1, "Administration"}};
    for (const auto& version : versions) {
        const QString create
            = QStringLiteral("create or replace view ZANTORIXTESTAPP01.v_kept as select dept_name from "
                             "ZANTORIXTESTAPP01.dept where dept_id = %1")
                  .arg(version.deptId);
        ASSERT_EQ(run(dba, create), 0) << create.toStdString();
        for (zx::db::Session* reader : {&app, &dba}) {
            EXPECT_EQ(read(*reader, query), QStringList {QString::fromLatin1(version.name)}) << version.deptId;
            EXPECT_EQ(read(*reader, query), QStringList {QString::fromLatin1(version.name)}) << version.deptId;
        }
    }
}

TEST_F(KeptStatements, TwoCursorsOfTheSameTextReadApart)
{
    zx::db::Session& app = logOn(owner, QStringLiteral("ZANTORIXTESTAPP01"));
    const QString query = QStringLiteral("select emp_id from ZANTORIXTESTAPP01.emp order by emp_id");
    auto first = app.connection().query(query, {});
    auto second = app.connection().query(query, {});
    zx::db::RowStore a(1);
    zx::db::RowStore b(1);
    ASSERT_EQ(first->fetch(a, 1), 1);
    ASSERT_EQ(second->fetch(b, 2), 2);
    while (first->fetch(a, 1) > 0) { }
    while (second->fetch(b, 1) > 0) { }
    ASSERT_GT(a.rowCount(), 2);
    ASSERT_EQ(a.rowCount(), b.rowCount());
    for (int row = 0; row < a.rowCount(); ++row)
        EXPECT_EQ(a.value(row, 0), b.value(row, 0)) << row;
    first.reset();
    second.reset();
    EXPECT_EQ(read(app, query).size(), a.rowCount()); // and once more, from the kept statement
}

/// The command that opens the transaction is undone by rolling it back, one inside it by its
/// savepoint; either way the session's other work stays and another session can write after it.
TEST_F(KeptStatements, AFailedCommandUndoesOnlyItselfWhereverItStands)
{
    zx::db::Session& app = logOn(owner, QStringLiteral("ZANTORIXTESTAPP01"));
    zx::db::Session& other = logOn(grantee, QStringLiteral("ZANTORIX"));
    const QString insert = QStringLiteral("insert into ZANTORIXTESTAPP01.emp (emp_id, first_name, last_name, dept_id, "
                                          "hire_date, salary) values (%1, 'A', 'B', %2, "
                                          "SYSDATE, 1)");
    const QString ids = QStringLiteral("select emp_id from ZANTORIXTESTAPP01.emp where emp_id >= 100 order by 1");
    EXPECT_EQ(run(app, insert.arg(100).arg(1)), 0);
    EXPECT_EQ(run(app, insert.arg(100).arg(1)), 1); // inside the transaction
    EXPECT_EQ(run(app, insert.arg(101).arg(1)), 0);
    app.commit();
    EXPECT_EQ(read(other, ids), (QStringList {QStringLiteral("100"), QStringLiteral("101")}));
    EXPECT_EQ(run(app, insert.arg(101).arg(1)), 1); // opening the transaction
    // Nothing of it holds the file: the other session writes at once.
    EXPECT_EQ(run(other,
                  QStringLiteral("insert into ZANTORIXTESTAPP01.emp (emp_id, first_name, last_name, dept_id, "
                                 "hire_date, salary) values (102, 'C', 'D', 1, SYSDATE, 1)")),
        0);
    other.commit();
    app.rollback();
    EXPECT_EQ(read(app, ids), (QStringList {QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("102")}));
}

} // namespace
