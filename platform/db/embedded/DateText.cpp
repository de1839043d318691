#include "DateText.h"

namespace zx::embedded {

namespace {
QDateTime g_fixed;

int number(const char* text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

/// The Julian day of a day of the Gregorian calendar (years 1 to 9999, as QDate counts them), or -1
/// when there is no such day. Worked out by hand: every date cell of a fetch is read through it.
qint64 julianDayOf(int year, int month, int day)
{
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return -1;
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    if (day > monthDays[month - 1] + (month == 2 && leap ? 1 : 0))
        return -1;
    // Days since 0000-03-01, counted in years that start in March (the leap day comes last).
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * ((month + 9) % 12) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    constexpr qint64 julianDayOfMarchFirstYearZero = 1721120;
    return qint64(era) * 146097 + dayOfEra + julianDayOfMarchFirstYearZero;
}
} // namespace

QString DateText::fromDateTime(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    const QDate date = value.date();
    const QTime time = value.time();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%06d", date.year(), date.month(), date.day(),
        time.hour(), time.minute(), time.second(), time.msec() * 1000);
    return QString::fromLatin1(buffer, length);
}

bool DateText::looksCanonical(const char* text, int size)
{
    // Byte by byte, in general registers: a vector instruction here would wait on the vector unit's
    // state left by the C library's copies, at every date cell of a fetch.
    static constexpr char shape[] = "9999-99-99 99:99:99.999999";
    if (size != length)
        return false;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (shape[i] == '9' ? c < '0' || c > '9' : c != shape[i])
            return false;
    }
    return true;
}

QDateTime DateText::toDateTime(const char* text, int size)
{
    if (!looksCanonical(text, size))
        return {};
    const QDate date(number(text, 0, 4), number(text, 5, 2), number(text, 8, 2));
    const QTime time(number(text, 11, 2), number(text, 14, 2), number(text, 17, 2), number(text, 20, 6) / 1000);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

bool DateText::read(const char* text, int size, qint64& julianDay, qint64& microsOfDay)
{
    if (!looksCanonical(text, size))
        return false;
    const qint64 day = julianDayOf(number(text, 0, 4), number(text, 5, 2), number(text, 8, 2));
    const int hour = number(text, 11, 2), minute = number(text, 14, 2), second = number(text, 17, 2);
    if (day < 0 || hour > 23 || minute > 59 || second > 59)
        return false;
    julianDay = day;
    microsOfDay = qint64((hour * 60 + minute) * 60 + second) * 1000000 + number(text, 20, 6);
    return true;
}

namespace {
/// The forms other than the canonical one: kept apart so that the canonical path stays as it is.
[[gnu::noinline]] bool readOtherForm(const char* text, int size, qint64& julianDay, qint64& microsOfDay)
{
    static constexpr char shape[] = "9999-99-99 99:99:99";
    // The whole date, then the hour and minute, the seconds, and a fraction of 1 to 9 digits.
    if (size != 10 && size != 16 && size != 19 && (size < 21 || size > 29))
        return false;
    const int fixed = size > 19 ? 19 : size;
    for (int i = 0; i < fixed; ++i) {
        const char c = text[i];
        if (shape[i] == '9' ? c < '0' || c > '9' : c != shape[i])
            return false;
    }
    qint64 fraction = 0;
    if (size > 19) {
        if (text[19] != '.')
            return false;
        for (int i = 20; i < 26; ++i) {
            const char c = i < size ? text[i] : '0';
            if (c < '0' || c > '9')
                return false;
            fraction = fraction * 10 + (c - '0');
        }
        for (int i = 26; i < size; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
        }
    }
    const qint64 day = julianDayOf(number(text, 0, 4), number(text, 5, 2), number(text, 8, 2));
    const int hour = size >= 16 ? number(text, 11, 2) : 0;
    const int minute = size >= 16 ? number(text, 14, 2) : 0;
    const int second = size >= 19 ? number(text, 17, 2) : 0;
    if (day < 0 || hour > 23 || minute > 59 || second > 59)
        return false;
    julianDay = day;
    microsOfDay = qint64((hour * 60 + minute) * 60 + second) * 1000000 + fraction;
    return true;
}
} // namespace

bool DateText::readTimestamp(const char* text, int size, qint64& julianDay, qint64& microsOfDay)
{
    return read(text, size, julianDay, microsOfDay) || readOtherForm(text, size, julianDay, microsOfDay);
}

bool DateText::toWallClock(const char* text, int size, qint64& julianDay, int& msecsOfDay)
{
    qint64 micros = 0;
    if (!read(text, size, julianDay, micros))
        return false;
    msecsOfDay = int(micros / 1000);
    return true;
}

QDateTime DateText::toDateTime(const QString& text)
{
    const QByteArray latin = text.toLatin1();
    return toDateTime(latin.constData(), int(latin.size()));
}

QDateTime Clock::now()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime& moment)
{
    g_fixed = moment;
}

} // namespace zx::embedded
