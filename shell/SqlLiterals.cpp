#include "SqlLiterals.h"

#include "ServerArg.h"

namespace zx::shell {

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString sql_quoted(const QString& text)
{
    return ServerArg::text(text).sql();
}

QString date_literal(const QString& date, Bound bound)
{
    const QString time = bound == Bound::Lower ? QStringLiteral(" 00:00:00") : QStringLiteral(" 23:59:59");
    return QStringLiteral("to_date(") + sql_quoted(date + time) + QStringLiteral(",")
        + sql_quoted(QStringLiteral("dd-mm-yyyy hh24:mi:ss")) + QStringLiteral(") ");
}

QString timestamp_literal(const QString& date, int hour, int minute, int second, Bound bound)
{
    const QString fraction = bound == Bound::Lower ? QStringLiteral(".000000000") : QStringLiteral(".999999999");
    const QString stamp = date + QLatin1Char(' ') + twoDigits(hour) + QLatin1Char(':') + twoDigits(minute)
        + QLatin1Char(':') + twoDigits(second) + fraction;
    return QStringLiteral("TO_TIMESTAMP(") + sql_quoted(stamp) + QStringLiteral(", ")
        + sql_quoted(QStringLiteral("dd-mm-yyyy hh24:mi:ss.FF")) + QStringLiteral(")");
}

QString utc_literal(const QString& literal)
{
    return QStringLiteral("SYS_EXTRACT_UTC(") + literal + QStringLiteral(")");
}

} // namespace zx::shell
