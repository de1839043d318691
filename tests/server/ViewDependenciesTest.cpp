// Views of the sessions' schemas as Oracle keeps them: what each view reads is recorded at CREATE,
// a drop, a revoke or a replace marks the views over it INVALID, a read recompiles what is invalid
// (ORA-04063 while it cannot), grants walk no view, and every statement is all-or-nothing.
#include "UserSessions.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "server/SchemaUpgrade.h"
#include "server/ZantorixServer.h"
#include "server/dictionary/ObjectCatalog.h"

#include <QTemporaryDir>

#include <vector>

namespace {

using Step = SessionStep;

/// Steps that prepare a case (each must succeed), then the step whose answer counts, then what
/// a user reads afterwards.
struct ViewCase
{
    const char* name;
    std::vector<Step> before;
    Step step;
    const char* answer; ///< "0", "ORA-nnnnn" or a query's rows
    Step after = {nullptr, nullptr};
    const char* afterAnswer = nullptr;
};

void PrintTo(const ViewCase& c, std::ostream* out)
{
    *out << c.step.user << ": " << c.step.text;
}

class ViewDependencies : public UserSessions
{
protected:
    void SetUp() override
    {
        // HR and SCOTT may create views of their own (CREATE VIEW).
        asOwner(QStringLiteral("INSERT INTO sys_sys_priv(grantee, privilege) VALUES ('HR', 'CREATE VIEW'),"
                               " ('SCOTT', 'CREATE VIEW')"));
    }

    /// DDL sessions may not run, by the schema owner on the file, with the catalog brought up to date.
    void ownerDdl(const QString& sql)
    {
        asOwner(sql);
        zx::embedded::SqliteDatabase db(m_database.filePath());
        db.exec(QStringLiteral("BEGIN IMMEDIATE"));
        zx::server::ObjectCatalog::synchronize(db, zx::server::ZantorixServer().procedures().names());
        db.exec(QStringLiteral("COMMIT"));
    }

    QString run(const Step& step)
    {
        const QString user = QString::fromUtf8(step.user);
        const QString text = QString::fromUtf8(step.text);
        if (user == QLatin1String("DDL")) {
            ownerDdl(text);
            return QStringLiteral("0");
        }
        return answerOf(user, text);
    }

    void runCase(const ViewCase& c)
    {
        for (const Step& step : c.before) {
            const QString answer = run(step);
            ASSERT_FALSE(answer.startsWith(QLatin1String("ORA-")))
                << step.user << ": " << step.text << " " << answer.toStdString();
        }
        EXPECT_EQ(run(c.step), QString::fromUtf8(c.answer));
        if (c.after.user) {
            EXPECT_EQ(run(c.after), QString::fromUtf8(c.afterAnswer)) << c.after.text;
        }
    }

    /// The recorded status of a session's view ("" when it has no row).
    QString statusOf(const QString& owner, const QString& view)
    {
        zx::embedded::SqliteDatabase db(m_database.filePath());
        return db
            .scalar(QStringLiteral("SELECT status FROM sys_object WHERE owner = ? AND object_name = ?"
                                   " AND object_type = 'VIEW'"),
                QVariantList {owner, view})
            .toString();
    }

    /// How many of the owner's views whose names match the pattern are recorded with the status.
    int countWithStatus(const QString& owner, const QString& status, const QString& names = QStringLiteral("*"))
    {
        zx::embedded::SqliteDatabase db(m_database.filePath());
        return db
            .scalar(QStringLiteral("SELECT count(*) FROM sys_object WHERE owner = ? AND object_type = 'VIEW'"
                                   " AND status = ? AND object_name GLOB ?"),
                QVariantList {owner, status, names})
            .toInt();
    }

    zx::embedded::EmbeddedConnection& connectionOf(const QString& user)
    {
        return dynamic_cast<zx::embedded::EmbeddedConnection&>(as(user).connection());
    }

    /// SCOTT's web: level k's views a_k and b_k each read both views of level k-1; level 0 reads
    /// the granted table EMP.
    void buildWeb(int depth)
    {
        ASSERT_EQ(execute(QStringLiteral("ZANTORIXTESTAPP01"), QStringLiteral("grant select on emp to scott")), 0);
        for (const char* name : {"a", "b"})
            ASSERT_EQ(
                execute(QStringLiteral("SCOTT"),
                    QStringLiteral("create view %1_0 as select emp_id x from zantorixtestapp01.emp where emp_id = 1")
                        .arg(QLatin1String(name))),
                0);
        for (int level = 1; level <= depth; ++level) {
            for (const char* name : {"a", "b"})
                ASSERT_EQ(execute(QStringLiteral("SCOTT"),
                              QStringLiteral("create view %1_%2 as select max(p.x) x from scott.a_%3 p, scott.b_%3 q")
                                  .arg(QLatin1String(name))
                                  .arg(level)
                                  .arg(level - 1)),
                    0)
                    << level;
        }
    }
};

class ViewCases : public ViewDependencies, public ::testing::WithParamInterface<ViewCase>
{
};

TEST_P(ViewCases, AnswerAsOracle)
{
    runCase(GetParam());
}

std::string nameOf(const ::testing::TestParamInfo<ViewCase>& info)
{
    return info.param.name;
}

#define EMP_GRANTABLE                                                                                                  \
    {                                                                                                                  \
        "ZANTORIXTESTAPP01", "grant select on emp to scott with grant option"                                          \
    }
#define DEPT_PLAIN                                                                                                     \
    {                                                                                                                  \
        "ZANTORIXTESTAPP01", "grant select on dept to scott"                                                           \
    }
#define SV_OVER_EMP                                                                                                    \
    {                                                                                                                  \
        "SCOTT", "create view scott.sv as select emp_id n from zantorixtestapp01.emp where emp_id = 1"                 \
    }

// What an attacker tried, each answered as Oracle answers it.
const ViewCase refused[] = {
    // A replace of a granted view over what its owner may not grant: ORA-01720, the former query stays.
    {"ReplaceOfAViewGrantedToAUser", {EMP_GRANTABLE, DEPT_PLAIN, SV_OVER_EMP, {"SCOTT", "grant select on sv to hr"}},
        {"SCOTT", "create or replace view scott.sv as select dept_id n from zantorixtestapp01.dept"}, "ORA-01720",
        {"HR", "select n from scott.sv"}, "1"},
    {"ReplaceOfAViewGrantedToPublic",
        {EMP_GRANTABLE, DEPT_PLAIN, SV_OVER_EMP, {"SCOTT", "grant select on sv to public"}},
        {"SCOTT", "create or replace view scott.sv as select dept_id n from zantorixtestapp01.dept"}, "ORA-01720",
        {"HR", "select n from scott.sv"}, "1"},
    {"ReplaceOfAGrantedViewThroughAnOwnView",
        {EMP_GRANTABLE, DEPT_PLAIN, SV_OVER_EMP,
            {"SCOTT", "create view scott.sd as select dept_id n from zantorixtestapp01.dept"},
            {"SCOTT", "grant select on sv to hr"}},
        {"SCOTT", "create or replace view scott.sv as select n from scott.sd"}, "ORA-01720",
        {"HR", "select n from scott.sv"}, "1"},
    // Objects that are not there: only FORCE makes a view over them.
    {"ViewOverAMissingTable", {}, {"SCOTT", "create view scott.v1 as select c from scott.nothere"}, "ORA-00942",
        {"SCOTT", "select c from scott.v1"}, "ORA-00942"},
    {"ViewOverAMissingColumn", {DEPT_PLAIN},
        {"SCOTT", "create view scott.v1 as select nothere from zantorixtestapp01.dept"}, "ORA-00904"},
    {"ForceViewOverAMissingTableHasErrors", {{"SCOTT", "create force view scott.v1 as select c from scott.nothere"}},
        {"SCOTT", "select c from scott.v1"}, "ORA-04063"},
    {"ForceViewOverAnUngrantedTableHasErrors",
        {{"SCOTT", "create or replace force view scott.v1 as select dept_id from zantorixtestapp01.dept"}},
        {"SCOTT", "select dept_id from scott.v1"}, "ORA-04063"},
    {"ViewOverAForceViewWithErrors", {{"SCOTT", "create force view scott.v1 as select c from scott.nothere"}},
        {"SCOTT", "create view scott.v2 as select c from scott.v1"}, "ORA-04063"},
    // A dropped base: the view has errors (also when its owner went with CASCADE).
    {"ViewOverADroppedTable",
        {{"DDL", "CREATE TABLE \"SCOTT.T1\"(n INTEGER)"}, {"SCOTT", "create view scott.v1 as select n from scott.t1"},
            {"DDL", "DROP TABLE \"SCOTT.T1\""}},
        {"SCOTT", "select n from scott.v1"}, "ORA-04063"},
    {"ViewOverADroppedView",
        {{"SCOTT", "create view scott.v1 as select 1 n from dual"},
            {"SCOTT", "create view scott.v2 as select n from scott.v1"},
            {"SCOTT", "create view scott.v3 as select n from scott.v2"}, {"SCOTT", "drop view scott.v1"}},
        {"SCOTT", "select n from scott.v3"}, "ORA-04063"},
    {"ViewOverADroppedOwnersTable",
        {{"ZX_ACCTMGR", "P_ACM_USER_CREATE('OWNER1', 'DEFAULT', 'BY', 'owner1', '', 0, 0, 'USERS', 'TEMP');"},
            {"DDL", "CREATE TABLE \"OWNER1.T1\"(n INTEGER)"},
            {"DDL",
                "INSERT INTO sys_tab_priv(grantee, owner, table_name, grantor, privilege, grantable, hierarchy)"
                " VALUES ('HR', 'OWNER1', 'T1', 'OWNER1', 'SELECT', 'NO', 'NO')"},
            {"HR", "create view hr.v1 as select n from owner1.t1"}, {"ZX_ACCTMGR", "P_ACM_USER_DROP('OWNER1', 1);"}},
        {"HR", "select n from hr.v1"}, "ORA-04063"},
    // Circles: refused whichever form would close them, FORCE included.
    {"ForceViewClosingACircle",
        {{"SCOTT", "create force view scott.v1 as select n from scott.v2"},
            {"SCOTT", "create view scott.v2 as select 1 n from dual"},
            {"SCOTT", "create view scott.v3 as select n from scott.v2"}},
        {"SCOTT", "create or replace force view scott.v2 as select n from scott.v1"}, "ORA-01731",
        {"SCOTT", "select n from scott.v3"}, "1"},
    {"ViewReadingItself", {{"SCOTT", "create view scott.v1 as select 1 n from dual"}},
        {"SCOTT", "create or replace view scott.v1 as select n from scott.v1"}, "ORA-01731",
        {"SCOTT", "select n from scott.v1"}, "1"},
    // DROP VIEW: the owner's own (or with DROP ANY VIEW).
    {"DropOfAnotherOwnersView", {{"SCOTT", "create view scott.v1 as select 1 n from dual"}},
        {"HR", "drop view scott.v1"}, "ORA-00942", {"SCOTT", "select n from scott.v1"}, "1"},
    {"DropOfAGrantedView", {EMP_GRANTABLE, SV_OVER_EMP, {"SCOTT", "grant select on scott.sv to hr"}},
        {"HR", "drop view scott.sv"}, "ORA-01031", {"HR", "select n from scott.sv"}, "1"},
    {"CompileOfAViewWhoseGrantIsGone",
        {DEPT_PLAIN, {"SCOTT", "create view scott.v1 as select count(*) n from zantorixtestapp01.dept"},
            {"ZANTORIXTESTAPP01", "revoke select on dept from scott"}, {"SCOTT", "alter view scott.v1 compile"}},
        {"SCOTT", "select n from scott.v1"}, "ORA-04063"},
    {"NoForceWrittenAsOneWord", {}, {"SCOTT", "create noforce view scott.v1 as select c from scott.nothere"},
        "ORA-00942"},
    // A view made by another form than CREATE VIEW ... AS is compiled before its first read.
    {"ViewWithAColumnListOverAnUngrantedTable", {},
        {"SCOTT", "create view scott.v1 (n) as select emp_id from zantorixtestapp01.emp"}, "ORA-00900",
        {"SCOTT", "select n from scott.v1"}, "ORA-00942"},
    // A replace closing a circle is ORA-01731 also when the view replaced has errors.
    {"ReplaceOfAViewWithErrorsOverItself", {{"SCOTT", "create force view scott.v1 as select c from scott.nothere"}},
        {"SCOTT", "create or replace view scott.v1 as select c from scott.v1"}, "ORA-01731"},
    // DROP TABLE: the owner's own, never the schema's; a table other rows refer to stays.
    {"DropOfAnotherOwnersTable", {}, {"HR", "drop table zantorixtestapp01.emp"}, "ORA-00942"},
    {"DropOfAGrantedTable", {{"ZANTORIXTESTAPP01", "grant select on emp to hr"}},
        {"HR", "drop table zantorixtestapp01.emp"}, "ORA-01031", {"HR", "select count(*) from zantorixtestapp01.emp"},
        "5"},
    {"DropOfTheDictionary", {}, {"ZANTORIX", "drop table sys_user"}, "ORA-00942"},
    {"DropOfAReferencedTable", {}, {"ZANTORIXTESTAPP01", "drop table dept"}, "ORA-02449"},
    {"ViewOverATableItsOwnerDropped",
        {{"ZANTORIXTESTAPP01", "grant select on emp to scott"},
            {"SCOTT", "create view scott.v1 as select count(*) n from zantorixtestapp01.emp"},
            {"ZANTORIXTESTAPP01", "drop table emp"}},
        {"SCOTT", "select n from scott.v1"}, "ORA-04063"},
};
INSTANTIATE_TEST_SUITE_P(Refused, ViewCases, ::testing::ValuesIn(refused), nameOf);

// What users may still do beside them.
const ViewCase allowed[] = {
    {"ReplaceWithinTheGrantOption", {EMP_GRANTABLE, SV_OVER_EMP, {"SCOTT", "grant select on sv to hr"}},
        {"SCOTT", "create or replace view scott.sv as select emp_id n from zantorixtestapp01.emp where emp_id = 2"},
        "0", {"HR", "select n from scott.sv"}, "2"},
    {"ReplaceOfAViewGrantedToNobody", {EMP_GRANTABLE, DEPT_PLAIN, SV_OVER_EMP},
        {"SCOTT", "create or replace view scott.sv as select dept_id n from zantorixtestapp01.dept where dept_id = 2"},
        "0", {"SCOTT", "select n from scott.sv"}, "2"},
    {"ReplaceKeepsTheGrants", {EMP_GRANTABLE, SV_OVER_EMP, {"SCOTT", "grant select on sv to hr"}},
        {"SCOTT", "create or replace view scott.sv as select emp_id n from zantorixtestapp01.emp where emp_id = 3"},
        "0", {"HR", "select n from scott.sv"}, "3"},
    {"ViewOverAGrantedTable", {DEPT_PLAIN},
        {"SCOTT", "create view scott.v1 as select count(*) n from zantorixtestapp01.dept"}, "0",
        {"SCOTT", "select n from scott.v1"}, "3"},
    {"ForceViewCompilesOnceItsTableIsThere",
        {{"SCOTT", "create force view scott.v1 as select n from scott.t1"},
            {"DDL", "CREATE TABLE \"SCOTT.T1\"(n INTEGER)"}, {"SCOTT", "insert into scott.t1 values (5)"}},
        {"SCOTT", "select n from scott.v1"}, "5"},
    {"ForceViewCompilesOnceItsTableIsGranted",
        {{"SCOTT", "create force view scott.v1 as select count(*) n from zantorixtestapp01.dept"}, DEPT_PLAIN},
        {"SCOTT", "select n from scott.v1"}, "3"},
    {"ViewValidAgainWhenItsTableIsBack",
        {{"DDL", "CREATE TABLE \"SCOTT.T1\"(n INTEGER)"},
            {"SCOTT", "create view scott.v1 as select count(*) n from scott.t1"}, {"DDL", "DROP TABLE \"SCOTT.T1\""},
            {"DDL", "CREATE TABLE \"SCOTT.T1\"(n INTEGER)"}},
        {"SCOTT", "select n from scott.v1"}, "0"},
    {"ViewValidAgainWhenTheGrantIsBack",
        {DEPT_PLAIN, {"SCOTT", "create view scott.v1 as select count(*) n from zantorixtestapp01.dept"},
            {"ZANTORIXTESTAPP01", "revoke select on dept from scott"}, DEPT_PLAIN},
        {"SCOTT", "select n from scott.v1"}, "3"},
    {"NoForceIsTheDefault", {}, {"SCOTT", "create no force view scott.v1 as select c from scott.nothere"}, "ORA-00942"},
    {"DropOfAnOwnView", {{"SCOTT", "create view scott.v1 as select 1 n from dual"}}, {"SCOTT", "drop view scott.v1"},
        "0", {"SCOTT", "select n from scott.v1"}, "ORA-00942"},
    {"CompileOnceTheGrantIsBack",
        {DEPT_PLAIN, {"SCOTT", "create view scott.v1 as select count(*) n from zantorixtestapp01.dept"},
            {"ZANTORIXTESTAPP01", "revoke select on dept from scott"}, DEPT_PLAIN},
        {"SCOTT", "alter view scott.v1 compile"}, "0", {"SCOTT", "select n from scott.v1"}, "3"},
    {"RevokeWhileHeldThroughPublic",
        {{"ZANTORIXTESTAPP01", "grant select on dept to scott"},
            {"ZANTORIXTESTAPP01", "grant select on dept to public"},
            {"SCOTT", "create view scott.v1 as select count(*) n from zantorixtestapp01.dept"}},
        {"ZANTORIXTESTAPP01", "revoke select on dept from scott"}, "0", {"SCOTT", "select n from scott.v1"}, "3"},
    {"ProcedureGrantBesideViews",
        {DEPT_PLAIN, {"SCOTT", "create view scott.v1 as select count(*) n from zantorixtestapp01.dept"}},
        {"ZX_ADMIN", "P_ACM_PRIV_OBJ_GRANT('HR', 'ZANTORIXTESTAPP01', 'EMP', 'SELECT', 0);"}, "0",
        {"SCOTT", "select n from scott.v1"}, "3"},
};
INSTANTIATE_TEST_SUITE_P(Allowed, ViewCases, ::testing::ValuesIn(allowed), nameOf);

// A revoke marks the views over the object INVALID along the web; a grant marks nothing; a read
// recompiles what it reads and records it VALID.
TEST_F(ViewDependencies, RevokeInvalidatesTheWebAndAReadRecompilesIt)
{
    constexpr int depth = 8;
    buildWeb(depth);
    const QString top = QStringLiteral("A_%1").arg(depth);
    EXPECT_EQ(countWithStatus(QStringLiteral("SCOTT"), QStringLiteral("VALID")), 2 * depth + 2);
    ASSERT_EQ(execute(QStringLiteral("ZANTORIXTESTAPP01"), QStringLiteral("revoke select on emp from scott")), 0);
    EXPECT_EQ(countWithStatus(QStringLiteral("SCOTT"), QStringLiteral("INVALID")), 2 * depth + 2);
    EXPECT_EQ(rows(QStringLiteral("SCOTT"), QStringLiteral("select x from scott.") + top), QStringLiteral("ORA-04063"));
    // The grant back walks no view: they stay INVALID until read.
    ASSERT_EQ(execute(QStringLiteral("ZANTORIXTESTAPP01"), QStringLiteral("grant select on emp to scott")), 0);
    EXPECT_EQ(statusOf(QStringLiteral("SCOTT"), top), QStringLiteral("INVALID"));
    EXPECT_EQ(rows(QStringLiteral("SCOTT"), QStringLiteral("select x from scott.") + top), QStringLiteral("1"));
    // All but b_depth, which the read does not read.
    EXPECT_EQ(countWithStatus(QStringLiteral("SCOTT"), QStringLiteral("VALID")), 2 * depth + 1);
}

// A web that reads its bottom view through more paths than SQLite expands is refused with Oracle's
// depth error, not "invalid SQL statement"; the views under it still read.
TEST_F(ViewDependencies, AWebTooWideToExpandIsRefusedAsTooDeep)
{
    ASSERT_EQ(execute(QStringLiteral("SCOTT"), QStringLiteral("create view w_0 as select 1 x from dual")), 0);
    for (int level = 1; level <= 4; ++level) {
        QStringList reads;
        for (int path = 1; path <= 16; ++path)
            reads.append(QStringLiteral("scott.w_%1 p%2").arg(level - 1).arg(path));
        const int code = execute(QStringLiteral("SCOTT"),
            QStringLiteral("create view w_%1 as select max(p1.x) x from %2")
                .arg(level)
                .arg(reads.join(QStringLiteral(", "))));
        // 16^4 paths to w_0 are more than SQLite's 65,535 references to one view.
        EXPECT_EQ(code, level < 4 ? 0 : 3095) << level;
    }
    EXPECT_EQ(rows(QStringLiteral("SCOTT"), QStringLiteral("select x from scott.w_3")), QStringLiteral("1"));
}

// A replace marks the views over it INVALID; they compile again on their next read.
TEST_F(ViewDependencies, ReplaceInvalidatesTheViewsOverIt)
{
    ASSERT_EQ(execute(QStringLiteral("SCOTT"), QStringLiteral("create view scott.v1 as select 1 n from dual")), 0);
    ASSERT_EQ(execute(QStringLiteral("SCOTT"), QStringLiteral("create view scott.v2 as select n from scott.v1")), 0);
    ASSERT_EQ(execute(QStringLiteral("SCOTT"), QStringLiteral("create view scott.v3 as select n from scott.v2")), 0);
    ASSERT_EQ(
        execute(QStringLiteral("SCOTT"), QStringLiteral("create or replace view scott.v1 as select 2 n from dual")), 0);
    EXPECT_EQ(statusOf(QStringLiteral("SCOTT"), QStringLiteral("V1")), QStringLiteral("VALID"));
    EXPECT_EQ(statusOf(QStringLiteral("SCOTT"), QStringLiteral("V3")), QStringLiteral("INVALID"));
    EXPECT_EQ(rows(QStringLiteral("SCOTT"), QStringLiteral("select n from scott.v3")), QStringLiteral("2"));
    EXPECT_EQ(statusOf(QStringLiteral("SCOTT"), QStringLiteral("V3")), QStringLiteral("VALID"));
}

// What each view reads is recorded, as DBA_DEPENDENCIES shows it.
TEST_F(ViewDependencies, RecordsWhatEachViewReads)
{
    ASSERT_EQ(execute(QStringLiteral("ZANTORIXTESTAPP01"), QStringLiteral("grant select on dept to scott")), 0);
    ASSERT_EQ(execute(QStringLiteral("SCOTT"),
                  QStringLiteral("create view scott.v1 as select dept_id n from zantorixtestapp01.dept")),
        0);
    ASSERT_EQ(execute(QStringLiteral("SCOTT"),
                  QStringLiteral("create view scott.v2 as select a.n from scott.v1 a, scott.v1 b")),
        0);
    zx::embedded::SqliteDatabase db(m_database.filePath());
    const auto facts = db.rows(QStringLiteral("SELECT name || '>' || referenced_owner || '.' || referenced_name"
                                              " || ':' || referenced_type FROM sys_dependency WHERE owner = 'SCOTT'"
                                              " ORDER BY 1"));
    QStringList lines;
    for (const QVariantList& row : facts)
        lines.append(row.value(0).toString());
    EXPECT_EQ(lines.join(QLatin1Char(' ')), QStringLiteral("V1>ZANTORIXTESTAPP01.DEPT:TABLE V2>SCOTT.V1:VIEW"));
    ASSERT_EQ(execute(QStringLiteral("SCOTT"), QStringLiteral("drop view scott.v2")), 0);
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT count(*) FROM sys_dependency WHERE owner = 'SCOTT' AND name = 'V2'")).toInt(),
        0);
}

// A statement cut by the call limit (or failing) leaves every view's recorded status as it was;
// one that ends leaves the right ones. The limit grows until the statement ends (bounded).
TEST_F(ViewDependencies, CallLimitCutLeavesTheStatusesAsTheyWere)
{
    // SCOTT's web (what the grant once walked, every path of it) and HR's views over EMP.
    constexpr int depth = 7;
    constexpr int views = 40;
    buildWeb(depth);
    ASSERT_EQ(execute(QStringLiteral("ZANTORIXTESTAPP01"), QStringLiteral("grant select on emp to hr")), 0);
    for (int view = 0; view < views; ++view)
        ASSERT_EQ(execute(QStringLiteral("HR"),
                      QStringLiteral("create view hr.v%1 as select emp_id from zantorixtestapp01.emp").arg(view)),
            0);
    zx::embedded::EmbeddedConnection& app = connectionOf(QStringLiteral("ZANTORIXTESTAPP01"));
    const auto validViews = [&] {
        return countWithStatus(QStringLiteral("SCOTT"), QStringLiteral("VALID"))
            + countWithStatus(QStringLiteral("HR"), QStringLiteral("VALID"), QStringLiteral("V[0-9]*"));
    };
    const int all = 2 * depth + 2 + views;
    ASSERT_EQ(validViews(), all);
    // A grant concerns no view: cut or not, every view stays VALID.
    bool ended = false;
    for (int limit = 1; limit <= 16384 && !ended; limit *= 2) {
        app.setCallTimeLimit(limit);
        const int granted = execute(QStringLiteral("ZANTORIXTESTAPP01"), QStringLiteral("grant select on dept to hr"));
        app.setCallTimeLimit(0);
        EXPECT_TRUE(granted == 0 || granted == 1013) << granted;
        EXPECT_EQ(validViews(), all) << "grant, limit " << limit;
        ended = granted == 0;
    }
    EXPECT_TRUE(ended);
    // A revoke marks all of HR's views or none.
    ended = false;
    for (int limit = 1; limit <= 16384 && !ended; limit *= 2) {
        app.setCallTimeLimit(limit);
        const int revoked
            = execute(QStringLiteral("ZANTORIXTESTAPP01"), QStringLiteral("revoke select on emp from hr"));
        app.setCallTimeLimit(0);
        ended = revoked == 0;
        EXPECT_TRUE(revoked == 0 || revoked == 1013) << revoked;
        EXPECT_EQ(validViews(), ended ? all - views : all) << "revoke, limit " << limit;
    }
    EXPECT_TRUE(ended);
}

// A read of an invalid view cut by the call limit records nothing half-judged.
TEST_F(ViewDependencies, CallLimitCutOfARecompile)
{
    constexpr int depth = 6;
    buildWeb(depth);
    ASSERT_EQ(execute(QStringLiteral("ZANTORIXTESTAPP01"), QStringLiteral("revoke select on emp from scott")), 0);
    ASSERT_EQ(execute(QStringLiteral("ZANTORIXTESTAPP01"), QStringLiteral("grant select on emp to scott")), 0);
    bool ended = false;
    for (int limit = 1; limit <= 4096 && !ended; limit *= 2) {
        connectionOf(QStringLiteral("SCOTT")).setCallTimeLimit(limit);
        const QString answer = rows(QStringLiteral("SCOTT"), QStringLiteral("select x from scott.a_%1").arg(depth));
        connectionOf(QStringLiteral("SCOTT")).setCallTimeLimit(0);
        const int valid = countWithStatus(QStringLiteral("SCOTT"), QStringLiteral("VALID"));
        if (answer == QLatin1String("1")) {
            EXPECT_EQ(valid, 2 * depth + 1); // all but b_depth, which the read does not read
            ended = true;
        } else {
            EXPECT_EQ(answer, QStringLiteral("ORA-01013"));
            EXPECT_TRUE(valid == 0 || valid == 2 * depth + 1) << valid;
        }
    }
    EXPECT_TRUE(ended);
}

} // namespace

namespace {

// A file made before the dependencies were kept gets those of its sessions' views when it is
// upgraded, by the names their queries write (a name a WITH clause hides is none).
TEST(ViewDependenciesUpgrade, AnExistingFileRecordsWhatItsViewsRead)
{
    QTemporaryDir folder;
    zx::embedded::SqliteDatabase db(folder.filePath("old.db"));
    std::vector<zx::server::SchemaScript> older;
    for (const zx::server::SchemaScript& script : zx::server::SchemaUpgrade::builtInScripts()) {
        if (script.name < "100_view_dependencies.sql")
            older.push_back(script);
    }
    zx::server::SchemaUpgrade::apply(db, older);
    db.exec(QStringLiteral(
        "CREATE VIEW \"SCOTT.V1\" AS SELECT emp_id n FROM \"ZANTORIXTESTAPP01.EMP\";"
        "CREATE VIEW \"SCOTT.V2\" AS WITH \"ZANTORIXTESTAPP01.DEPT\" AS (SELECT 1 n) SELECT a.n FROM \"SCOTT.V1\" a,"
        " \"ZANTORIXTESTAPP01.DEPT\" b, dual;"
        "CREATE VIEW \"SCOTT.V3\" AS SELECT n FROM \"SCOTT.V3\""));
    zx::server::ObjectCatalog::synchronize(db, zx::server::ZantorixServer().procedures().names());
    zx::server::ZantorixServer().prepare(db);
    QStringList facts;
    for (const QVariantList& row : db.rows(QStringLiteral("SELECT name || '>' || referenced_owner || '.' ||"
                                                          " referenced_name FROM sys_dependency ORDER BY 1")))
        facts.append(row.value(0).toString());
    EXPECT_EQ(facts.join(QLatin1Char(' ')),
        QStringLiteral("V1>ZANTORIXTESTAPP01.EMP V2>SCOTT.V1 V2>ZANTORIX.DUAL V3>SCOTT.V3"));
}

} // namespace
