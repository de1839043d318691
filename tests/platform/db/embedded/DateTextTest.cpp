// The canonical date text read by hand (every date cell of a fetch goes through it) against QDate.
#include "platform/db/embedded/DateText.h"

#include <QDate>

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using zx::embedded::DateText::read;

bool readText(const QByteArray& text, qint64& day, qint64& micros)
{
    return read(text.constData(), int(text.size()), day, micros);
}

TEST(DateText, EveryDayOfTheCalendarReadsAsQDateCountsIt)
{
    qint64 day = 0;
    qint64 micros = 0;
    int days = 0;
    for (QDate date(1, 1, 1); date.year() <= 9999; date = date.addDays(1)) {
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d 23:59:59.999999", date.year(), date.month(), date.day());
        ASSERT_TRUE(read(text, 26, day, micros)) << text;
        ASSERT_EQ(day, date.toJulianDay()) << text;
        ++days;
    }
    EXPECT_EQ(days, 3652059);
    EXPECT_EQ(micros, 86399999999);
}

TEST(DateText, DaysAndTimesThatDoNotExistAreNoDates)
{
    const char* const texts[] = {"0000-01-01 00:00:00.000000", "2026-02-29 00:00:00.000000",
        "1900-02-29 00:00:00.000000", "2026-13-01 00:00:00.000000", "2026-00-10 00:00:00.000000",
        "2026-04-31 00:00:00.000000", "2026-04-00 00:00:00.000000", "2026-04-30 24:00:00.000000",
        "2026-04-30 23:60:00.000000", "2026-04-30 23:59:60.000000", "2026-04-30 23:59:59.00000x", "2026-04-30 23:59:59",
        "2026-04-30T23:59:59.000000"};
    qint64 day = 0;
    qint64 micros = 0;
    for (const char* text : texts)
        EXPECT_FALSE(readText(text, day, micros)) << text;
    ASSERT_TRUE(readText("2000-02-29 12:34:56.789012", day, micros));
    EXPECT_EQ(day, QDate(2000, 2, 29).toJulianDay());
    EXPECT_EQ(micros, ((12 * 60 + 34) * 60 + 56) * 1000000LL + 789012);
}

TEST(DateText, TheDateFunctionsReadTheFormsOtherProgramsStore)
{
    const struct
    {
        const char* text;
        qint64 micros; ///< of 2026-04-30; -1: no moment
    } cases[] = {
        {"2026-04-30 23:59:59.999999", 86399999999},
        {"2026-04-30 23:59:59", 86399000000},
        {"2026-04-30 23:59:59.5", 86399500000},
        {"2026-04-30 23:59:59.123456789", 86399123456},
        {"2026-04-30 23:59", 86340000000},
        {"2026-04-30", 0},
        {"2026-04-30 23:59:59.", -1},
        {"2026-04-30 23:59:59.1234567890", -1},
        {"2026-04-30 23:59:5", -1},
        {"2026-04-30T23:59:59", -1},
        {"2026-04-31", -1},
        {"2026-04-30 24:00", -1},
        {"2026-04-30 23:59:59.12x", -1},
        {"30-APR-26", -1},
    };
    for (const auto& c : cases) {
        qint64 day = 0;
        qint64 micros = 0;
        const bool read = zx::embedded::DateText::readTimestamp(c.text, int(std::strlen(c.text)), day, micros);
        EXPECT_EQ(read, c.micros >= 0) << c.text;
        if (read && c.micros >= 0) {
            EXPECT_EQ(day, QDate(2026, 4, 30).toJulianDay()) << c.text;
            EXPECT_EQ(micros, c.micros) << c.text;
        }
    }
}

} // namespace
