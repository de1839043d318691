// SYS_EXTRACT_UTC on the embedded server: a moment of the session's time zone (the process's zone)
// as UTC, in zones ahead of and behind UTC, in summer and winter time, fractions kept.
#include "TranslatorFixture.h"
#include "tests/platform/db/embedded/TimeZoneScope.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using zx::test::TimeZoneScope;

struct UtcCase
{
    const char* name;
    const char* zone;
    const char* local; ///< the bound as the alert trail search writes it
    const char* utc; ///< TO_CHAR(..., 'dd-mm-yyyy hh24:mi:ss.FF6')
};

void PrintTo(const UtcCase& c, std::ostream* out)
{
    *out << c.name;
}

class SysExtractUtc : public ::testing::TestWithParam<UtcCase>
{
protected:
    zx::test::TranslatorFixture fixture;
};

TEST_P(SysExtractUtc, TurnsTheSessionsLocalMomentIntoUtc)
{
    const UtcCase& c = GetParam();
    const TimeZoneScope zone(c.zone);
    const QString sql
        = QStringLiteral("select to_char(SYS_EXTRACT_UTC(TO_TIMESTAMP('%1', 'dd-mm-yyyy hh24:mi:ss.FF')), "
                         "'dd-mm-yyyy hh24:mi:ss.FF6') from dual")
              .arg(QString::fromLatin1(c.local));
    EXPECT_EQ(fixture.rows(sql), QString::fromLatin1(c.utc));
}

const UtcCase utcCases[] = {
    {"UtcStaysAsItIs", "UTC", "09-12-2026 05:07:00.000000000", "09-12-2026 05:07:00.000000"},
    {"BerlinWinterIsOneHourAhead", "Europe/Berlin", "09-12-2026 05:07:00.000000000", "09-12-2026 04:07:00.000000"},
    {"BerlinSummerIsTwoHoursAheadIntoTheDayBefore", "Europe/Berlin", "15-07-2026 01:30:00.000000000",
        "14-07-2026 23:30:00.000000"},
    {"NewYorkIntoTheNextYearFractionKept", "America/New_York", "31-12-2026 23:59:59.999999999",
        "01-01-2027 04:59:59.999999"},
    {"KolkataHalfHours", "Asia/Kolkata", "01-03-2026 00:00:00.000000000", "28-02-2026 18:30:00.000000"},
    {"SkippedHourTakesStandardTime", "Europe/Berlin", "29-03-2026 02:30:00.000000000", "29-03-2026 01:30:00.000000"},
};
INSTANTIATE_TEST_SUITE_P(
    Zones, SysExtractUtc, ::testing::ValuesIn(utcCases), [](const auto& info) { return std::string(info.param.name); });

TEST(SysExtractUtcValues, NullGivesNullAndANumberIsRefused)
{
    zx::test::TranslatorFixture fixture;
    EXPECT_EQ(fixture.rows("select SYS_EXTRACT_UTC(NULL) from dual"), "<null>");
    try {
        fixture.rows("select SYS_EXTRACT_UTC(5) from dual");
        ADD_FAILURE() << "a number is no time stamp";
    } catch (const std::exception& error) {
        EXPECT_NE(QString::fromUtf8(error.what()).indexOf("ORA-00932"), -1) << error.what();
    }
}

TEST(SysExtractUtcValues, ComparesWithAUtcColumnInTheSessionsZone)
{
    const TimeZoneScope zone("Europe/Berlin");
    zx::test::TranslatorFixture fixture;
    // 05:07 in Berlin's winter is 04:07 UTC: the window from that local minute holds 04:07:30 UTC.
    fixture.db().execute(QStringLiteral("create table stamps(id integer, utc text)"));
    fixture.db().execute(QStringLiteral("insert into stamps values (1, '2026-12-09 04:06:59.999999'), "
                                        "(2, '2026-12-09 04:07:30.000000'), (3, '2026-12-09 04:08:00.000000')"));
    EXPECT_EQ(fixture.rows("select id from stamps where utc between "
                           "SYS_EXTRACT_UTC(TO_TIMESTAMP('09-12-2026 05:07:00.000000000', 'dd-mm-yyyy hh24:mi:ss.FF')) "
                           "and SYS_EXTRACT_UTC(TO_TIMESTAMP('09-12-2026 05:07:59.999999999', "
                           "'dd-mm-yyyy hh24:mi:ss.FF')) order by id"),
        "2");
}

} // namespace
