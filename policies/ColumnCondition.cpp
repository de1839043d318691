#include "ColumnCondition.h"

#include <QRegularExpression>

namespace zx::policies {

ColumnConditionResult build_column_condition(const ColumnConditionInput& in)
{
    const bool anyLine = !in.lines.isEmpty();
    if (!in.select && !in.insert && !in.update && !in.del)
        return {QStringLiteral("Choose at least one Statement Type !"), {}};
    if (anyLine && (in.insert || in.update || in.del))
        return {QStringLiteral("Multiple Column Conditions cannot be set for Statements other then SELECT !"), {}};
    if (!anyLine && !in.logicalOperation.isEmpty())
        return {QStringLiteral("Logical Operation must be empty for single Column Condition !"), {}};
    if (anyLine && in.logicalOperation.isEmpty())
        return {QStringLiteral("Logical Operation must be completed for multiple Column Conditions !"), {}};
    if (in.operatorSymbol.isEmpty())
        return {QStringLiteral("Enter Operation Code !"), {}};
    if (in.column.isEmpty())
        return {QStringLiteral("Choose a Column !"), {}};

    const QString symbol = in.operatorSymbol;
    QString line;
    if (symbol.startsWith(QLatin1String("IS "))) {
        // IS NULL and IS NOT NULL take no operand.
        line = in.column + QLatin1Char(' ') + symbol;
    } else {
        if (in.operand1.isEmpty())
            return {QStringLiteral("Enter Operand 1 !"), {}};
        if (symbol.endsWith(QLatin1String("BETWEEN"))) {
            if (in.operand2.isEmpty())
                return {QStringLiteral("Enter Operand 2 !"), {}};
            line = QStringLiteral("%1 %2 %3 AND %4").arg(in.column, symbol, in.operand1, in.operand2);
        } else if (symbol == QLatin1String("IN") || symbol == QLatin1String("NOT IN")) {
            line = QStringLiteral("%1 %2 (%3)").arg(in.column, symbol, in.operand1);
        } else {
            line = QStringLiteral("%1 %2 %3").arg(in.column, symbol, in.operand1);
        }
    }
    QStringList added;
    if (anyLine)
        added.append(in.logicalOperation);
    added.append(line);
    return {{}, added};
}

QString column_condition_text(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

QStringList column_condition_lines(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace zx::policies
