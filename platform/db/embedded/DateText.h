#pragma once

#include <QDateTime>
#include <QString>

namespace zx::embedded {

/// Dates and times are stored as one fixed-width text, "YYYY-MM-DD HH:MM:SS.ffffff", so that
/// comparing, sorting and indexing the text orders the moments.
namespace DateText {
constexpr int length = 26;
QString fromDateTime(const QDateTime& value);
/// Invalid when the text is not in the canonical form.
QDateTime toDateTime(const QString& text);
QDateTime toDateTime(const char* utf8, int length);
/// Reads the canonical form into a Julian day and microseconds of the day; false when it is not one
/// or names a day or time that does not exist.
bool read(const char* utf8, int length, qint64& julianDay, qint64& microsOfDay);
/// Reads a moment as the date functions take it: the canonical form (read first, as read() does), and
/// the forms another program may have stored that order among canonical texts as their moments do:
/// "YYYY-MM-DD", "YYYY-MM-DD HH:MM", "YYYY-MM-DD HH:MM:SS" and seconds with 1 to 9 fractional digits
/// (cut to the microsecond). False for anything else.
bool readTimestamp(const char* utf8, int length, qint64& julianDay, qint64& microsOfDay);
/// Reads the canonical form into a Julian day and milliseconds of the day; false when it is not one.
bool toWallClock(const char* utf8, int length, qint64& julianDay, int& msecsOfDay);
/// True for exactly the canonical form (a cheap test of shape, made before any parsing).
bool looksCanonical(const char* utf8, int length);
} // namespace DateText

/// The server's clock; tests set a fixed moment.
class Clock
{
public:
    static QDateTime now();
    /// An invalid value returns to the real time.
    static void setFixed(const QDateTime& moment);
};

} // namespace zx::embedded
