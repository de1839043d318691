// Translated SQL through the real binding: a logged-on Session and DataSets on a copy of the seeded
// embedded database, reading the server's own views.
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QDateTime>

#include <gtest/gtest.h>
#include <memory>

namespace {

struct SessionCase
{
    const char* name;
    QStringList sql;
    zx::db::BindValues binds;
    const char* field;
    const char* values; ///< the field's value in every row, joined by "; "
};

void PrintTo(const SessionCase& c, std::ostream* out)
{
    *out << c.name;
}

const QDateTime fixedNow(QDate(2026, 3, 5), QTime(14, 30, 0));

/// ZANTORIX logged on to a copy of the seeded database for a whole suite, the clock fixed.
class LoggedOnSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<zx::test::EmbeddedDatabase>();
        s_session = std::make_unique<zx::db::Session>();
        s_session->setLogonUsername(QStringLiteral("ZANTORIX"));
        s_session->setLogonPassword(QStringLiteral("zantorix"));
        s_session->setLogonDatabase(s_database->descriptor());
        s_session->logOn();
        zx::embedded::Clock::setFixed(fixedNow);
    }
    static void TearDownTestSuite()
    {
        zx::embedded::Clock::setFixed({});
        s_session.reset();
        s_database.reset();
    }

    static std::unique_ptr<zx::test::EmbeddedDatabase> s_database;
    static std::unique_ptr<zx::db::Session> s_session;
};

std::unique_ptr<zx::test::EmbeddedDatabase> LoggedOnSuite::s_database;
std::unique_ptr<zx::db::Session> LoggedOnSuite::s_session;

class TranslatorSession : public LoggedOnSuite, public ::testing::WithParamInterface<SessionCase>
{
};

QString text(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return value.isNull() ? QStringLiteral("<null>") : value.toString();
}

TEST_P(TranslatorSession, DataSetReadsTheServersRows)
{
    const SessionCase& c = GetParam();
    zx::db::DataSet dataSet(s_session.get());
    dataSet.setSql(c.sql);
    for (const auto& [name, value] : c.binds)
        dataSet.setVariable(name, value);
    dataSet.open();
    QStringList values;
    for (int row = 0; row < dataSet.recordCount(); ++row)
        values.append(text(dataSet.value(row, QString::fromLatin1(c.field))));
    EXPECT_EQ(values.join(QLatin1String("; ")), QString::fromUtf8(c.values));
}

const SessionCase sessionCases[] = {
    {"ServerClockAsDate", {"select SYSDATE as Ora_SysDate", "from dual"}, {}, "ORA_SYSDATE", "2026-03-05 14:30:00"},
    {"SessionUser", {"select USER as who from dual"}, {}, "WHO", "ZANTORIX"},
    {"ProductRolesOfLoggedOnUser",
        {"select t.* ", "", "from v_zantorix_user_role t", "", "where t.grantee = :usr", "order by t.granted_role"},
        {{"USR", "ZANTORIX"}}, "GRANTED_ROLE", "ZANTORIX_ACCTMGR; ZANTORIX_ADMIN; ZANTORIX_AUDIT; ZANTORIX_SECANALYST"},
    {"ProductRolesWithPassword", {"select *", "", "from v_zantorix_role", "where role like '%AUDIT'"}, {}, "ROLE",
        "ZANTORIX_AUDIT"},
    {"CurrentVersionIsTheLastApplied",
        {"select count(*) as n ", "", "from v_sys_version t", "",
            "where t.version_id = (select max(version_id) from v_sys_version_crrnt)"},
        {}, "N", "1"},
    {"RuleEvaluationLookupFromDual",
        {"select 1 as rule_eval_code, 'Any True' as rule_eval_name from dual", "union all",
            "select 2 as rule_eval_code, 'All True' as rule_eval_name from dual", "union all",
            "select 3 as rule_eval_code, 'Formula' as rule_eval_name from dual"},
        {}, "RULE_EVAL_NAME", "Any True; All True; Formula"},
    {"DateTextThroughToChar", {"select to_char(sysdate - 1, 'dd-mm-yyyy hh24:mi') as d from dual"}, {}, "D",
        "04-03-2026 14:30"},
    {"RownumOverAServerView",
        {" select * from ( select granted_role from v_zantorix_user_role where grantee = 'ZANTORIX' order by "
         "granted_role "
         "desc )",
            " where rownum <= 2"},
        {}, "GRANTED_ROLE", "ZANTORIX_SECANALYST; ZANTORIX_AUDIT"},
    {"ProductAccountsMinusTheOwner",
        {"select distinct grantee from v_zantorix_user_role", "minus", "select user from dual", "order by 1"}, {},
        "GRANTEE", "ZX_ACCTMGR; ZX_ADMIN; ZX_AUDIT; ZX_EXPIRED; ZX_GRACE; ZX_LOCKED; ZX_NOTICE; ZX_SECANALYST"},
};
INSTANTIATE_TEST_SUITE_P(ServerViews, TranslatorSession, ::testing::ValuesIn(sessionCases),
    [](const auto& info) { return std::string(info.param.name); });

/// Trail rows another program wrote (the sqlite3 shell, a loader) with its own forms of a moment: no
/// fraction, fractions of other lengths, the minute alone, the day alone.
const char* const foreignMoments[] = {
    "2026-03-05 14:29:12", "2026-03-05 14:29:12.5", "2026-03-05 14:29:12.123456789", "2026-03-05 13:07", "2026-03-04"};

struct ForeignCase
{
    const char* name;
    const char* expression; ///< over the trail view's row, aliased x
    const char* values; ///< of the rows in the order above, joined by "; "
};

void PrintTo(const ForeignCase& c, std::ostream* out)
{
    *out << c.name;
}

class TranslatorForeignRows : public LoggedOnSuite, public ::testing::WithParamInterface<ForeignCase>
{
protected:
    static void SetUpTestSuite()
    {
        LoggedOnSuite::SetUpTestSuite();
        zx::embedded::SqliteDatabase db(s_database->filePath());
        for (size_t i = 0; i < std::size(foreignMoments); ++i)
            db.execute(QStringLiteral("INSERT INTO sys_unf_trail(timestamp_sts, username) VALUES (?, ?)"),
                QVariantList {QString::fromLatin1(foreignMoments[i]), QStringLiteral("FOREIGN%1").arg(i)});
    }
};

TEST_P(TranslatorForeignRows, DateFunctionsReadEveryStoredForm)
{
    zx::db::DataSet dataSet(s_session.get());
    dataSet.setSql(
        {QStringLiteral("select %1 as x from v_sys_unf_trail a").arg(QString::fromUtf8(GetParam().expression)),
            QStringLiteral("where a.username like 'FOREIGN%' order by a.username")});
    dataSet.open();
    QStringList values;
    for (int row = 0; row < dataSet.recordCount(); ++row)
        values.append(text(dataSet.value(row, QStringLiteral("X"))));
    EXPECT_EQ(values.join(QLatin1String("; ")), QString::fromUtf8(GetParam().values));
}

const ForeignCase foreignCases[] = {
    {"ReadAsDates", "a.timestamp_sts",
        "2026-03-05 14:29:12; 2026-03-05 14:29:12; 2026-03-05 14:29:12; 2026-03-05 13:07:00; 2026-03-04 00:00:00"},
    {"MonitorByMinute", "Trunc(a.TIMESTAMP_STS, 'MI')",
        "2026-03-05 14:29:00; 2026-03-05 14:29:00; 2026-03-05 14:29:00; 2026-03-05 13:07:00; 2026-03-04 00:00:00"},
    {"MonitorByHour", "Trunc(a.TIMESTAMP_STS, 'HH24')",
        "2026-03-05 14:00:00; 2026-03-05 14:00:00; 2026-03-05 14:00:00; 2026-03-05 13:00:00; 2026-03-04 00:00:00"},
    {"Fractions", "to_char(a.timestamp_sts, 'hh24:mi:ss.ff9')",
        "14:29:12.000000000; 14:29:12.500000000; 14:29:12.123456000; 13:07:00.000000000; 00:00:00.000000000"},
    {"Seconds", "extract(second from a.timestamp_sts)", "12; 12.5; 12.123456; 0; 0"},
    {"RoundedToTheMinute", "round(a.timestamp_sts, 'MI')",
        "2026-03-05 14:29:00; 2026-03-05 14:29:00; 2026-03-05 14:29:00; 2026-03-05 13:07:00; 2026-03-04 00:00:00"},
    {"DateArithmetic", "to_char(a.timestamp_sts + 1/24, 'dd hh24:mi')",
        "05 15:29; 05 15:29; 05 15:29; 05 14:07; 04 01:00"},
    {"Difference", "round((sysdate - a.timestamp_sts) * 1440)", "1; 1; 1; 83; 2310"},
    {"Months", "add_months(a.timestamp_sts, 1)",
        "2026-04-05 14:29:12; 2026-04-05 14:29:12; 2026-04-05 14:29:12; 2026-04-05 13:07:00; 2026-04-04 00:00:00"},
    {"Cast", "to_char(cast(a.timestamp_sts as date), 'yyyy-mm-dd hh24:mi')",
        "2026-03-05 14:29; 2026-03-05 14:29; 2026-03-05 14:29; 2026-03-05 13:07; 2026-03-04 00:00"},
};
INSTANTIATE_TEST_SUITE_P(OtherPrograms, TranslatorForeignRows, ::testing::ValuesIn(foreignCases),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
