#pragma once

#include <QString>
#include <QStringList>

namespace zx::policies {

/// What the column-condition builder of a DML rule reads when a column is dropped on its lines.
struct ColumnConditionInput
{
    QStringList lines; ///< the lines built so far
    bool select = false;
    bool insert = false;
    bool update = false;
    bool del = false;
    QString logicalOperation; ///< "AND", "OR" or empty
    QString column;
    QString operatorSymbol; ///< a symbol of v_sys_operation_code or empty
    QString operand1;
    QString operand2;
};

/// The builder's outcome: the refusal's message, or the lines to add (the logical operation's own
/// line before a second condition, then the condition line).
struct ColumnConditionResult
{
    QString message;
    QStringList added;
    bool ok() const { return message.isEmpty(); }
};

/// Builds one column condition, checking in order: a statement type, a single condition unless only
/// SELECT is checked, the logical operation empty for the first line and chosen for a further one,
/// the operator, then the operands the operator takes. Every operator gives a valid predicate:
/// "SAL > 1000", "COMM IS NULL" (no operand), "SAL BETWEEN 1000 AND 2000", "DEPTNO IN (10, 20)".
ColumnConditionResult build_column_condition(const ColumnConditionInput& input);

/// The lines as the server takes the condition text: joined by carriage return and line feed.
QString column_condition_text(const QStringList& lines);
/// The lines of a stored condition text, whatever its line breaks; no empty last line.
QStringList column_condition_lines(const QString& text);

} // namespace zx::policies
