#pragma once

#include "SqlTree.h"

#include <QString>
#include <QStringList>

namespace zx::embedded {

/// What the translator knows of a value's type from the text alone.
enum class SqlValueType { Unknown, Number, Date, Text, Null };

/// One translated operand of an expression.
struct SqlOperand
{
    QString sql;
    SqlValueType type = SqlValueType::Unknown;
    bool realLiteral = false; ///< a number literal with a fraction or exponent
    bool textLiteral = false; ///< a non-empty string literal
    bool blankPadded = false; ///< a CHAR value: compared with blank-padded semantics
    bool column = false; ///< a column named alone (its type unknown)
    bool timestamp = false; ///< a TIMESTAMP (a DATE has no hour, minute and second to EXTRACT)
    bool yearMonths = false; ///< a year-to-month interval of `months`
    /// The two operands of a difference that is an interval of days to seconds (a TIMESTAMP minus a
    /// TIMESTAMP or DATE, or values whose types the text does not tell); empty otherwise.
    QStringList difference;
    qint64 months = 0;
    QStringList concatenation; ///< the pieces of a pending "a || b || c", empty otherwise
};

/// Translates the expression parts of Oracle SQL: literals, names, bare words (SYSDATE, USER, ROWNUM),
/// functions, date arithmetic, real division and null-ignoring concatenation. Keywords, comparisons
/// and commas pass through; subqueries go to QueryTranslator. Throws ServerError.
class ExpressionTranslator
{
public:
    static QString translate(SqlSpan span);
    /// The span as one operand when it is one (its type known), otherwise as translate() gives it.
    static SqlOperand operand(SqlSpan span);
    /// The functions the translation of Oracle's functions calls (zx_* and SQLite's own), lower case.
    static QStringList sqliteFunctions();
    /// Top-level comma-separated parts of a span.
    static std::vector<SqlSpan> splitCommas(SqlSpan span);
};

} // namespace zx::embedded
