#pragma once

#include "ReportTypes.h"

#include <QString>
#include <QStringList>

namespace zx::reporting {

/// What a search panel's editors hold: the two text operands of the four plain types, or the two
/// date and time pairs (dd-mm-yyyy, hh:nn:ss) of a date-time column.
struct SearchOperands
{
    QString operand1;
    QString operand2;
    QString date1;
    QString time1;
    QString date2;
    QString time2;
};

/// One search panel turned into an SQL condition, or the message that ends Run and the editor
/// that takes the focus.
struct SearchCondition
{
    enum class Focus { None, Operator, First, Second };

    QString condition;
    QString error;
    Focus focus = Focus::None;

    bool ok() const { return error.isEmpty(); }
};

/// The condition of one active search panel over the column COLUMN_NAME:
///     USERNAME IN ('A', 'B')          RETURNCODE BETWEEN 1 AND 5          SQL_TEXT IS NULL
///     TIMESTAMP_STS BETWEEN TO_DATE('01-01-2016 00:00:00', 'dd-mm-yyyy hh24:mi:ss') AND TO_DATE(...)
/// Text operands are quoted with inner quotes doubled; number operands (single, BETWEEN and each
/// IN item) must be numeric literals, so nothing typed into a search panel rewrites the query;
/// dates must be dates of the calendar.
/// A date-time IN lists the one date of its first pair.
SearchCondition build_condition(
    const QString& columnName, ReportType type, const QString& op, const SearchOperands& operands);

/// The item list of an IN / NOT IN operand: cut at every "#", empty pieces dropped, text pieces
/// quoted, the rest joined with ", " (10#20##30 gives 10, 20, 30). pieces, when given, receives every
/// piece after quoting, empty ones included, for the debug trace.
QString BUILD_IN_LIST(ReportType type, const QString& text, QStringList* pieces = nullptr);

/// True for a plain decimal number: optional sign, digits, optional fraction (-12, 3.5, +0.25).
bool is_numeric_literal(const QString& text);

/// The operator groups the panels and conditions treat apart: IS [NOT] NULL, [NOT] BETWEEN, [NOT] IN.
bool is_null_test(const QString& op);
bool is_range(const QString& op);
bool is_list(const QString& op);

/// The date value of a date-time operand: TO_DATE('<date> <time>', 'dd-mm-yyyy hh24:mi:ss').
QString date_value(const QString& date, const QString& time);

} // namespace zx::reporting
