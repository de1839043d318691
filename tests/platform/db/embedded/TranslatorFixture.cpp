#include "TranslatorFixture.h"

#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/OracleTranslator.h"
#include "platform/db/embedded/SqlFunctions.h"

#include <QStringList>

namespace zx::test {

using zx::embedded::OracleTranslator;

namespace {
const char* const schema = R"(
CREATE VIEW dual AS SELECT 'X' AS dummy;
CREATE TABLE v_zantorix_user_role(grantee TEXT, granted_role TEXT, role_desc TEXT, admin_option TEXT, default_role TEXT);
INSERT INTO v_zantorix_user_role VALUES ('ZANTORIX', 'ZANTORIX_ADMIN', 'Administrator', 'YES', 'YES'),
    ('ZANTORIX', 'ZANTORIX_AUDIT', 'Auditor', 'NO', 'YES'), ('ALICE', 'ZANTORIX_AUDIT', 'Auditor', 'NO', 'YES');
CREATE TABLE v_acc_pol("ROWID" TEXT, policy_id INTEGER, policy_name TEXT, policy_desc TEXT, status_id INTEGER,
    date_created TEXT, user_created TEXT);
INSERT INTO v_acc_pol VALUES ('A1', 1, 'UNDEFINED', NULL, 0, '2025-01-01 00:00:00.000000', 'ZANTORIX'),
    ('A2', 2, 'Payroll guard', 'Protects payroll', 1, '2026-03-01 10:00:00.000000', 'ZANTORIX'),
    ('A3', 3, 'HR access', 'Human resources', 0, '2026-02-10 09:00:00.000000', 'ADMIN');
CREATE TABLE v_aud_pol(policy_id INTEGER, policy_name TEXT, status_id INTEGER);
INSERT INTO v_aud_pol VALUES (7, 'Logon audit', 1);
CREATE TABLE v_rtp_ddl_pol(policy_id INTEGER, policy_name TEXT, status_id INTEGER);
INSERT INTO v_rtp_ddl_pol VALUES (4, 'No drops', 1);
CREATE TABLE v_rtp_dml_pol(policy_id INTEGER, policy_name TEXT, status_id INTEGER);
INSERT INTO v_rtp_dml_pol VALUES (5, 'Salary watch', 0);
CREATE TABLE v_acc_pol_cache("ROWID" TEXT, policy_name TEXT, username TEXT, date_created TEXT);
INSERT INTO v_acc_pol_cache VALUES ('C2', 'Payroll guard', 'BOB', '2026-03-05 12:00:00.000000'),
    ('C1', 'Payroll guard', 'ALICE', '2026-03-05 11:00:00.000000');
CREATE TABLE v_sys_unf_trail("ROWID" TEXT, timestamp_sts TEXT, policy_type_id INTEGER, policy_type_code TEXT,
    username TEXT, sessionid INTEGER, action_name TEXT, object_owner TEXT, object_name TEXT, userhost TEXT,
    returncode INTEGER, return_message TEXT, isdba TEXT, issue_id INTEGER, issue_name TEXT, sql_text TEXT);
INSERT INTO v_sys_unf_trail VALUES
    ('T1', '2026-03-05 14:28:00.000000', 1, 'ACC', 'ALICE', 11, 'SELECT', 'HR', 'EMP', 'ws1', 0, NULL, 'FALSE', 0, NULL, 'select * from emp'),
    ('T2', '2026-03-05 14:20:00.000000', 3, 'RTP-DDL', 'ADAM', 12, 'LOGON', NULL, NULL, 'ws2', 1017, 'invalid logon', 'FALSE', 5, 'Brute force', NULL),
    ('T3', '2026-03-05 13:00:00.000000', 1, 'ACC', 'BOB', 13, 'UPDATE', 'HR', 'EMP', 'ws1', 0, NULL, 'TRUE', 0, NULL, 'update emp set sal = 1'),
    ('T4', '2026-02-20 09:15:00.000000', 2, 'AUD', 'ANNA', 14, 'DROP TABLE', 'HR', 'OLD', 'ws3', 942, 'no table', 'FALSE', 0, NULL, NULL),
    ('T5', '2026-03-05 14:29:59.999000', 4, 'RTP-DML', NULL, 15, 'DELETE', 'HR', 'EMP', NULL, 0, NULL, 'FALSE', 0, NULL, NULL);
CREATE TABLE v_aud_sys_action("ROWID" TEXT, action_id INTEGER, action_name TEXT);
INSERT INTO v_aud_sys_action VALUES ('X1', 1, 'CREATE TABLE'), ('X2', 2, 'INSERT'), ('X3', 3, 'SELECT'), ('X4', 4, 'ALTER USER');
CREATE TABLE v_aud_sys_obj_opt_act(action_id INTEGER, obj_type TEXT, audit_option TEXT, act_enabled INTEGER);
INSERT INTO v_aud_sys_obj_opt_act VALUES (2, 'TABLE', 'INSERT', 1), (3, 'TABLE', 'SELECT', 1), (3, 'VIEW', 'SELECT', 1),
    (4, 'USER', 'ALTER', 0);
CREATE TABLE v_aud_sys_stmt_opt_act(option_id INTEGER, action_id INTEGER, act_enabled INTEGER, stmt_name TEXT, obj_type TEXT);
INSERT INTO v_aud_sys_stmt_opt_act VALUES (10, 1, 1, 'CREATE TABLE', 'TABLE'), (11, 4, 1, 'ALTER USER', 'USER'),
    (12, 2, 0, 'INSERT', 'TABLE');
CREATE TABLE v_aud_sys_stmt_opt("ROWID" TEXT, option_id INTEGER, option_name TEXT, is_shortcut INTEGER, is_sys_priv INTEGER);
INSERT INTO v_aud_sys_stmt_opt VALUES ('S10', 10, 'TABLE', 1, 0), ('S11', 11, 'ALTER USER', 0, 1), ('S12', 12, 'INSERT TABLE', 0, 0),
    ('S13', 13, 'ALL STATEMENTS', 1, 1);
CREATE TABLE v_aud_sys_obj_opt("ROWID" TEXT, obj_type TEXT, audit_option TEXT);
INSERT INTO v_aud_sys_obj_opt VALUES ('O1', 'TABLE', 'INSERT'), ('O2', 'TABLE', 'SELECT'), ('O3', 'TABLE', 'DELETE'),
    ('O4', 'VIEW', 'SELECT');
CREATE TABLE v_aud_sys_dba_stmt_audit_opts(user_name TEXT, audit_option TEXT, success TEXT);
INSERT INTO v_aud_sys_dba_stmt_audit_opts VALUES (NULL, 'CREATE SESSION', 'BY ACCESS'), ('ALICE', 'CREATE SESSION', 'BY SESSION');
CREATE TABLE v_acm_sys_dba_ts_quotas(username TEXT, tablespace_name TEXT, bytes INTEGER, max_bytes INTEGER,
    blocks INTEGER, max_blocks INTEGER);
INSERT INTO v_acm_sys_dba_ts_quotas VALUES ('ALICE', 'USERS', 1572864, -1, 192, -1),
    ('ALICE', 'DATA', 0, 10485760, 0, 1280), ('BOB', 'USERS', 0, 5000000, 0, 610);
CREATE TABLE v_acm_sys_profname("PROFILE#" INTEGER, name TEXT);
INSERT INTO v_acm_sys_profname VALUES (2, 'MONITORING'), (0, 'DEFAULT');
CREATE TABLE v_acm_sys_dba_profiles(profile TEXT, resource_name TEXT, resource_type TEXT, "LIMIT" TEXT);
INSERT INTO v_acm_sys_dba_profiles VALUES ('DEFAULT', 'FAILED_LOGIN_ATTEMPTS', 'PASSWORD', '10'),
    ('DEFAULT', 'CPU_PER_CALL', 'KERNEL', 'UNLIMITED'), ('MONITORING', 'FAILED_LOGIN_ATTEMPTS', 'PASSWORD', 'UNLIMITED');
CREATE TABLE v_aln_trail("ROWID" TEXT, aln_trail_id INTEGER, alert_id INTEGER, alert_code TEXT, alert_name TEXT,
    "NTIMESTAMP#" TEXT, "NTIMESTAMP#_LTS" TEXT, subject TEXT, message TEXT, status_id INTEGER,
    date_last_processed TEXT, last_return_code INTEGER, last_return_message TEXT, username TEXT);
INSERT INTO v_aln_trail VALUES
    ('L1', 1, 3, 'BRUTE', 'Brute force', '2026-03-05 08:00:00.000000', '2026-03-05 09:00:00.000000', 'Logons', 'Failed logons', 1, NULL, 0, NULL, 'ALICE'),
    ('L2', 2, 3, 'BRUTE', 'Brute force', '2026-03-03 08:00:00.000000', '2026-03-03 09:00:00.000000', 'Logons', 'Failed logons', 1, NULL, 0, NULL, 'ALICE'),
    ('L3', 3, 4, 'DROP', 'Drops', '2026-03-05 10:00:00.000000', '2026-03-05 11:00:00.000000', 'Drop', 'Table dropped', 2, NULL, 0, NULL, 'ALICE');
CREATE TABLE v_sys_manage_aud_sched_job_log(log_id INTEGER, log_date TEXT, job_name TEXT, status TEXT);
INSERT INTO v_sys_manage_aud_sched_job_log VALUES (1, '2026-03-05 14:25:00.000000', 'TRAIL_JOB', 'SUCCEEDED'),
    (2, '2026-03-05 13:00:00.000000', 'TRAIL_JOB', 'FAILED'), (3, '2026-03-04 13:00:00.000000', 'TRAIL_JOB', 'SUCCEEDED');
CREATE TABLE "ZANTORIXTESTAPP01.EMP"(emp_id INTEGER, first_name TEXT, last_name TEXT, dept_id INTEGER, hire_date TEXT,
    salary INTEGER);
INSERT INTO "ZANTORIXTESTAPP01.EMP" VALUES (1, 'Ann', 'Lee', 2, '2020-01-01 00:00:00.000000', 3000),
    (2, 'Tom', 'Fox', 3, '2021-06-01 00:00:00.000000', 2000), (3, 'Eve', 'Ray', 2, '2022-02-01 00:00:00.000000', 2500);
CREATE TABLE "ZANTORIXTESTAPP01.DEPT"(dept_id INTEGER, dept_name TEXT);
INSERT INTO "ZANTORIXTESTAPP01.DEPT" VALUES (2, 'Sales'), (3, 'Research');
CREATE TABLE "ZANTORIXTESTAPP01.STAFF"(employee_id INTEGER, last_name TEXT, manager_id INTEGER);
INSERT INTO "ZANTORIXTESTAPP01.STAFF" VALUES (100, 'King', NULL), (101, 'Kochhar', 100), (108, 'Greenberg', 101),
    (109, 'Faviet', 108), (102, 'De Haan', 100), (103, 'Hunold', 102);
CREATE TABLE v_acm_user(username TEXT, account_status TEXT, profile TEXT, created TEXT);
INSERT INTO v_acm_user VALUES ('ALICE', 'OPEN', 'DEFAULT', '2025-05-05 10:00:00.000000'),
    ('BOB', 'LOCKED', 'DEFAULT', '2025-06-06 10:00:00.000000'), ('ZANTORIX', 'OPEN', 'MONITORING', '2024-01-01 00:00:00.000000');
CREATE TABLE v_sys_words(id INTEGER, "LIMIT" TEXT, "COMMENT" TEXT, "LEVEL" INTEGER, "ACTION" TEXT, "OBJ$" TEXT);
INSERT INTO v_sys_words VALUES (1, '10', 'first', 2, 'GRANT', 'o1'), (2, 'UNLIMITED', NULL, 1, 'REVOKE', 'o2');
CREATE TABLE v_sys_error_log("ROWID" TEXT, timestamp_sts TEXT, username TEXT, error_data TEXT);
INSERT INTO v_sys_error_log VALUES ('E1', '2026-03-05 10:15:30.500000', 'ALICE', 'ORA-01017 at logon'),
    ('E2', '2026-03-04 10:15:30.000000', 'ALICE', 'ORA-00942 in job'), ('E3', '2026-03-05 11:00:00.000000', 'BOB', 'ORA-01017');
CREATE TABLE v_sys_pol_debug("ROWID" TEXT, timestamp_sts TEXT, policy_type_id INTEGER, policy_id INTEGER,
    rule_id INTEGER, cond_id INTEGER, rule_name TEXT, cond_code TEXT, debug_log TEXT, username TEXT);
INSERT INTO v_sys_pol_debug VALUES ('D1', '2026-03-05 10:00:00.000000', 1, 2, NULL, NULL, NULL, NULL, 'policy hit', 'ALICE'),
    ('D2', '2026-03-05 10:00:01.000000', 1, 2, 8, NULL, 'Night rule', NULL, 'rule hit', 'ALICE'),
    ('D3', '2026-03-05 10:00:02.000000', 1, 2, 8, 9, 'Night rule', 'C_HOUR', 'condition hit', 'ALICE');
CREATE TABLE v_sys_factor("ROWID" TEXT, factor_id INTEGER, factor_code TEXT, factor_name TEXT);
INSERT INTO v_sys_factor VALUES ('F1', 1, 'OS_USER', 'OS user'), ('F2', 2, 'HOUR', 'Hour of day'), ('F3', 3, 'DDL_EVENT', 'DDL event');
CREATE TABLE v_sys_factor_pol_type(factor_id INTEGER, policy_type_id INTEGER);
INSERT INTO v_sys_factor_pol_type VALUES (1, 1), (2, 1), (2, 4), (3, 3);
CREATE TABLE v_sys_system_privilege_map("ROWID" TEXT, privilege INTEGER, name TEXT, property INTEGER);
INSERT INTO v_sys_system_privilege_map VALUES ('P0', 0, 'ZANTORIX UNUSED', 0), ('P1', -5, 'CREATE SESSION', 0),
    ('P2', -40, 'ALTER USER', 0);
)";

} // namespace

QString TranslatorFixture::cell(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("<null>");
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime moment = value.toDateTime();
        return moment.toString(
            moment.time().msec() ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz") : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    if (value.metaType().id() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 12);
    return value.toString();
}

TranslatorFixture::TranslatorFixture()
    : m_db(QStringLiteral(":memory:"))
{
    m_session.user = QStringLiteral("ZANTORIX");
    zx::embedded::registerSqlFunctions(m_db.handle(), &m_session);
    m_db.exec(QString::fromUtf8(schema));
    zx::embedded::Clock::setFixed(now());
}

TranslatorFixture::~TranslatorFixture()
{
    zx::embedded::Clock::setFixed({});
}

QDateTime TranslatorFixture::now()
{
    return QDateTime(QDate(2026, 3, 5), QTime(14, 30, 0, 250));
}

QString TranslatorFixture::rows(const QString& oracleSql, const zx::db::BindValues& binds)
{
    QStringList lines;
    const QString sqlite = OracleTranslator::translate(oracleSql);
    m_db.prepare(sqlite); // as a session: the statement first, then what its columns' declared types tell
    zx::embedded::TypeProbes::check(m_db.handle(), OracleTranslator::typeProbes(oracleSql));
    for (const QVariantList& row : m_db.rows(sqlite, binds)) {
        QStringList cells;
        for (const QVariant& value : row)
            cells.append(cell(value));
        lines.append(cells.join(QLatin1Char('|')));
    }
    return lines.join(QLatin1String("; "));
}

int TranslatorFixture::execute(const QString& oracleSql)
{
    return m_db.execute(OracleTranslator::translate(oracleSql));
}

} // namespace zx::test
