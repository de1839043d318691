#include "SearchCondition.h"

#include "ParamValueCheck.h"
#include "shell/SqlLiterals.h"

#include <QRegularExpression>

namespace zx::reporting {

using zx::shell::sql_quoted;

namespace {

bool isNumber(ReportType type)
{
    return type == ReportType::Float || type == ReportType::Integer;
}

SearchCondition failure(const QString& message, SearchCondition::Focus focus)
{
    return {QString(), message, focus};
}

const QString firstMissing = QStringLiteral("First Search operand not completed !");
const QString secondMissing = QStringLiteral("Second Search operand not completed !");

SearchCondition notNumber(const QString& which, const QString& text, SearchCondition::Focus focus)
{
    return failure(which + QStringLiteral(" Search operand ") + text + QStringLiteral(" is not a number !"), focus);
}

SearchCondition notDate(const QString& which, const QString& text, SearchCondition::Focus focus)
{
    return failure(which + QStringLiteral(" Search operand ") + text + QStringLiteral(" is not a valid date !"), focus);
}

} // namespace

bool is_null_test(const QString& op)
{
    return op == QLatin1String("IS NULL") || op == QLatin1String("IS NOT NULL");
}

bool is_range(const QString& op)
{
    return op == QLatin1String("BETWEEN") || op == QLatin1String("NOT BETWEEN");
}

bool is_list(const QString& op)
{
    return op == QLatin1String("IN") || op == QLatin1String("NOT IN");
}

bool is_numeric_literal(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    return number.match(text).hasMatch();
}

QString date_value(const QString& date, const QString& time)
{
    return QStringLiteral("TO_DATE(") + sql_quoted(date + QLatin1Char(' ') + time) + QStringLiteral(", ")
        + sql_quoted(QStringLiteral("dd-mm-yyyy hh24:mi:ss")) + QLatin1Char(')');
}

QString BUILD_IN_LIST(ReportType type, const QString& text, QStringList* pieces)
{
    const bool quote = type == ReportType::String || type == ReportType::OraClob;
    QStringList items;
    for (const QString& piece : text.split(QLatin1Char('#'))) {
        const QString item = quote && !piece.isEmpty() ? sql_quoted(piece) : piece;
        if (pieces)
            pieces->append(item);
        if (!item.isEmpty())
            items.append(item);
    }
    return items.join(QStringLiteral(", "));
}

SearchCondition build_condition(
    const QString& columnName, ReportType type, const QString& op, const SearchOperands& operands)
{
    using Focus = SearchCondition::Focus;
    if (op.isEmpty())
        return failure(QStringLiteral("Search operator not completed !"), Focus::Operator);
    const QString head = columnName + QLatin1Char(' ') + op;
    if (is_null_test(op))
        return {head, {}, Focus::None};

    if (type == ReportType::DateTime) {
        if (operands.date1.trimmed().isEmpty())
            return failure(firstMissing, Focus::First);
        if (is_range(op) && operands.date2.trimmed().isEmpty())
            return failure(secondMissing, Focus::Second);
        // A date the calendar has not goes no further than the panel.
        if (!is_report_date(operands.date1.trimmed()))
            return notDate(QStringLiteral("First"), operands.date1, Focus::First);
        if (is_range(op) && !is_report_date(operands.date2.trimmed()))
            return notDate(QStringLiteral("Second"), operands.date2, Focus::Second);
        const QString first = date_value(operands.date1, operands.time1);
        if (is_range(op))
            return {
                head + QLatin1Char(' ') + first + QStringLiteral(" AND ") + date_value(operands.date2, operands.time2)};
        if (is_list(op))
            return {head + QStringLiteral(" (") + first + QLatin1Char(')')};
        return {head + QLatin1Char(' ') + first};
    }

    if (operands.operand1.isEmpty())
        return failure(firstMissing, Focus::First);
    if (is_range(op) && operands.operand2.isEmpty())
        return failure(secondMissing, Focus::Second);
    if (is_list(op)) {
        if (isNumber(type)) {
            for (const QString& piece : operands.operand1.split(QLatin1Char('#'), Qt::SkipEmptyParts)) {
                if (!is_numeric_literal(piece))
                    return notNumber(QStringLiteral("First"), piece, Focus::First);
            }
        }
        return {head + QStringLiteral(" (") + BUILD_IN_LIST(type, operands.operand1) + QLatin1Char(')')};
    }
    if (isNumber(type)) {
        if (!is_numeric_literal(operands.operand1))
            return notNumber(QStringLiteral("First"), operands.operand1, Focus::First);
        if (is_range(op) && !is_numeric_literal(operands.operand2))
            return notNumber(QStringLiteral("Second"), operands.operand2, Focus::Second);
        if (is_range(op))
            return {head + QLatin1Char(' ') + operands.operand1 + QStringLiteral(" AND ") + operands.operand2};
        return {head + QLatin1Char(' ') + operands.operand1};
    }
    if (is_range(op))
        return {head + QLatin1Char(' ') + sql_quoted(operands.operand1) + QStringLiteral(" AND ")
            + sql_quoted(operands.operand2)};
    return {head + QLatin1Char(' ') + sql_quoted(operands.operand1)};
}

} // namespace zx::reporting
