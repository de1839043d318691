#include "TextRoutines.h"

#include "UnitDM.h"
#include "platform/db/Script.h"

#include <optional>

namespace zx::shell {

namespace {

std::optional<int> toInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int month, int year)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

} // namespace

QString ora_err_text(const QString& serverText)
{
    if (DM && DM->p_exec->debug())
        return serverText;
    if (!serverText.contains(QLatin1String("ORA-20010")))
        return serverText;
    // "ORA-20010: " is 11 characters; the message follows, then the error stack from its "ORA-" on.
    QString text = serverText.mid(11, 1000);
    const qsizetype stack = text.indexOf(QLatin1String("ORA-"));
    if (stack >= 0)
        text.truncate(stack);
    return text;
}

bool is_valid_date(const QString& day, const QString& month, const QString& year)
{
    const auto d = toInteger(day);
    const auto m = toInteger(month);
    const auto y = toInteger(year);
    if (!d || !m || !y)
        return false;
    if (*y < 1 || *y > 9999 || *m < 1 || *m > 12)
        return false;
    return *d >= 1 && *d <= daysInMonth(*m, *y);
}

bool is_integer(const QString& text)
{
    return toInteger(text).has_value();
}

bool is_id(const QString& text)
{
    bool ok = false;
    text.trimmed().toLongLong(&ok, 10);
    return ok;
}

QString init_cap(const QString& text)
{
    const QString lower = text.toLower();
    QString result;
    result.reserve(lower.size());
    bool wordStart = true;
    for (const QChar c : lower) {
        result.append(wordStart ? c.toUpper() : c);
        wordStart = c == QLatin1Char(' ');
    }
    return result;
}

} // namespace zx::shell
