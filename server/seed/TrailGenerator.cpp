#include "TrailGenerator.h"

#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/SqliteDatabase.h"

#include <QStringList>

#include <array>
#include <vector>

namespace zx::server {

const char* const TrailGenerator::afterScript = "040_trail.sql";

namespace {

constexpr qint64 microsPerDay = 86400LL * 1000 * 1000;

/// A small fast generator with a fixed sequence per seed (splitmix64).
class Random
{
public:
    explicit Random(quint64 seed)
        : m_state(seed)
    { }
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int below(int bound) { return int(next() % quint64(bound)); }
    bool chance(double share) { return double(next() % 1000000) < share * 1000000.0; }
    template<typename T, size_t N> const T& pick(const std::array<T, N>& items) { return items[size_t(below(int(N)))]; }

private:
    quint64 m_state;
};

struct Person
{
    const char* username;
    const char* osUser;
    const char* host;
    const char* module;
    bool dba;
};

const std::array<Person, 14> people {{
    {"HR", "hrapp", "appsrv01", "JDBC Thin Client", false},
    {"SCOTT", "scott", "ws-dev-03", "SQL Developer", false},
    {"ALICE", "alice", "ws-acc-014", "SQL*Plus", false},
    {"BOB", "bob", "ws-acc-021", "Toad.exe", false},
    {"CAROL", "carol", "ws-hr-07", "SQL Developer", false},
    {"DAVE", "dave", "ws-ops-02", "SQL*Plus", true},
    {"APP_SALES", "sales", "appsrv02", "JDBC Thin Client", false},
    {"APP_HR", "hrapp", "appsrv01", "w3wp.exe", false},
    {"ZANTORIX", "zxadmin", "dbadmin-lt", "Zantorix.exe", false},
    {"SYS", "oracle", "dbhost01", "sqlplus@dbhost01", true},
    {"SYSTEM", "oracle", "dbhost01", "SQL*Plus", true},
    {"BATCH_ETL", "etl", "etl01", "DBMS_SCHEDULER", false},
    {"REPORTER", "bi", "bisrv01", "Reports Server", false},
    {"MALLORY", "mallory", "ws-ext-99", "python.exe", false},
}};

struct Target
{
    const char* owner;
    const char* name;
    const char* type;
};

const std::array<Target, 10> targets {{
    {"HR", "EMPLOYEES", "TABLE"},
    {"HR", "SALARIES", "TABLE"},
    {"HR", "DEPARTMENTS", "TABLE"},
    {"SALES", "ORDERS", "TABLE"},
    {"SALES", "CUSTOMERS", "TABLE"},
    {"SALES", "ORDER_LINES", "TABLE"},
    {"FIN", "LEDGER", "TABLE"},
    {"FIN", "PAYROLL_PKG", "PACKAGE"},
    {"HR", "EMP_DETAILS_VIEW", "VIEW"},
    {"SALES", "ORDERS_SEQ", "SEQUENCE"},
}};

enum class Kind { Logon, Logoff, Dml, Execute, Ddl, Grant, UserAdmin, Audit };

struct Action
{
    int id;
    const char* name;
    Kind kind;
    int weight; ///< how often, against the other actions
};

const std::array<Action, 16> actions {{
    {100, "LOGON", Kind::Logon, 0},
    {101, "LOGOFF", Kind::Logoff, 0},
    {3, "SELECT", Kind::Dml, 40},
    {2, "INSERT", Kind::Dml, 12},
    {6, "UPDATE", Kind::Dml, 12},
    {7, "DELETE", Kind::Dml, 4},
    {47, "EXECUTE", Kind::Execute, 8},
    {1, "CREATE TABLE", Kind::Ddl, 1},
    {15, "ALTER TABLE", Kind::Ddl, 2},
    {12, "DROP TABLE", Kind::Ddl, 1},
    {85, "TRUNCATE TABLE", Kind::Ddl, 1},
    {17, "GRANT", Kind::Grant, 2},
    {18, "REVOKE", Kind::Grant, 1},
    {43, "ALTER USER", Kind::UserAdmin, 1},
    {51, "CREATE USER", Kind::UserAdmin, 1},
    {104, "AUDIT", Kind::Audit, 1},
}};

struct Failure
{
    int code;
    const char* message;
};

const std::array<Failure, 4> failures {{
    {1031, "ORA-01031: insufficient privileges"},
    {942, "ORA-00942: table or view does not exist"},
    {20010, "ORA-20010: Action refused by policy"},
    {1, "ORA-00001: unique constraint violated"},
}};

/// One open session of a person: the values every row of that session repeats.
struct OpenSession
{
    int person = 0;
    qint64 sessionId = 0;
    int statements = 0;
    qint64 logonMicros = 0;
};

const Action& drawAction(Random& random)
{
    static const int total = [] {
        int sum = 0;
        for (const Action& action : actions)
            sum += action.weight;
        return sum;
    }();
    int draw = random.below(total);
    for (const Action& action : actions) {
        if (draw < action.weight)
            return action;
        draw -= action.weight;
    }
    return actions[2];
}

QString canonical(qint64 wallMicros)
{
    const QDate date = QDate::fromJulianDay(wallMicros / microsPerDay);
    const qint64 ofDay = wallMicros % microsPerDay;
    const qint64 seconds = ofDay / 1000000;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%06d", date.year(), date.month(), date.day(),
        int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60), int(ofDay % 1000000));
    return QString::fromLatin1(buffer, zx::embedded::DateText::length);
}

qint64 wallMicrosOf(const QDateTime& moment)
{
    return moment.date().toJulianDay() * microsPerDay + qint64(moment.time().msecsSinceStartOfDay()) * 1000;
}

const QString insertSql = QStringLiteral(
    "INSERT INTO sys_unf_trail(timestamp_sts, timestamp_utc, policy_type_id, username, sessionid, os_user, userhost, "
    "terminal, ip_address, client_id, network_protocol, action_id, action_name, object_owner, object_name, "
    "object_type, returncode, return_message, sql_bind, sql_text, ddl_body, privilege_id, system_privilege, "
    "obj_privilege, sys_privilege, admin_option, grantee, audit_option, logoff_time, logoff_lread, logoff_pread, "
    "logoff_lwrite, statementid, entryid, transactionid, scn, os_process, sessioncpu, fga_policy_name, dbid, db_name, "
    "instance_number, authentication_method, identification_type, isdba, module, bg_job_id, fg_job_id, trail_eval, "
    "issue_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

enum Column {
    cTimestamp,
    cUtc,
    cPolicyType,
    cUsername,
    cSessionId,
    cOsUser,
    cHost,
    cTerminal,
    cIp,
    cClientId,
    cProtocol,
    cActionId,
    cActionName,
    cOwner,
    cObject,
    cObjectType,
    cReturnCode,
    cReturnMessage,
    cSqlBind,
    cSqlText,
    cDdlBody,
    cPrivilegeId,
    cSystemPrivilege,
    cObjPrivilege,
    cSysPrivilege,
    cAdminOption,
    cGrantee,
    cAuditOption,
    cLogoffTime,
    cLogoffLread,
    cLogoffPread,
    cLogoffLwrite,
    cStatementId,
    cEntryId,
    cTransactionId,
    cScn,
    cOsProcess,
    cSessionCpu,
    cFgaPolicy,
    cDbId,
    cDbName,
    cInstance,
    cAuthMethod,
    cIdentType,
    cIsDba,
    cModule,
    cBgJob,
    cFgJob,
    cTrailEval,
    cIssueId,
    columnCount
};

/// Fills the columns that depend on what the row does.
void describeAction(QVariantList& row, const Action& action, const Person& person, Random& random)
{
    const Target& target = random.pick(targets);
    row[cActionId] = action.id;
    row[cActionName] = QString::fromLatin1(action.name);
    row[cPolicyType] = 2;
    switch (action.kind) {
    case Kind::Logon:
    case Kind::Logoff:
        return;
    case Kind::Dml:
    case Kind::Execute: {
        row[cOwner] = QString::fromLatin1(target.owner);
        row[cObject] = QString::fromLatin1(target.name);
        row[cObjectType] = QString::fromLatin1(target.type);
        const QString object = QStringLiteral("%1.%2").arg(QLatin1String(target.owner), QLatin1String(target.name));
        row[cSqlText] = action.kind == Kind::Execute
            ? QStringLiteral("BEGIN %1.RUN(:1); END;").arg(object)
            : QStringLiteral("%1 %2 WHERE ID = :1")
                  .arg(QLatin1String(action.id == 3 ? "SELECT * FROM" : action.name), object);
        row[cSqlBind] = QStringLiteral(" #1(%1):%2").arg(4).arg(1000 + random.below(9000));
        const int policy = random.below(10);
        if (policy < 3) {
            row[cPolicyType] = 1;
            row[cTrailEval]
                = QStringLiteral("ACC rule on %1 evaluated TRUE for %2").arg(object, QLatin1String(person.username));
        } else if (policy < 5) {
            row[cPolicyType] = 4;
            row[cFgaPolicy] = QStringLiteral("FGA_%1").arg(QLatin1String(target.name));
            row[cTrailEval] = QStringLiteral("RTP-DML rule on %1 evaluated TRUE").arg(object);
        }
        return;
    }
    case Kind::Ddl:
        row[cOwner] = QString::fromLatin1(target.owner);
        row[cObject] = QString::fromLatin1(target.name);
        row[cObjectType] = QStringLiteral("TABLE");
        row[cDdlBody] = QStringLiteral("%1 %2.%3")
                            .arg(QLatin1String(action.name), QLatin1String(target.owner), QLatin1String(target.name));
        row[cSqlText] = row[cDdlBody];
        row[cPolicyType] = 3;
        row[cTrailEval] = QStringLiteral("RTP-DDL secured area %1 matched").arg(QLatin1String(target.owner));
        return;
    case Kind::Grant: {
        const Person& grantee = random.pick(people);
        row[cGrantee] = QString::fromLatin1(grantee.username);
        row[cOwner] = QString::fromLatin1(target.owner);
        row[cObject] = QString::fromLatin1(target.name);
        row[cObjectType] = QString::fromLatin1(target.type);
        row[cObjPrivilege] = random.chance(0.5) ? QStringLiteral("SELECT") : QStringLiteral("UPDATE");
        row[cAdminOption] = random.chance(0.1) ? QStringLiteral("Y") : QStringLiteral("N");
        row[cSqlText] = QStringLiteral("%1 %2 ON %3.%4 %5 %6")
                            .arg(QLatin1String(action.name), row[cObjPrivilege].toString(), QLatin1String(target.owner),
                                QLatin1String(target.name), QLatin1String(action.id == 17 ? "TO" : "FROM"),
                                QLatin1String(grantee.username));
        return;
    }
    case Kind::UserAdmin:
        row[cPrivilegeId] = action.id == 43 ? -43 : -42;
        row[cSystemPrivilege] = QString::fromLatin1(action.name);
        row[cSysPrivilege] = QString::fromLatin1(action.name);
        row[cObject] = QString::fromLatin1(random.pick(people).username);
        row[cObjectType] = QStringLiteral("USER");
        return;
    case Kind::Audit:
        row[cAuditOption] = random.chance(0.5) ? QStringLiteral("SELECT TABLE") : QStringLiteral("ALTER USER");
        row[cSystemPrivilege] = QStringLiteral("AUDIT SYSTEM");
        return;
    }
}

} // namespace

int TrailGenerator::generate(zx::embedded::SqliteDatabase& db, const TrailGeneratorOptions& options)
{
    if (options.rows <= 0 || (options.days <= 0 && options.spanSeconds <= 0))
        return 0;
    std::vector<qint64> issues;
    for (const QVariantList& issue : db.rows(QStringLiteral("SELECT issue_id FROM its_issue ORDER BY issue_id")))
        issues.push_back(issue.at(0).toLongLong());

    const QDateTime end = options.end.isValid() ? options.end : zx::embedded::Clock::now();
    const qint64 endMicros = wallMicrosOf(end);
    const qint64 span = options.spanSeconds > 0 ? options.spanSeconds * 1000000 : qint64(options.days) * microsPerDay;
    const qint64 step = qMax<qint64>(1, span / options.rows);
    const qint64 utcShift = qint64(end.offsetFromUtc()) * 1000000;
    Random random(options.seed);
    std::vector<OpenSession> sessions(40);
    qint64 nextSessionId = 4000000 + qint64(random.below(100000));
    qint64 entry = 0;

    db.exec(QStringLiteral("SAVEPOINT trail_generator"));
    try {
        zx::embedded::Statement& insert = db.prepare(insertSql);
        QVariantList row;
        for (int i = 0; i < options.rows; ++i) {
            const qint64 when = endMicros - span + qint64(i) * step + qint64(random.next() % quint64(step));
            OpenSession& session = sessions[size_t(random.below(int(sessions.size())))];
            const bool opening = session.sessionId == 0;
            const bool closing = !opening && session.statements > 3 && random.chance(0.08);
            if (opening) {
                session.person = random.below(int(people.size()));
                session.sessionId = nextSessionId++;
                session.statements = 0;
                session.logonMicros = when;
            }
            const Person& person = people[size_t(session.person)];
            row = QVariantList(columnCount);
            row[cTimestamp] = canonical(when);
            row[cUtc] = canonical(when - utcShift);
            row[cUsername] = QString::fromLatin1(person.username);
            row[cSessionId] = session.sessionId;
            row[cOsUser] = QString::fromLatin1(person.osUser);
            row[cHost] = QString::fromLatin1(person.host);
            row[cTerminal] = QStringLiteral("pts/%1").arg(session.sessionId % 16);
            row[cIp] = QStringLiteral("10.20.%1.%2").arg(session.person + 1).arg(10 + session.sessionId % 200);
            row[cClientId] = QStringLiteral("%1@%2").arg(QLatin1String(person.osUser), QLatin1String(person.host));
            row[cProtocol] = QStringLiteral("tcp");
            row[cModule] = QString::fromLatin1(person.module);
            row[cIsDba] = person.dba ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            row[cIdentType] = QStringLiteral("DATABASE");
            row[cAuthMethod] = QStringLiteral("PASSWORD");
            row[cDbId] = 1234567890;
            row[cDbName] = QStringLiteral("ZXDB");
            row[cInstance] = 1;
            row[cOsProcess] = QString::number(10000 + session.sessionId % 50000);
            row[cStatementId] = ++session.statements;
            row[cEntryId] = ++entry;
            row[cScn] = 8000000000LL + qint64(i) * 7;
            if (qstrcmp(person.module, "DBMS_SCHEDULER") == 0)
                row[cBgJob] = 100 + session.person * 10 + session.sessionId % 5;
            const Action& action = opening ? actions[0] : closing ? actions[1] : drawAction(random);
            describeAction(row, action, person, random);
            row[cReturnCode] = 0;
            if (action.kind == Kind::Logon && random.chance(0.04)) {
                row[cReturnCode] = 1017;
                row[cReturnMessage] = QStringLiteral("ORA-01017: invalid username/password; logon denied");
            } else if (action.kind != Kind::Logoff && action.kind != Kind::Logon && random.chance(0.05)) {
                const Failure& failure = random.pick(failures);
                row[cReturnCode] = failure.code;
                row[cReturnMessage] = QString::fromLatin1(failure.message);
            }
            if (closing) {
                row[cLogoffTime] = canonical(when);
                row[cLogoffLread] = random.below(500000);
                row[cLogoffPread] = random.below(20000);
                row[cLogoffLwrite] = random.below(5000);
                row[cSessionCpu] = qint64((when - session.logonMicros) / 100000 % 100000);
                session.sessionId = 0;
            } else if (action.kind == Kind::Dml) {
                row[cTransactionId]
                    = QStringLiteral("%1").arg(session.sessionId * 1000 + session.statements, 16, 16, QLatin1Char('0'));
            }
            row[cIssueId] = !issues.empty() && random.chance(options.markedShare)
                ? issues[size_t(random.below(int(issues.size())))]
                : 0;
            insert.reset();
            insert.bind(row);
            insert.step();
        }
        db.exec(QStringLiteral("RELEASE trail_generator"));
    } catch (...) {
        db.exec(QStringLiteral("ROLLBACK TO trail_generator; RELEASE trail_generator"));
        throw;
    }
    return options.rows;
}

void TrailGenerator::seedDemo(zx::embedded::SqliteDatabase& db)
{
    TrailGeneratorOptions options;
    options.rows = demoRows;
    generate(db, options);
}

int TrailGenerator::topUpRecent(zx::embedded::SqliteDatabase& db)
{
    const QDateTime now = zx::embedded::Clock::now();
    const QDateTime recentStart = now.addSecs(-recentSeconds);
    // The connection may hand the canonical text back as a date already.
    const QVariant newestValue = db.scalar(QStringLiteral("SELECT max(timestamp_sts) FROM sys_unf_trail"));
    const QDateTime newest = newestValue.typeId() == QMetaType::QDateTime
        ? newestValue.toDateTime()
        : zx::embedded::DateText::toDateTime(newestValue.toString());
    if (newest.isValid() && newest >= recentStart)
        return 0;
    const QDateTime gapStart = newest.isValid() ? qMax(newest, now.addDays(-30)) : recentStart;
    int added = 0;
    TrailGeneratorOptions options;
    options.seed = quint64(now.toSecsSinceEpoch());
    const qint64 gapSeconds = gapStart.secsTo(recentStart);
    if (gapSeconds > 0) {
        options.end = recentStart;
        options.spanSeconds = gapSeconds;
        options.rows = int(qMax<qint64>(1, gapSeconds * demoRows / (30 * 86400)));
        added += generate(db, options);
    }
    options.end = now;
    options.spanSeconds = recentSeconds;
    options.rows = recentRows;
    options.seed += 1;
    added += generate(db, options);
    return added;
}

} // namespace zx::server
