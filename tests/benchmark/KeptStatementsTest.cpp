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

    /// The tables' owner, a user holding grants on them and a DBA, each in a session of its own.
    struct Three
    {
        zx::db::Session& app;
        zx::db::Session& dev;
        zx::db::Session& dba;
    };
    Three logOnThree()
    {
        return {logOn(owner, QStringLiteral("ZANTORIXTESTAPP01")), logOn(grantee, QStringLiteral("ZANTORIXTESTDEV02")),
            logOn(third, QStringLiteral("ZANTORIXTESTDBA01"))};
    }

    zx::test::EmbeddedDatabase database;
    std::unique_ptr<zx::db::Session> owner;
    std::unique_ptr<zx::db::Session> grantee;
    std::unique_ptr<zx::db::Session> third;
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
        // The update reads the table's columns (SET, WHERE): without SELECT it is refused too.
        {"revoke select on dept from ZANTORIXTESTDEV02", {QStringLiteral("ORA-01031")}, 1031},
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

/// Sessions keep their privilege decisions between statements: every change of the grants, by
/// another session or by the reading session itself, to the user, to PUBLIC or of a role, counts
/// from the very next statement, and a revoke undone with its failed block leaves the decision as
/// it was. Each session reads twice after each step (the second time from what it kept).
TEST_F(KeptStatements, EveryChangeOfTheGrantsCountsAtTheNextStatementOfEverySession)
{
    auto [app, dev, dba] = logOnThree();
    const QString select = QStringLiteral("select dept_name from ZANTORIXTESTAPP01.dept where dept_id = 2");
    const QStringList allowed {QStringLiteral("Development")};
    const QStringList refused {QStringLiteral("ORA-00942")};
    const struct
    {
        zx::db::Session* by; ///< runs the command, nullptr for none
        const char* command;
        int error; ///< the command's
        QStringList devReads; ///< ZANTORIXTESTDEV02: through grants to itself, PUBLIC or RESOURCE
        QStringList dbaReads; ///< ZANTORIXTESTDBA01: through the DBA role's ANY privileges
    } steps[] = {
        {nullptr, "", 0, allowed, allowed},
        {&app, "revoke select, insert, update, delete on dept from ZANTORIXTESTDEV02", 0, refused, allowed},
        {&app, "grant select on dept to RESOURCE", 0, refused, allowed},
        {&dba, "grant RESOURCE to ZANTORIXTESTDEV02", 0, allowed, allowed},
        {&dba, "revoke RESOURCE from ZANTORIXTESTDEV02", 0, refused, allowed},
        {&app, "grant select on dept to PUBLIC", 0, allowed, allowed},
        {&app, "revoke select on dept from PUBLIC", 0, refused, allowed},
        // The second call is refused once the first took the role: the block, revoke included, is undone.
        {&dba,
            "begin P_ACM_PRIV_ROLE_REVOKE('ZANTORIXTESTDBA01', 'DBA'); "
            "P_ACM_PRIV_ROLE_REVOKE('ZANTORIXTESTDBA01', 'DBA'); end;",
            6550, refused, allowed},
        {&dba, "revoke DBA from ZANTORIXTESTDBA01", 0, refused, refused},
        {&app, "grant select on dept to ZANTORIXTESTDEV02", 0, allowed, refused},
        {&app, "grant select on dept to PUBLIC", 0, allowed, allowed},
    };
    for (const auto& step : steps) {
        if (step.by) {
            ASSERT_EQ(run(*step.by, QString::fromLatin1(step.command)), step.error) << step.command;
            step.by->rollback();
        }
        for (int time = 1; time <= 2; ++time) {
            EXPECT_EQ(read(dev, select), step.devReads) << step.command << " #" << time;
            EXPECT_EQ(read(dba, select), step.dbaReads) << step.command << " #" << time;
        }
    }
}

/// A decision taken inside a block that is then undone is not kept: the grants' generation comes
/// back to a value another session's commit may reach with other grants behind it.
TEST_F(KeptStatements, ADecisionTakenInAnUndoneBlockIsNotKept)
{
    zx::db::Session& app = logOn(owner, QStringLiteral("ZANTORIXTESTAPP01"));
    zx::db::Session& dba = logOn(grantee, QStringLiteral("ZANTORIXTESTDBA01"));
    const QString revoke = QStringLiteral("P_ACM_PRIV_ROLE_REVOKE");
    ASSERT_EQ(run(dba, QStringLiteral("grant execute on ZANTORIX.%1 to ZANTORIXTESTDBA01").arg(revoke)), 0);
    // The second call's argument is read without the DBA role (refused), then the block is undone.
    const QString argument = QStringLiteral("(select min(dept_name) from ZANTORIXTESTAPP01.dept)");
    ASSERT_EQ(
        run(dba, QStringLiteral("begin %1('ZANTORIXTESTDBA01', 'DBA'); %1(%2, 'DBA'); end;").arg(revoke, argument)),
        942);
    // One row of grants committed by another session: the generation reads as inside the block.
    ASSERT_EQ(run(app, QStringLiteral("grant select on emp to PUBLIC")), 0);
    const QString select = QStringLiteral("select %1, 'DBA' from dual").arg(argument);
    EXPECT_EQ(read(dba, select), QStringList {QStringLiteral("Administration")});
}

/// A view created (by a DBA in the owner's schema), granted by its owner, re-created and revoked:
/// its reader gets the object's present answer.
TEST_F(KeptStatements, AReCreatedObjectIsCheckedAsItStandsNow)
{
    auto [app, dev, dba] = logOnThree();
    const QString query = QStringLiteral("select dept_name from ZANTORIXTESTAPP01.v_granted");
    const QString create = QStringLiteral("create or replace view ZANTORIXTESTAPP01.v_granted as select dept_name "
                                          "from ZANTORIXTESTAPP01.dept where dept_id = %1");
    const struct
    {
        zx::db::Session* by;
        QString command;
        QStringList devReads;
    } steps[] = {
        {nullptr, QString(), {QStringLiteral("ORA-00942")}},
        {&dba, create.arg(1), {QStringLiteral("ORA-00942")}},
        {&app, QStringLiteral("grant select on v_granted to ZANTORIXTESTDEV02"), {QStringLiteral("Administration")}},
        {&dba, create.arg(3), {QStringLiteral("Operations")}},
        {&app, QStringLiteral("revoke select on v_granted from ZANTORIXTESTDEV02"), {QStringLiteral("ORA-00942")}},
        {&dba, create.arg(2), {QStringLiteral("ORA-00942")}},
        {&app, QStringLiteral("grant select on v_granted to PUBLIC"), {QStringLiteral("Development")}},
    };
    for (const auto& step : steps) {
        if (step.by) {
            ASSERT_EQ(run(*step.by, step.command), 0) << step.command.toStdString();
        }
        EXPECT_EQ(read(dev, query), step.devReads) << step.command.toStdString();
        EXPECT_EQ(read(dev, query), step.devReads) << step.command.toStdString();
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
