#include "TrailWhere.h"

#include "shell/SqlLiterals.h"

#include <optional>

namespace zx::auditing {

namespace {

/// The value as a whole number; session ids and job ids of a real server outgrow 32 bits.
std::optional<qint64> wholeNumber(const QString& value)
{
    bool ok = false;
    const qint64 number = value.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

TrailFragment refuseValue(const char* message)
{
    return {QString(), QString::fromLatin1(message), true};
}

} // namespace

TrailFragment trail_fragment(const TrailFilterSpec& filter, TrailOperator op, const QString& value)
{
    using enum TrailOperator;
    if (op == None)
        return {};
    const bool nullTest = op == Null || op == NotNull;
    // A number filter that offers no Null test (Session ID) wants its value for every operator.
    const bool valueAlways = filter.kind == TrailValueKind::Number && !(filter.offers & bit(Null));
    if ((!nullTest || valueAlways) && value.isEmpty())
        return refuseValue(filter.missing);
    const QString column = QStringLiteral(" and ") + QString::fromLatin1(filter.column);
    if (op == Null)
        return {column + QStringLiteral(" is null")};
    if (op == NotNull)
        return {column + QStringLiteral(" is not null")};
    const QString caption = operator_caption(op);
    switch (filter.kind) {
    case TrailValueKind::Text:
    case TrailValueKind::LargeText:
        if (op == Lk)
            return {column + QStringLiteral(" like ") + shell::sql_quoted(value)};
        if (op == NLk)
            return {column + QStringLiteral(" not like ") + shell::sql_quoted(value)};
        if (filter.kind == TrailValueKind::LargeText)
            return {
                QString(), QStringLiteral("Unknown Operand %1 for %2 !").arg(caption, QLatin1String(filter.lookName))};
        return {column + QLatin1Char(' ') + caption + QLatin1Char(' ') + shell::sql_quoted(value)};
    case TrailValueKind::Number:
    case TrailValueKind::Key: {
        // Bare values reach the SQL only as whole numbers.
        const std::optional<qint64> number = wholeNumber(value);
        if (!number && filter.kind == TrailValueKind::Number)
            return {QString(), QStringLiteral("Enter an Integer as %1 !").arg(QLatin1String(filter.lookName)), true};
        if (!number)
            return refuseValue(filter.missing);
        return {column + QLatin1Char(' ') + caption + QLatin1Char(' ') + QString::number(*number)};
    }
    case TrailValueKind::QuotedKey:
        return {column + QLatin1Char(' ') + caption + QLatin1Char(' ') + shell::sql_quoted(value)};
    }
    return {};
}

QString trail_where_head(const QString& lower, const QString& upper)
{
    return QStringLiteral("where TIMESTAMP_STS between ") + lower + QStringLiteral(" and ") + upper;
}

} // namespace zx::auditing
