#include "ExpressionTranslator.h"

#include "OracleDateFormat.h"
#include "OracleNumberFormat.h"
#include "QueryChecks.h"
#include "QueryTranslator.h"
#include "SqlNames.h"
#include "SqlText.h"
#include "TypeProbes.h"
#include "platform/db/ServerError.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace zx::embedded {

using zx::db::ServerError;
using Type = SqlValueType;

namespace {

/// Words that structure a statement; they are never taken for names.
bool isKeyword(const QString& upper)
{
    static const QSet<QString> keywords = {
        QStringLiteral("SELECT"),
        QStringLiteral("FROM"),
        QStringLiteral("WHERE"),
        QStringLiteral("AND"),
        QStringLiteral("OR"),
        QStringLiteral("NOT"),
        QStringLiteral("IN"),
        QStringLiteral("IS"),
        QStringLiteral("LIKE"),
        QStringLiteral("BETWEEN"),
        QStringLiteral("ESCAPE"),
        QStringLiteral("EXISTS"),
        QStringLiteral("AS"),
        QStringLiteral("ON"),
        QStringLiteral("JOIN"),
        QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),
        QStringLiteral("INNER"),
        QStringLiteral("OUTER"),
        QStringLiteral("FULL"),
        QStringLiteral("CROSS"),
        QStringLiteral("NATURAL"),
        QStringLiteral("USING"),
        QStringLiteral("UNION"),
        QStringLiteral("ALL"),
        QStringLiteral("MINUS"),
        QStringLiteral("INTERSECT"),
        QStringLiteral("EXCEPT"),
        QStringLiteral("DISTINCT"),
        QStringLiteral("UNIQUE"),
        QStringLiteral("ORDER"),
        QStringLiteral("BY"),
        QStringLiteral("GROUP"),
        QStringLiteral("HAVING"),
        QStringLiteral("ASC"),
        QStringLiteral("DESC"),
        QStringLiteral("NULLS"),
        QStringLiteral("FIRST"),
        QStringLiteral("LAST"),
        QStringLiteral("WHEN"),
        QStringLiteral("THEN"),
        QStringLiteral("ELSE"),
        QStringLiteral("END"),
        QStringLiteral("SET"),
        QStringLiteral("VALUES"),
        QStringLiteral("INTO"),
        QStringLiteral("INSERT"),
        QStringLiteral("UPDATE"),
        QStringLiteral("DELETE"),
        QStringLiteral("ANY"),
        QStringLiteral("SOME"),
        QStringLiteral("OVER"),
        QStringLiteral("PARTITION"),
        QStringLiteral("ROWS"),
        QStringLiteral("RANGE"),
        QStringLiteral("UNBOUNDED"),
        QStringLiteral("PRECEDING"),
        QStringLiteral("FOLLOWING"),
        QStringLiteral("CURRENT"),
        QStringLiteral("ROW"),
        QStringLiteral("WITH"),
        QStringLiteral("FOR"),
        QStringLiteral("NOWAIT"),
        QStringLiteral("OF"),
    };
    return keywords.contains(upper);
}

bool isArithmetic(const SqlNode& node)
{
    if (node.kind != SqlNode::Leaf || node.token.kind != SqlToken::Symbol)
        return false;
    const QString& t = node.token.text;
    return t == QLatin1String("+") || t == QLatin1String("-") || t == QLatin1String("*") || t == QLatin1String("/")
        || t == QLatin1String("||");
}

[[noreturn]] void missingExpression()
{
    throw ServerError::oracle(936, QStringLiteral("missing expression"));
}

[[noreturn]] void wrongArguments(const QString& function)
{
    throw ServerError::oracle(909, QStringLiteral("invalid number of arguments (%1)").arg(function));
}

/// Whether Oracle reads a text as a number.
bool isNumberText(const QString& value)
{
    bool ok = false;
    value.trimmed().toDouble(&ok);
    return ok;
}

QString literalValue(const QString& literal)
{
    return literal.mid(1, literal.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
}

QString stringLiteral(const QString& value)
{
    return QLatin1Char('\'') + QString(value).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

/// The SQL of an operand, a pending concatenation made final: Oracle's || skips nulls, writes numbers
/// and dates as Oracle does, and an empty result is null.
QString finished(const SqlOperand& operand)
{
    if (operand.concatenation.isEmpty())
        return operand.sql;
    return QStringLiteral("zx_concat(") + operand.concatenation.join(QLatin1String(", ")) + QLatin1Char(')');
}

/// A number literal as the text Oracle makes of it; false when it is not a plain number.
bool numberLiteralText(const SqlOperand& operand, QString& text)
{
    bool ok = false;
    const double value = operand.sql.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    text = stringLiteral(OracleNumberFormat::plain(value));
    return true;
}

QString concatenationPiece(const SqlOperand& operand)
{
    QString text;
    if (operand.type == Type::Number && operand.concatenation.isEmpty() && numberLiteralText(operand, text))
        return text;
    return finished(operand);
}

SqlOperand combine(const SqlOperand& left, const QString& op, const SqlOperand& right)
{
    SqlOperand result;
    if (op == QLatin1String("||")) {
        result.type = Type::Text;
        result.concatenation = left.concatenation;
        if (left.concatenation.isEmpty() && left.type != Type::Null)
            result.concatenation.append(concatenationPiece(left));
        if (right.type != Type::Null)
            result.concatenation.append(concatenationPiece(right));
        if (result.concatenation.isEmpty())
            result.concatenation.append(QStringLiteral("NULL"));
        return result;
    }
    if ((op == QLatin1String("+") || op == QLatin1String("-")) && (left.yearMonths || right.yearMonths)) {
        // A date plus or minus a year-to-month interval moves by months.
        if (right.yearMonths && !left.yearMonths)
            return {QStringLiteral("zx_add_ym(%1, %2)")
                        .arg(finished(left))
                        .arg(op == QLatin1String("-") ? -right.months : right.months),
                Type::Date};
        if (left.yearMonths && !right.yearMonths && op == QLatin1String("+"))
            return {QStringLiteral("zx_add_ym(%1, %2)").arg(finished(right)).arg(left.months), Type::Date};
        throw ServerError::oracle(932, QStringLiteral("inconsistent datatypes: expected DATE got INTERVAL"));
    }
    const QString a = finished(left);
    const QString b = finished(right);
    // Fractions are worked out in binary; the result is taken back to Oracle's decimal value.
    const bool fraction = left.realLiteral || right.realLiteral;
    if (op == QLatin1String("*")) {
        result.sql = a + QStringLiteral(" * ") + b;
        if (fraction)
            result.sql = QStringLiteral("zx_dec(%1)").arg(result.sql);
        result.type = left.type == Type::Number && right.type == Type::Number ? Type::Number : Type::Unknown;
        return result;
    }
    if (op == QLatin1String("/")) {
        // Oracle divides exactly (5/1440 is not 0) and refuses to divide by zero (SQLite gives null).
        result.sql = QStringLiteral("zx_div(%1, %2)").arg(a, b);
        result.type = Type::Number;
        return result;
    }
    const bool plus = op == QLatin1String("+");
    if ((left.type == Type::Number && right.type == Type::Number) || left.type == Type::Null
        || right.type == Type::Null) {
        result.sql = a + (plus ? QStringLiteral(" + ") : QStringLiteral(" - ")) + b;
        if (fraction)
            result.sql = QStringLiteral("zx_dec(%1)").arg(result.sql);
        result.type = left.type == Type::Null || right.type == Type::Null ? Type::Null : Type::Number;
        return result;
    }
    // Dates are texts: the sum or difference is worked out on the values, in days.
    result.sql = QStringLiteral("%1(%2, %3)").arg(plus ? QLatin1String("zx_add") : QLatin1String("zx_sub"), a, b);
    const auto mayBeTimestamp = [](const SqlOperand& o) { return o.type == Type::Unknown || o.timestamp; };
    if (!plus && (left.type == Type::Date || left.type == Type::Unknown)
        && (right.type == Type::Date || right.type == Type::Unknown) && (mayBeTimestamp(left) || mayBeTimestamp(right)))
        result.difference = QStringList {a, b};
    if (left.type == Type::Date && right.type == Type::Date)
        result.type = plus ? Type::Unknown : Type::Number;
    else if (left.type == Type::Date || (plus && right.type == Type::Date))
        result.type = Type::Date;
    return result;
}

/// Reduces "a op b op c ..." by Oracle's precedence: * and / first, then + - || from the left.
SqlOperand reduce(std::vector<SqlOperand> operands, QStringList ops)
{
    std::vector<SqlOperand> terms {operands[0]};
    QStringList termOps;
    for (qsizetype i = 0; i < ops.size(); ++i) {
        if (ops[i] == QLatin1String("*") || ops[i] == QLatin1String("/")) {
            terms.back() = combine(terms.back(), ops[i], operands[size_t(i + 1)]);
        } else {
            termOps.append(ops[i]);
            terms.push_back(operands[size_t(i + 1)]);
        }
    }
    SqlOperand result = terms[0];
    for (qsizetype i = 0; i < termOps.size(); ++i)
        result = combine(result, termOps[i], terms[size_t(i + 1)]);
    return result;
}

double intervalDays(const QString& unit, double value)
{
    if (unit == QLatin1String("DAY"))
        return value;
    if (unit == QLatin1String("HOUR"))
        return value / 24.0;
    if (unit == QLatin1String("MINUTE"))
        return value / 1440.0;
    if (unit == QLatin1String("SECOND"))
        return value / 86400.0;
    throw ServerError::oracle(
        900, QStringLiteral("invalid SQL statement (interval unit %1 is not supported)").arg(unit));
}

/// How a function's call is written for SQLite.
enum class Form {
    Plain, ///< the SQLite function with the arguments
    Identity, ///< the argument itself
    NullIf2, ///< NVL2 as CASE
    Nvl, ///< the type of the first known argument
    DateOrNumber, ///< TRUNC and ROUND: a date with a text unit
    ToDate, ///< literal arguments folded into a date literal
    Decimal, ///< a sum of fractions taken back to its decimal value (zx_dec)
    NullIf, ///< refuses NULL first and arguments of two type groups
    Lnnvl, ///< true when the condition is false or unknown
    RatioToReport, ///< the value over its window's sum
    Listagg, ///< WITHIN GROUP (ORDER BY ...) passed as sort keys
};

/// An Oracle function the translator knows. What is not listed is refused (ORA-00904).
struct FunctionSpec
{
    const char* oracle;
    qsizetype least, most;
    const char* sqlite;
    SqlValueType type; ///< Null: the type of the first argument
    Form form = Form::Plain;
    qsizetype takes = -1; ///< arguments passed on; -1 all
};

const FunctionSpec specs[] = {
    {"NVL", 2, 2, "ifnull", Type::Null, Form::Nvl},
    {"NVL2", 3, 3, "", Type::Unknown, Form::NullIf2},
    {"COALESCE", 2, 255, "coalesce", Type::Null},
    {"NULLIF", 2, 2, "nullif", Type::Null, Form::NullIf},
    {"DECODE", 3, 255, "zx_decode", Type::Unknown},
    {"GREATEST", 2, 255, "zx_greatest", Type::Null},
    {"LEAST", 2, 255, "zx_least", Type::Null},
    {"SYS_EXTRACT_UTC", 1, 1, "zx_sys_extract_utc", Type::Date},
    {"ROWIDTOCHAR", 1, 1, "", Type::Null, Form::Identity}, // row ids are texts already
    {"CHARTOROWID", 1, 1, "", Type::Null, Form::Identity},
    // Numbers
    {"TRUNC", 1, 2, "zx_trunc", Type::Null, Form::DateOrNumber},
    {"ROUND", 1, 2, "zx_round", Type::Null, Form::DateOrNumber},
    {"MOD", 2, 2, "zx_mod", Type::Number},
    {"CEIL", 1, 1, "zx_ceil", Type::Number},
    {"FLOOR", 1, 1, "zx_floor", Type::Number},
    {"ABS", 1, 1, "abs", Type::Number},
    {"SIGN", 1, 1, "sign", Type::Number},
    {"TO_NUMBER", 1, 2, "zx_to_number", Type::Number},
    {"POWER", 2, 2, "zx_power", Type::Number},
    {"SQRT", 1, 1, "zx_sqrt", Type::Number},
    {"LN", 1, 1, "zx_ln", Type::Number},
    {"EXP", 1, 1, "zx_exp", Type::Number},
    {"LOG", 2, 2, "zx_log", Type::Number},
    {"REMAINDER", 2, 2, "zx_remainder", Type::Number},
    // Texts
    {"TO_CHAR", 1, 2, "zx_to_char", Type::Text},
    {"CONCAT", 2, 2, "zx_concat", Type::Text},
    {"LENGTH", 1, 1, "zx_length", Type::Number},
    {"SUBSTR", 2, 3, "zx_substr", Type::Text},
    {"INSTR", 2, 4, "zx_instr", Type::Number},
    {"REPLACE", 2, 3, "zx_replace", Type::Text},
    {"UPPER", 1, 1, "zx_upper", Type::Text},
    {"LOWER", 1, 1, "zx_lower", Type::Text},
    {"INITCAP", 1, 1, "zx_initcap", Type::Text},
    {"LTRIM", 1, 2, "zx_ltrim", Type::Text},
    {"RTRIM", 1, 2, "zx_rtrim", Type::Text},
    {"LPAD", 2, 3, "zx_lpad", Type::Text},
    {"RPAD", 2, 3, "zx_rpad", Type::Text},
    {"ASCII", 1, 1, "zx_ascii", Type::Number},
    {"CHR", 1, 1, "zx_chr", Type::Text},
    {"TRANSLATE", 3, 3, "zx_translate", Type::Text},
    {"REGEXP_LIKE", 2, 3, "zx_regexp_like", Type::Number},
    {"REGEXP_SUBSTR", 2, 6, "zx_regexp_substr", Type::Text},
    {"REGEXP_INSTR", 2, 7, "zx_regexp_instr", Type::Number},
    {"REGEXP_REPLACE", 2, 6, "zx_regexp_replace", Type::Text},
    {"REGEXP_COUNT", 2, 4, "zx_regexp_count", Type::Number},
    // Dates
    {"TO_DATE", 1, 2, "zx_to_date", Type::Date, Form::ToDate},
    {"TO_TIMESTAMP", 1, 2, "zx_to_date", Type::Date, Form::ToDate},
    {"ADD_MONTHS", 2, 2, "zx_add_months", Type::Date},
    {"LAST_DAY", 1, 1, "zx_last_day", Type::Date},
    {"MONTHS_BETWEEN", 2, 2, "zx_months_between", Type::Number},
    {"NEXT_DAY", 2, 2, "zx_next_day", Type::Date},
    // Aggregates and row numbers
    {"COUNT", 1, 1, "count", Type::Number},
    {"SUM", 1, 1, "sum", Type::Number, Form::Decimal},
    {"AVG", 1, 1, "avg", Type::Number, Form::Decimal},
    {"MIN", 1, 1, "min", Type::Null},
    {"MAX", 1, 1, "max", Type::Null},
    {"LISTAGG", 1, 2, "zx_listagg", Type::Text, Form::Listagg},
    {"ROW_NUMBER", 0, 0, "row_number", Type::Number},
    {"LAG", 1, 3, "lag", Type::Null},
    {"LEAD", 1, 3, "lead", Type::Null},
    {"FIRST_VALUE", 1, 1, "first_value", Type::Null},
    {"LAST_VALUE", 1, 1, "last_value", Type::Null},
    {"NTILE", 1, 1, "ntile", Type::Number},
    {"RATIO_TO_REPORT", 1, 1, "", Type::Number, Form::RatioToReport},
    // Conditions
    {"LNNVL", 1, 1, "", Type::Number, Form::Lnnvl},
    {"RANK", 0, 0, "rank", Type::Number},
    {"DENSE_RANK", 0, 0, "dense_rank", Type::Number},
};

const FunctionSpec* functionSpec(const QString& name)
{
    static const QHash<QString, const FunctionSpec*> byName = [] {
        QHash<QString, const FunctionSpec*> map;
        for (const FunctionSpec& spec : specs)
            map.insert(QLatin1String(spec.oracle), &spec);
        return map;
    }();
    return byName.value(name);
}

class Expression
{
public:
    explicit Expression(SqlSpan span)
        : m_span(span)
    { }

    QString run(SqlOperand* single)
    {
        SqlText out;
        std::vector<SqlOperand> operands;
        QStringList ops;
        int pieces = 0;
        bool operandWritten = false;
        std::optional<Written> justWritten; // the operand written last, while nothing follows it
        std::optional<Written> comparedLeft; // the left operand of the comparison being written
        QString comparison;
        const auto flush = [&] {
            if (operands.empty())
                return;
            if (qsizetype(operands.size()) == ops.size())
                missingExpression();
            const SqlOperand result = reduce(std::move(operands), std::move(ops));
            m_lastType = result.type;
            operandWritten = true;
            if (single)
                *single = result;
            Written written {
                finished(result), out.size(), result.textLiteral, result.blankPadded, result.column, result.type};
            if (comparedLeft && comparedLeft->padded() && written.padded()) {
                // Blank-padded semantics: trailing blanks do not count.
                out.truncate(comparedLeft->at);
                out << comparedLeft->unpadded() << comparison;
                written.at = out.size(); // where a comparison after it would take it from
                out << written.unpadded();
            } else if (comparedLeft && (comparedLeft->type == Type::Number) != (written.type == Type::Number)
                && (comparedLeft->type == Type::Number ? written.mayBeText() : comparedLeft->mayBeText())) {
                // Text compared with a number is read as a number, as Oracle converts it.
                out.truncate(comparedLeft->at);
                out << comparedLeft->asNumber(written) << comparison;
                const QString right = written.asNumber(*comparedLeft);
                written.at = out.size();
                out << right;
            } else {
                out << written.sql;
            }
            comparedLeft.reset();
            justWritten = written;
            ++pieces;
            operands.clear();
            ops.clear();
        };
        qsizetype i = 0;
        while (i < m_span.size()) {
            const SqlNode& node = m_span[i];
            const bool expectingOperator = operands.size() > size_t(ops.size());
            if (isArithmetic(node) && expectingOperator) {
                ops.append(node.token.text);
                ++i;
                continue;
            }
            if ((node.isSymbol(QLatin1String("-")) || node.isSymbol(QLatin1String("+"))) && !expectingOperator) {
                // A sign: applies to the operand after it.
                SqlOperand signedOperand = primary(i + 1, i);
                if (node.token.text == QLatin1String("-")) {
                    // Only a digit may follow the sign bare: "-" before "-1" would open a comment.
                    const QString inner = finished(signedOperand);
                    const bool bare
                        = !inner.isEmpty() && (inner.front().isDigit() || inner.front() == QLatin1Char('('));
                    signedOperand.sql = bare ? QLatin1Char('-') + inner : QStringLiteral("-(%1)").arg(inner);
                }
                signedOperand.concatenation.clear();
                signedOperand.textLiteral = false;
                operands.push_back(signedOperand);
                m_dateContext = m_inList = false;
                continue;
            }
            if (startsOperand(node)) {
                if (expectingOperator)
                    flush(); // "expression alias"
                operands.push_back(primary(i, i));
                m_dateContext = m_inList = false;
                continue;
            }
            flush();
            if (justWritten && isComparison(node)) {
                if (const SqlNode* quantifier = at(i + 1); quantifier
                    && (quantifier->isWord(QLatin1String("ANY")) || quantifier->isWord(QLatin1String("SOME"))
                        || quantifier->isWord(QLatin1String("ALL")))) {
                    const SqlNode* group = at(i + 2);
                    if (!group || group->kind != SqlNode::Parens || group->children.empty())
                        missingExpression();
                    out.truncate(justWritten->at);
                    out << quantified(
                        justWritten->sql, node.token.text, quantifier->isWord(QLatin1String("ALL")), *group);
                    justWritten.reset();
                    m_lastType = Type::Number;
                    i += 3;
                    continue;
                }
                comparedLeft = justWritten;
                comparison = node.token.text;
            } else {
                // Anything but an operand after the comparison: it is no longer rewritten as a pair.
                comparedLeft.reset();
            }
            justWritten.reset();
            noteComparison(node);
            checkOperator(i);
            if (node.isKind(SqlToken::OuterJoin))
                throw ServerError::oracle(
                    1719, QStringLiteral("outer join operator (+) not allowed in operand of OR or IN"));
            out << node.token.text;
            ++pieces;
            ++i;
        }
        flush();
        if (single && (pieces != 1 || !operandWritten))
            *single = SqlOperand {out.text()};
        return out.text();
    }

private:
    /// An operand as written into the output, at `at`.
    struct Written
    {
        QString sql;
        qsizetype at = 0;
        bool textLiteral = false;
        bool blankPadded = false;
        bool column = false;
        Type type = Type::Unknown;

        bool padded() const { return textLiteral || blankPadded; }
        bool mayBeText() const { return textLiteral || column; }
        /// One side of a comparison of text with a number. A text literal becomes the number Oracle reads
        /// in it (ORA-01722 when there is none); a number compared with a column takes numeric affinity, so
        /// that SQLite compares the column's texts as numbers too (an index on a number column still
        /// serves).
        QString asNumber(const Written& other) const
        {
            if (type == Type::Number)
                return other.column ? QStringLiteral("CAST(%1 AS NUMERIC)").arg(sql) : sql;
            if (!textLiteral)
                return sql;
            bool ok = false;
            const double value = literalValue(sql).trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(value))
                throw ServerError::oracle(1722, QStringLiteral("invalid number"));
            return QString::number(value, 'g', 17);
        }
        QString unpadded() const
        {
            if (!textLiteral)
                return QStringLiteral("rtrim(%1, ' ')").arg(sql);
            QString value = literalValue(sql);
            while (value.endsWith(QLatin1Char(' ')))
                value.chop(1);
            return stringLiteral(value);
        }
    };

    static bool isComparison(const SqlNode& node)
    {
        static const QSet<QString> comparisons = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
            QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
        return node.isKind(SqlToken::Symbol) && comparisons.contains(node.token.text);
    }

    /// left op ANY | SOME | ALL (subquery or list): true, false or unknown as Oracle's rules give.
    static QString quantified(const QString& left, const QString& op, bool all, const SqlNode& group)
    {
        const bool subquery = QueryChecks::isSubquery(group);
        QString values;
        QStringList items;
        if (subquery) {
            values = QueryTranslator::query(SqlSpan(group.children));
        } else {
            for (const SqlSpan& item : ExpressionTranslator::splitCommas(SqlSpan(group.children)))
                items.append(finished(ExpressionTranslator::operand(item)));
            values = items.join(QLatin1String(", "));
        }
        if ((!all && op == QLatin1String("=")) || (all && op == QLatin1String("<>")))
            return QStringLiteral("%1 %2 (%3)").arg(left, all ? QLatin1String("NOT IN") : QLatin1String("IN"), values);
        if (!subquery)
            values = QStringLiteral("VALUES (") + items.join(QLatin1String("), (")) + QLatin1Char(')');
        const QString test = QStringLiteral("%1 %2 zx_v").arg(left, op);
        if (all)
            return QStringLiteral("(WITH zx_q(zx_v) AS (%1) SELECT CASE WHEN min(%2) = 0 THEN 0 WHEN count(*) = "
                                  "count(CASE WHEN %2 THEN 1 END) THEN 1 END FROM zx_q)")
                .arg(values, test);
        return QStringLiteral("(WITH zx_q(zx_v) AS (%1) SELECT CASE WHEN max(%2) = 1 THEN 1 WHEN count(*) = "
                              "count(CASE WHEN NOT (%2) THEN 1 END) THEN 0 END FROM zx_q)")
            .arg(values, test);
    }

    static bool mayBeDate(Type type) { return type == Type::Unknown || type == Type::Date; }

    /// Whether a text literal that follows is compared with a value that may be a date: Oracle reads it
    /// as a date by the session's date format then.
    void noteComparison(const SqlNode& node)
    {
        static const QSet<QString> comparisons = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
            QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
        m_inList = node.isWord(QLatin1String("IN")) && mayBeDate(m_lastType);
        if (node.isWord(QLatin1String("BETWEEN"))) {
            m_betweenType = m_lastType;
            m_betweenPending = true;
            m_dateContext = mayBeDate(m_lastType);
        } else if (node.isWord(QLatin1String("AND")) && m_betweenPending) {
            m_betweenPending = false;
            m_dateContext = mayBeDate(m_betweenType);
        } else {
            m_dateContext
                = node.isKind(SqlToken::Symbol) && comparisons.contains(node.token.text) && mayBeDate(m_lastType);
        }
    }

    /// Refuses what SQLite would read as an operator of its own: "x IS y" (SQLite compares), "x IN t"
    /// (SQLite reads a table).
    void checkOperator(qsizetype i) const
    {
        const SqlNode& node = m_span[i];
        if (node.isWord(QLatin1String("IS"))) {
            const SqlNode* next = at(i + 1);
            if (next && next->isWord(QLatin1String("NOT")))
                next = at(i + 2);
            if (!next || !next->isWord(QLatin1String("NULL")))
                throw ServerError::oracle(908, QStringLiteral("missing NULL keyword"));
        } else if (node.isWord(QLatin1String("IN"))) {
            const SqlNode* next = at(i + 1);
            if (!next || next->kind != SqlNode::Parens)
                throw ServerError::oracle(936, QStringLiteral("missing expression"));
        }
    }

    /// A compared text literal that may name a date: zx_date_lit decides by the session's format.
    bool comparedAsDate(qsizetype i, const QString& literal) const
    {
        if (!m_dateContext)
            return false;
        const SqlNode* following = at(i + 1);
        return !(following && isArithmetic(*following)) && mayNameDate(literal);
    }

    /// A text literal on the left of a comparison with a column ('01-JAN-20' = hire_date).
    bool comparedWithColumn(qsizetype i, const QString& literal) const
    {
        static const QSet<QString> comparisons = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
            QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
        const SqlNode* op = at(i + 1);
        const SqlNode* column = at(i + 2);
        if (!op || !column || !op->isKind(SqlToken::Symbol) || !comparisons.contains(op->token.text))
            return false;
        const bool name = (column->isKind(SqlToken::Word) && !isKeyword(column->token.upper))
            || column->isKind(SqlToken::QuotedName);
        const SqlNode* after = at(i + 3);
        return name && !(after && (after->kind == SqlNode::Parens || isArithmetic(*after))) && mayNameDate(literal);
    }

    static bool mayNameDate(const QString& literal)
    {
        if (literal.size() > 64)
            return false;
        // A date has digits and something else: a text of digits only is left alone (a row id, a number).
        const QStringView value = QStringView(literal).mid(1, literal.size() - 2);
        return std::any_of(value.begin(), value.end(), [](QChar c) { return c.isDigit(); })
            && !std::all_of(value.begin(), value.end(), [](QChar c) { return c.isDigit(); });
    }

    bool startsOperand(const SqlNode& node) const
    {
        if (node.kind != SqlNode::Leaf)
            return true;
        switch (node.token.kind) {
        case SqlToken::Word:
            return !isKeyword(node.token.upper);
        case SqlToken::QuotedName:
        case SqlToken::String:
        case SqlToken::Number:
        case SqlToken::Bind:
            return true;
        default:
            return false;
        }
    }

    const SqlNode* at(qsizetype i) const { return i < m_span.size() ? &m_span[i] : nullptr; }

    /// Whether the word at i takes a set of rows: IN, EXISTS, ANY, SOME, ALL.
    bool quantifiedAt(qsizetype i) const
    {
        if (i < 0)
            return false;
        const SqlNode& node = m_span[i];
        return node.isWord(QLatin1String("IN")) || node.isWord(QLatin1String("EXISTS"))
            || node.isWord(QLatin1String("ANY")) || node.isWord(QLatin1String("SOME"))
            || node.isWord(QLatin1String("ALL"));
    }

    /// Reads one operand from position i; next is set past it.
    SqlOperand primary(qsizetype i, qsizetype& next)
    {
        const SqlNode* node = at(i);
        if (!node || !startsOperand(*node))
            missingExpression();
        next = i + 1;
        if (node->kind == SqlNode::Parens && m_inList)
            return inList(*node);
        if (node->kind == SqlNode::Parens && i > 0 && m_span[i - 1].isWord(QLatin1String("OVER")))
            return window(*node);
        if (node->kind == SqlNode::Parens && QueryChecks::isSubquery(*node) && !quantifiedAt(i - 1)
            && !QueryChecks::givesOneRow(SqlSpan(node->children))) {
            // A scalar subquery: more than one row is ORA-01427, as Oracle refuses it.
            return {QStringLiteral("(WITH zx_one(zx_v) AS (%1) SELECT coalesce(zx_one_row(count(*)), max(zx_v)) "
                                   "FROM (SELECT zx_v FROM zx_one LIMIT 2))")
                        .arg(QueryTranslator::query(SqlSpan(node->children)))};
        }
        if (node->kind == SqlNode::Parens)
            return parenthesised(*node);
        if (node->kind == SqlNode::Case)
            return {QStringLiteral("CASE ") + ExpressionTranslator::translate(SqlSpan(node->children))
                + QStringLiteral(" END")};
        const SqlToken& token = node->token;
        switch (token.kind) {
        case SqlToken::String:
            if (token.text.size() == 2)
                return {QStringLiteral("NULL"), Type::Null}; // Oracle keeps no empty texts
            if (comparedAsDate(i, token.text) || comparedWithColumn(i, token.text))
                return {QStringLiteral("zx_date_lit(%1)").arg(token.text)};
            return {token.text, Type::Text, false, true};
        case SqlToken::Number: {
            const bool real = token.text.contains(QLatin1Char('.')) || token.text.contains(QLatin1Char('e'))
                || token.text.contains(QLatin1Char('E'));
            return {token.text, Type::Number, real};
        }
        case SqlToken::Bind:
            return {token.text};
        default:
            break;
        }
        if (token.kind == SqlToken::Word) {
            if (auto special = bareWord(i, next))
                return *special;
        }
        return name(i, next);
    }

    SqlOperand parenthesised(const SqlNode& group)
    {
        if (group.children.empty())
            missingExpression(); // "()", "IN ()"
        if ((group.children.front().isWord(QLatin1String("SELECT"))
                || group.children.front().isWord(QLatin1String("WITH"))))
            return {QLatin1Char('(') + QueryTranslator::query(SqlSpan(group.children)) + QLatin1Char(')')};
        SqlOperand inner = ExpressionTranslator::operand(SqlSpan(group.children));
        inner.sql = QLatin1Char('(') + finished(inner) + QLatin1Char(')');
        inner.concatenation.clear();
        inner.textLiteral = false;
        return inner;
    }

    /// OVER ([PARTITION BY ...] [ORDER BY ... [ROWS | RANGE ...]]): the ORDER BY places nulls as Oracle's.
    SqlOperand window(const SqlNode& group)
    {
        const SqlSpan all(group.children);
        const auto at = [&](const char* word) {
            for (const SqlNode* node = all.begin(); node != all.end(); ++node) {
                if (node->isWord(QLatin1String(word)))
                    return node;
            }
            return all.end();
        };
        const SqlNode* order = at("ORDER");
        if (all.empty())
            return {QStringLiteral("()")}; // OVER (): the whole result
        if (order == all.end() || order + 1 == all.end() || !(order + 1)->isWord(QLatin1String("BY")))
            return parenthesised(group);
        const SqlNode* frame = std::min(at("ROWS"), at("RANGE"));
        if (frame < order + 2)
            frame = all.end();
        SqlText out;
        out << ExpressionTranslator::translate(SqlSpan(all.begin(), order)) << QStringLiteral("ORDER BY")
            << QueryTranslator::orderBy(SqlSpan(order + 2, frame))
            << ExpressionTranslator::translate(SqlSpan(frame, all.end()));
        return {QLatin1Char('(') + out.text() + QLatin1Char(')')};
    }

    /// The list after IN, its text literals compared as the dates they may name.
    SqlOperand inList(const SqlNode& group)
    {
        const bool subquery = !group.children.empty()
            && (group.children.front().isWord(QLatin1String("SELECT"))
                || group.children.front().isWord(QLatin1String("WITH")));
        if (subquery || group.children.empty())
            return parenthesised(group);
        QStringList items;
        for (const SqlSpan& item : ExpressionTranslator::splitCommas(SqlSpan(group.children))) {
            const bool literal = item.size() == 1 && item[0].isKind(SqlToken::String) && item[0].token.text.size() > 2;
            items.append(literal && mayNameDate(item[0].token.text)
                    ? QStringLiteral("zx_date_lit(%1)").arg(item[0].token.text)
                    : finished(ExpressionTranslator::operand(item)));
        }
        return {QLatin1Char('(') + items.join(QLatin1String(", ")) + QLatin1Char(')')};
    }

    std::optional<SqlOperand> bareWord(qsizetype i, qsizetype& next)
    {
        const QString& word = m_span[i].token.upper;
        const SqlNode* following = at(i + 1);
        if (following && (following->kind == SqlNode::Parens || following->isSymbol(QLatin1String("."))))
            return std::nullopt;
        if (word == QLatin1String("SYSDATE") || word == QLatin1String("CURRENT_DATE"))
            return SqlOperand {QStringLiteral("zx_sysdate()"), Type::Date};
        if (word == QLatin1String("SYSTIMESTAMP") || word == QLatin1String("CURRENT_TIMESTAMP")
            || word == QLatin1String("LOCALTIMESTAMP"))
            return timestamp({QStringLiteral("zx_systimestamp()"), Type::Date});
        if (word == QLatin1String("USER"))
            return SqlOperand {QStringLiteral("zx_user()"), Type::Text};
        if (word == QLatin1String("NULL"))
            return SqlOperand {QStringLiteral("NULL"), Type::Null};
        if (word == QLatin1String("ROWNUM"))
            return SqlOperand {QStringLiteral("row_number() OVER ()"), Type::Number};
        if (following && following->isKind(SqlToken::String)) {
            const QString value = literalValue(following->token.text);
            if (word == QLatin1String("DATE")) {
                next = i + 2;
                return SqlOperand {
                    stringLiteral(OracleDateFormat::parse(value, QStringLiteral("YYYY-MM-DD")).canonical()),
                    Type::Date};
            }
            if (word == QLatin1String("TIMESTAMP")) {
                next = i + 2;
                const QString mask = value.contains(QLatin1Char('.')) ? QStringLiteral("YYYY-MM-DD HH24:MI:SS.FF")
                                                                      : QStringLiteral("YYYY-MM-DD HH24:MI:SS");
                return timestamp({stringLiteral(OracleDateFormat::parse(value, mask).canonical()), Type::Date});
            }
            if (word == QLatin1String("INTERVAL"))
                return interval(i, next);
        }
        return std::nullopt;
    }

    static SqlOperand timestamp(SqlOperand operand)
    {
        operand.timestamp = true;
        return operand;
    }

    /// INTERVAL 'y-m' YEAR[(precision)] TO MONTH, INTERVAL 'n' YEAR | MONTH: a number of months, added
    /// to dates month by month.
    SqlOperand yearMonthInterval(qsizetype i, qsizetype& next)
    {
        const QString value = literalValue(m_span[i + 1].token.text).trimmed();
        const SqlNode* unit = at(i + 2);
        next = i + 3;
        const auto skipPrecision = [&] {
            if (const SqlNode* precision = at(next); precision && precision->kind == SqlNode::Parens)
                ++next;
        };
        skipPrecision();
        const bool toMonth = unit->isWord(QLatin1String("YEAR")) && at(next) && at(next)->isWord(QLatin1String("TO"))
            && at(next + 1) && at(next + 1)->isWord(QLatin1String("MONTH"));
        static const QRegularExpression yearsAndMonths(QStringLiteral("^([+-]?)(\\d{1,9})-(\\d{1,2})$"));
        static const QRegularExpression count(QStringLiteral("^([+-]?)(\\d{1,9})$"));
        const QRegularExpressionMatch match = (toMonth ? yearsAndMonths : count).match(value);
        if (!match.hasMatch() || (toMonth && match.captured(3).toInt() > 11))
            throw ServerError::oracle(1867, QStringLiteral("the interval is invalid"));
        if (toMonth)
            next += 2;
        qint64 months = match.captured(2).toLongLong() * (unit->isWord(QLatin1String("YEAR")) ? 12 : 1);
        if (toMonth)
            months += match.captured(3).toLongLong();
        if (match.captured(1) == QLatin1String("-"))
            months = -months;
        SqlOperand result {stringLiteral(QStringLiteral("%1%2-%3")
                                             .arg(months < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                             .arg(std::abs(months) / 12, 2, 10, QLatin1Char('0'))
                                             .arg(std::abs(months) % 12, 2, 10, QLatin1Char('0')))};
        result.yearMonths = true;
        result.months = months;
        return result;
    }

    /// INTERVAL 'n' UNIT[(precision)]: a number of days.
    SqlOperand interval(qsizetype i, qsizetype& next)
    {
        if (const SqlNode* unit = at(i + 2);
            unit && (unit->isWord(QLatin1String("YEAR")) || unit->isWord(QLatin1String("MONTH"))))
            return yearMonthInterval(i, next);
        bool ok = false;
        const double value = literalValue(m_span[i + 1].token.text).trimmed().toDouble(&ok);
        const SqlNode* unit = at(i + 2);
        if (!ok || !std::isfinite(value) || !unit || !unit->isKind(SqlToken::Word))
            throw ServerError::oracle(1867, QStringLiteral("the interval is invalid"));
        next = i + 3;
        if (const SqlNode* precision = at(next); precision && precision->kind == SqlNode::Parens)
            ++next;
        const QString days = QString::number(intervalDays(unit->token.upper, value), 'g', 17);
        return {days.startsWith(QLatin1Char('-')) ? QStringLiteral("(%1)").arg(days) : days, Type::Number, true};
    }

    /// A name, a qualified name (t.col, owner.object.col, t.*) or a function call.
    SqlOperand name(qsizetype i, qsizetype& next)
    {
        std::vector<const SqlToken*> parts {&m_span[i].token};
        next = i + 1;
        while (const SqlNode* dot = at(next)) {
            const SqlNode* part = at(next + 1);
            if (!dot->isSymbol(QLatin1String(".")) || !part)
                break;
            if (!part->isKind(SqlToken::Word) && !part->isKind(SqlToken::QuotedName)
                && !part->isSymbol(QLatin1String("*")))
                break;
            parts.push_back(&part->token);
            next += 2;
        }
        if (const SqlNode* call = at(next);
            call && call->kind == SqlNode::Parens && parts.back()->kind == SqlToken::Word) {
            ++next;
            if (parts.size() > 1 && SqlNames::stored(*parts.front()) != SqlNames::ownSchema)
                throw ServerError::oracle(904,
                    QStringLiteral("\"%1\".\"%2\": invalid identifier")
                        .arg(SqlNames::stored(*parts.front()), SqlNames::stored(*parts.back())));
            return function(*parts.back(), *call, next);
        }
        QStringList names;
        if (parts.size() == 3) {
            names.append(SqlNames::quoted(SqlNames::table(SqlNames::stored(*parts[0]), SqlNames::stored(*parts[1]))));
            parts.erase(parts.begin(), parts.begin() + 2);
        }
        for (const SqlToken* part : parts)
            names.append(part->kind == SqlToken::Symbol ? part->text : SqlNames::identifier(*part));
        SqlOperand column {names.join(QLatin1Char('.'))};
        column.column = true;
        return column;
    }

    /// A call; next is past it (and past the window or WITHIN GROUP it takes).
    SqlOperand function(const SqlToken& nameToken, const SqlNode& call, qsizetype& next)
    {
        const QString& name = nameToken.upper;
        const SqlNode* following = at(next);
        // An analytic function's result cannot be wrapped.
        const bool windowed = following && following->isWord(QLatin1String("OVER"));
        if (name == QLatin1String("TRIM"))
            return trim(call);
        if (name == QLatin1String("CAST"))
            return cast(call);
        if (name == QLatin1String("EXTRACT"))
            return extract(call);
        const FunctionSpec* spec = functionSpec(name);
        if (!spec)
            throw ServerError::oracle(904, QStringLiteral("\"%1\": invalid identifier").arg(name));
        std::vector<SqlOperand> args;
        QStringList sql;
        if (!call.children.empty()) {
            for (const SqlSpan& arg : ExpressionTranslator::splitCommas(SqlSpan(call.children))) {
                args.push_back(ExpressionTranslator::operand(arg));
                sql.append(finished(args.back()));
            }
        }
        if (args.size() == 3 && (spec->form == Form::ToDate || name == QLatin1String("TO_CHAR"))) {
            // The NLS parameter: the session's own language (English) is the one there is.
            static const QRegularExpression english(
                QStringLiteral("^\\s*NLS_DATE_LANGUAGE\\s*=\\s*'?(AMERICAN|ENGLISH)'?\\s*$"),
                QRegularExpression::CaseInsensitiveOption);
            if (args[2].textLiteral && english.match(literalValue(args[2].sql)).hasMatch()) {
                args.pop_back();
                sql.pop_back();
            }
        }
        const auto count = qsizetype(args.size());
        if (count < spec->least || count > spec->most)
            wrongArguments(name);
        const auto firstType = [&] { return args.empty() ? Type::Unknown : args[0].type; };
        Type type = spec->type == Type::Null ? firstType() : spec->type;
        switch (spec->form) {
        case Form::Identity:
            return args[0];
        case Form::NullIf2:
            return {QStringLiteral("CASE WHEN %1 IS NOT NULL THEN %2 ELSE %3 END").arg(sql[0], sql[1], sql[2])};
        case Form::Nvl:
            type = args[0].type != Type::Unknown ? args[0].type : args[1].type;
            if (args[1].textLiteral && !isNumberText(literalValue(args[1].sql))) {
                // The second is converted to the first's type: a number refuses a text that is none.
                if (args[0].type == Type::Number)
                    throw ServerError::oracle(1722, QStringLiteral("invalid number"));
                if (args[0].type == Type::Unknown && args[0].column) {
                    // Only a number is below every text: zx_nvl refuses it. A column's text, blob or null
                    // comes back without a call per row; a number column is refused by its declared type,
                    // also when it holds only nulls.
                    TypeProbes::addPendingColumn(sql[0]);
                    return {QStringLiteral("CASE WHEN %1 < '' THEN zx_nvl(%1, %2) ELSE ifnull(%1, %2) END")
                                .arg(sql[0], sql[1]),
                        Type::Unknown};
                }
                if (args[0].type == Type::Unknown)
                    return {QStringLiteral("zx_nvl(%1, %2)").arg(sql[0], sql[1]), Type::Unknown};
            }
            break;
        case Form::DateOrNumber:
            // TRUNC(x, 'unit') and ROUND(x, 'unit') work on dates.
            type = count == 2 && args[1].type == Type::Text ? Type::Date : args[0].type;
            break;
        case Form::ToDate: {
            const bool toTimestamp = name == QLatin1String("TO_TIMESTAMP");
            if (count >= 2 && args[0].textLiteral && args[1].textLiteral) {
                // Literal bounds become literal texts, which an index can use.
                const WallClock moment = OracleDateFormat::parse(literalValue(args[0].sql), literalValue(args[1].sql));
                SqlOperand literal {stringLiteral(moment.canonical()), Type::Date};
                literal.timestamp = toTimestamp;
                return literal;
            }
            if (toTimestamp) {
                SqlOperand converted {QStringLiteral("zx_to_date(%1)").arg(sql.join(QLatin1String(", "))), Type::Date};
                converted.timestamp = true;
                return converted;
            }
            break;
        }
        case Form::NullIf:
            if (args[0].type == Type::Null
                || (args[1].type != Type::Null && args[0].type != Type::Unknown && args[1].type != Type::Unknown
                    && args[0].type != args[1].type))
                throw ServerError::oracle(932, QStringLiteral("inconsistent datatypes: expected - got CHAR"));
            break;
        case Form::Lnnvl:
            return {QStringLiteral("(CASE WHEN %1 THEN 0 ELSE 1 END)").arg(sql[0]), Type::Number};
        case Form::RatioToReport: {
            const SqlNode* window = at(next + 1);
            if (!windowed || !window || window->kind != SqlNode::Parens)
                throw ServerError::oracle(30484, QStringLiteral("missing OVER clause for this function"));
            next += 2;
            return {QStringLiteral("zx_div(%1, sum(%1) OVER %2)").arg(sql[0], this->window(*window).sql), Type::Number};
        }
        case Form::Listagg:
            return {QStringLiteral("zx_listagg(%1, %2%3)")
                        .arg(sql[0], count > 1 ? sql[1] : QStringLiteral("NULL"), withinGroup(next)),
                Type::Text};
        case Form::Plain:
        case Form::Decimal:
            break;
        }
        const QStringList used = spec->takes < 0 ? sql : sql.mid(0, spec->takes);
        const QString written
            = QLatin1String(spec->sqlite) + QLatin1Char('(') + used.join(QLatin1String(", ")) + QLatin1Char(')');
        return {spec->form == Form::Decimal && !windowed ? QStringLiteral("zx_dec(%1)").arg(written) : written, type};
    }

    /// WITHIN GROUP (ORDER BY ...) after LISTAGG as the sort keys of zx_listagg: each key and its
    /// order (1 descending, 2 nulls first). Nothing when it is not there.
    QString withinGroup(qsizetype& next)
    {
        const SqlNode* within = at(next);
        if (!within || !within->isWord(QLatin1String("WITHIN")))
            return {};
        const SqlNode* group = at(next + 2);
        if (!at(next + 1) || !at(next + 1)->isWord(QLatin1String("GROUP")) || !group || group->kind != SqlNode::Parens
            || group->children.size() < 3 || !group->children[0].isWord(QLatin1String("ORDER"))
            || !group->children[1].isWord(QLatin1String("BY")))
            throw ServerError::oracle(30491, QStringLiteral("missing ORDER BY clause"));
        next += 3;
        QString keys;
        for (SqlSpan item : ExpressionTranslator::splitCommas(
                 SqlSpan(&group->children[2], group->children.data() + group->children.size()))) {
            bool descending = false;
            std::optional<bool> nullsFirst;
            for (;;) {
                const SqlNode& last = item[item.size() - 1];
                const SqlNode* before = item.size() > 1 ? &item[item.size() - 2] : nullptr;
                if (last.isWord(QLatin1String("ASC")) || last.isWord(QLatin1String("DESC"))) {
                    descending = last.isWord(QLatin1String("DESC"));
                    item = SqlSpan(item.first, item.last - 1);
                } else if (before && before->isWord(QLatin1String("NULLS"))) {
                    nullsFirst = last.isWord(QLatin1String("FIRST"));
                    item = SqlSpan(item.first, item.last - 2);
                } else {
                    break;
                }
                if (item.empty())
                    missingExpression();
            }
            const int order = (descending ? 1 : 0) + (nullsFirst.value_or(descending) ? 2 : 0);
            keys += QStringLiteral(", %1, %2").arg(finished(ExpressionTranslator::operand(item))).arg(order);
        }
        return keys;
    }

    /// EXTRACT(field FROM date): YEAR, MONTH and DAY of any date, HOUR, MINUTE and SECOND of a timestamp.
    SqlOperand extract(const SqlNode& call)
    {
        const SqlSpan all(call.children);
        static const QSet<QString> fields = {QStringLiteral("YEAR"), QStringLiteral("MONTH"), QStringLiteral("DAY"),
            QStringLiteral("HOUR"), QStringLiteral("MINUTE"), QStringLiteral("SECOND")};
        if (all.size() < 3 || !all[0].isKind(SqlToken::Word) || !all[1].isWord(QLatin1String("FROM")))
            throw ServerError::oracle(905, QStringLiteral("missing keyword"));
        const QString& field = all[0].token.upper;
        if (!fields.contains(field))
            throw ServerError::oracle(30076, QStringLiteral("invalid extract field for extract source"));
        const SqlOperand source = ExpressionTranslator::operand(SqlSpan(all.first + 2, all.last));
        const bool timeField
            = field == QLatin1String("HOUR") || field == QLatin1String("MINUTE") || field == QLatin1String("SECOND");
        if (!source.difference.isEmpty()) {
            // The difference of two timestamps is an interval of days to seconds: DAY, HOUR, MINUTE, SECOND.
            if (!timeField && field != QLatin1String("DAY"))
                throw ServerError::oracle(30076, QStringLiteral("invalid extract field for extract source"));
            return {
                QStringLiteral("zx_extract_ds('%1', %2, %3)").arg(field, source.difference[0], source.difference[1]),
                Type::Number};
        }
        if ((timeField && source.type == Type::Date && !source.timestamp) || source.type == Type::Number)
            throw ServerError::oracle(30076, QStringLiteral("invalid extract field for extract source"));
        return {QStringLiteral("zx_extract('%1', %2)").arg(field, finished(source)), Type::Number};
    }

    /// TRIM([LEADING | TRAILING | BOTH] [char] FROM text) and TRIM(text).
    SqlOperand trim(const SqlNode& call)
    {
        const SqlSpan all(call.children);
        const SqlNode* from
            = std::find_if(all.begin(), all.end(), [](const SqlNode& n) { return n.isWord(QLatin1String("FROM")); });
        if (from == all.end()) {
            if (all.empty() || ExpressionTranslator::splitCommas(all).size() != 1)
                wrongArguments(QStringLiteral("TRIM"));
            return {
                QStringLiteral("zx_trim('B', ' ', %1)").arg(finished(ExpressionTranslator::operand(all))), Type::Text};
        }
        const SqlNode* first = all.begin();
        QString mode = QStringLiteral("B");
        if (first != from
            && (first->isWord(QLatin1String("LEADING")) || first->isWord(QLatin1String("TRAILING"))
                || first->isWord(QLatin1String("BOTH")))) {
            mode = first->token.upper.left(1);
            ++first;
        }
        const QString character
            = first == from ? QStringLiteral("' '") : finished(ExpressionTranslator::operand(SqlSpan(first, from)));
        if (from + 1 == all.end())
            missingExpression();
        const QString source = finished(ExpressionTranslator::operand(SqlSpan(from + 1, all.end())));
        return {QStringLiteral("zx_trim('%1', %2, %3)").arg(mode, character, source), Type::Text};
    }

    /// CAST(x AS type) for the number, text and date types.
    SqlOperand cast(const SqlNode& call)
    {
        const SqlSpan all(call.children);
        const SqlNode* as
            = std::find_if(all.begin(), all.end(), [](const SqlNode& n) { return n.isWord(QLatin1String("AS")); });
        if (as == all.begin() || as == all.end() || as + 1 == all.end() || !(as + 1)->isKind(SqlToken::Word))
            throw ServerError::oracle(905, QStringLiteral("missing keyword"));
        const QString value = finished(ExpressionTranslator::operand(SqlSpan(all.begin(), as)));
        const QString& type = (as + 1)->token.upper;
        const SqlNode* size = as + 2 != all.end() ? as + 2 : nullptr;
        if ((size && size->kind != SqlNode::Parens) || (size && size + 1 != all.end()))
            throw ServerError::oracle(907, QStringLiteral("missing right parenthesis"));
        static const QSet<QString> texts = {QStringLiteral("VARCHAR2"), QStringLiteral("VARCHAR"),
            QStringLiteral("CHAR"), QStringLiteral("NVARCHAR2"), QStringLiteral("NCHAR"), QStringLiteral("CLOB")};
        if (type == QLatin1String("CHAR") || type == QLatin1String("NCHAR")) {
            // CHAR(n) is blank-padded to n characters; CHAR alone is CHAR(1).
            QString length = QStringLiteral("1");
            if (size) {
                if (size->children.size() != 1 || !size->children[0].isKind(SqlToken::Number))
                    throw ServerError::oracle(910, QStringLiteral("specified length too long for its datatype"));
                length = size->children[0].token.text;
            }
            SqlOperand padded {QStringLiteral("zx_char(%1, %2)").arg(value, length), Type::Text};
            padded.blankPadded = true;
            return padded;
        }
        if (texts.contains(type))
            return {QStringLiteral("zx_text(%1)").arg(value), Type::Text};
        if (type == QLatin1String("INTEGER") || type == QLatin1String("INT") || type == QLatin1String("SMALLINT"))
            return {QStringLiteral("zx_round(%1)").arg(value), Type::Number};
        if (type == QLatin1String("NUMBER") || type == QLatin1String("DECIMAL") || type == QLatin1String("NUMERIC")) {
            // NUMBER(p, s) keeps s decimals.
            if (size) {
                const std::vector<SqlSpan> parts = ExpressionTranslator::splitCommas(SqlSpan(size->children));
                if (parts.size() == 2 && parts[1].size() == 1 && parts[1][0].isKind(SqlToken::Number))
                    return {QStringLiteral("zx_round(%1, %2)").arg(value, parts[1][0].token.text), Type::Number};
                return {QStringLiteral("zx_round(%1)").arg(value), Type::Number};
            }
            return {QStringLiteral("zx_to_number(%1)").arg(value), Type::Number};
        }
        if (type == QLatin1String("DATE") || type == QLatin1String("TIMESTAMP")) {
            SqlOperand converted {QStringLiteral("zx_to_date(%1)").arg(value), Type::Date};
            converted.timestamp = type == QLatin1String("TIMESTAMP");
            return converted;
        }
        if (type == QLatin1String("RAW"))
            return {QStringLiteral("CAST(%1 AS BLOB)").arg(value), Type::Unknown};
        throw ServerError::oracle(902, QStringLiteral("invalid datatype"));
    }

    SqlSpan m_span;
    Type m_lastType = Type::Unknown; ///< of the last operand written
    bool m_dateContext = false; ///< the next operand is compared with a value that may be a date
    bool m_inList = false; ///< the next operand is the list of an IN that may hold dates
    bool m_betweenPending = false;
    Type m_betweenType = Type::Unknown;
};

} // namespace

QStringList ExpressionTranslator::sqliteFunctions()
{
    QStringList names;
    for (const FunctionSpec& spec : specs) {
        const QLatin1String name(spec.sqlite);
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

std::vector<SqlSpan> ExpressionTranslator::splitCommas(SqlSpan span)
{
    std::vector<SqlSpan> parts;
    const SqlNode* from = span.first;
    for (const SqlNode* node = span.first; node != span.last; ++node) {
        if (node->isSymbol(QLatin1String(","))) {
            parts.emplace_back(from, node);
            from = node + 1;
        }
    }
    parts.emplace_back(from, span.last);
    for (const SqlSpan& part : parts) {
        if (part.empty())
            missingExpression();
    }
    return parts;
}

QString ExpressionTranslator::translate(SqlSpan span)
{
    return Expression(span).run(nullptr);
}

SqlOperand ExpressionTranslator::operand(SqlSpan span)
{
    SqlOperand single;
    Expression(span).run(&single);
    return single;
}

} // namespace zx::embedded
