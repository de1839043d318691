#include "ExpressionTranslator.h"
#include "OracleDateFormat.h"
#include "QueryTranslator.h"
#include "SqlNames.h"
#include "SqlText.h"

#include "platform/db/ServerError.h"

#include <QSet>

#include <optional>

namespace zx::embedded {

using zx::db::ServerError;
using Type = SqlValueType;

namespace {

/// Words that structure a statement; they are never taken for names.
bool isKeyword(const QString& upper)
{
    static const QSet<QString> keywords = {
        QStringLiteral("SELECT"),    QStringLiteral("FROM"),      QStringLiteral("WHERE"),    QStringLiteral("AND"),
        QStringLiteral("OR"),        QStringLiteral("NOT"),       QStringLiteral("IN"),       QStringLiteral("IS"),
        QStringLiteral("LIKE"),      QStringLiteral("BETWEEN"),   QStringLiteral("ESCAPE"),   QStringLiteral("EXISTS"),
        QStringLiteral("AS"),        QStringLiteral("ON"),        QStringLiteral("JOIN"),     QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),     QStringLiteral("INNER"),     QStringLiteral("OUTER"),    QStringLiteral("FULL"),
        QStringLiteral("CROSS"),     QStringLiteral("NATURAL"),   QStringLiteral("USING"),    QStringLiteral("UNION"),
        QStringLiteral("ALL"),       QStringLiteral("MINUS"),     QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"),
        QStringLiteral("DISTINCT"),  QStringLiteral("UNIQUE"),    QStringLiteral("ORDER"),    QStringLiteral("BY"),
        QStringLiteral("GROUP"),     QStringLiteral("HAVING"),    QStringLiteral("ASC"),      QStringLiteral("DESC"),
        QStringLiteral("NULLS"),     QStringLiteral("FIRST"),     QStringLiteral("LAST"),     QStringLiteral("WHEN"),
        QStringLiteral("THEN"),      QStringLiteral("ELSE"),      QStringLiteral("END"),      QStringLiteral("SET"),
        QStringLiteral("VALUES"),    QStringLiteral("INTO"),      QStringLiteral("INSERT"),   QStringLiteral("UPDATE"),
        QStringLiteral("DELETE"),    QStringLiteral("ANY"),       QStringLiteral("SOME"),     QStringLiteral("OVER"),
        QStringLiteral("PARTITION"), QStringLiteral("ROWS"),      QStringLiteral("RANGE"),    QStringLiteral("UNBOUNDED"),
        QStringLiteral("PRECEDING"), QStringLiteral("FOLLOWING"), QStringLiteral("CURRENT"),  QStringLiteral("ROW"),
        QStringLiteral("WITH"),      QStringLiteral("FOR"),       QStringLiteral("NOWAIT"),   QStringLiteral("OF"),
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

QString literalValue(const QString& literal)
{
    return literal.mid(1, literal.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
}

QString stringLiteral(const QString& value)
{
    return QLatin1Char('\'') + QString(value).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

/// The SQL of an operand, a pending concatenation made final: Oracle's || skips nulls, and an empty
/// result is null.
QString finished(const SqlOperand& operand)
{
    if (operand.concatenation.isEmpty())
        return operand.sql;
    return QStringLiteral("nullif(") + operand.concatenation.join(QLatin1String(" || ")) + QStringLiteral(", '')");
}

QString concatenationPiece(const SqlOperand& operand)
{
    if (operand.textLiteral)
        return operand.sql;
    return QStringLiteral("ifnull(") + finished(operand) + QStringLiteral(", '')");
}

SqlOperand combine(const SqlOperand& left, const QString& op, const SqlOperand& right)
{
    SqlOperand result;
    if (op == QLatin1String("||")) {
        result.type = Type::Text;
        result.concatenation = left.concatenation.isEmpty() ? QStringList{concatenationPiece(left)} : left.concatenation;
        if (right.type != Type::Null)
            result.concatenation.append(concatenationPiece(right));
        return result;
    }
    const QString a = finished(left);
    const QString b = finished(right);
    if (op == QLatin1String("*")) {
        result.sql = a + QStringLiteral(" * ") + b;
        result.type = left.type == Type::Number && right.type == Type::Number ? Type::Number : Type::Unknown;
        return result;
    }
    if (op == QLatin1String("/")) {
        // Oracle divides exactly: 5/1440 is not 0.
        result.sql = left.realLiteral || right.realLiteral ? a + QStringLiteral(" / ") + b
                                                           : QStringLiteral("zx_div(%1, %2)").arg(a, b);
        result.type = Type::Number;
        return result;
    }
    const bool plus = op == QLatin1String("+");
    if ((left.type == Type::Number && right.type == Type::Number) || left.type == Type::Null
        || right.type == Type::Null) {
        result.sql = a + (plus ? QStringLiteral(" + ") : QStringLiteral(" - ")) + b;
        result.type = left.type == Type::Null || right.type == Type::Null ? Type::Null : Type::Number;
        return result;
    }
    // Dates are texts: the sum or difference is worked out on the values, in days.
    result.sql = QStringLiteral("%1(%2, %3)").arg(plus ? QLatin1String("zx_add") : QLatin1String("zx_sub"), a, b);
    if (left.type == Type::Date && right.type == Type::Date)
        result.type = plus ? Type::Unknown : Type::Number;
    else if (left.type == Type::Date || (plus && right.type == Type::Date))
        result.type = Type::Date;
    return result;
}

/// Reduces "a op b op c ..." by Oracle's precedence: * and / first, then + - || from the left.
SqlOperand reduce(std::vector<SqlOperand> operands, QStringList ops)
{
    std::vector<SqlOperand> terms{operands[0]};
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
    throw ServerError::oracle(900, QStringLiteral("invalid SQL statement (interval unit %1 is not supported)").arg(unit));
}

class Expression
{
public:
    explicit Expression(SqlSpan span)
        : m_span(span)
    {
    }

    QString run(SqlOperand* single)
    {
        SqlText out;
        std::vector<SqlOperand> operands;
        QStringList ops;
        int pieces = 0;
        const auto flush = [&] {
            if (operands.empty())
                return;
            if (qsizetype(operands.size()) == ops.size())
                missingExpression();
            const SqlOperand result = reduce(std::move(operands), std::move(ops));
            if (single)
                *single = result;
            out << finished(result);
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
                if (node.token.text == QLatin1String("-"))
                    signedOperand.sql = QLatin1Char('-') + finished(signedOperand);
                signedOperand.concatenation.clear();
                signedOperand.textLiteral = false;
                operands.push_back(signedOperand);
                continue;
            }
            if (startsOperand(node)) {
                if (expectingOperator)
                    flush(); // "expression alias"
                operands.push_back(primary(i, i));
                continue;
            }
            flush();
            if (node.isKind(SqlToken::OuterJoin))
                throw ServerError::oracle(1719, QStringLiteral("outer join operator (+) not allowed in operand of OR or IN"));
            out << node.token.text;
            ++pieces;
            ++i;
        }
        flush();
        if (single && pieces != 1)
            *single = SqlOperand{out.text()};
        return out.text();
    }

private:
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

    /// Reads one operand from position i; next is set past it.
    SqlOperand primary(qsizetype i, qsizetype& next)
    {
        const SqlNode* node = at(i);
        if (!node || !startsOperand(*node))
            missingExpression();
        next = i + 1;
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
        if (!group.children.empty()
            && (group.children.front().isWord(QLatin1String("SELECT")) || group.children.front().isWord(QLatin1String("WITH"))))
            return {QLatin1Char('(') + QueryTranslator::query(SqlSpan(group.children)) + QLatin1Char(')')};
        SqlOperand inner = ExpressionTranslator::operand(SqlSpan(group.children));
        inner.sql = QLatin1Char('(') + finished(inner) + QLatin1Char(')');
        inner.concatenation.clear();
        inner.textLiteral = false;
        return inner;
    }

    std::optional<SqlOperand> bareWord(qsizetype i, qsizetype& next)
    {
        const QString& word = m_span[i].token.upper;
        const SqlNode* following = at(i + 1);
        if (following && (following->kind == SqlNode::Parens || following->isSymbol(QLatin1String("."))))
            return std::nullopt;
        if (word == QLatin1String("SYSDATE") || word == QLatin1String("CURRENT_DATE"))
            return SqlOperand{QStringLiteral("zx_sysdate()"), Type::Date};
        if (word == QLatin1String("SYSTIMESTAMP") || word == QLatin1String("CURRENT_TIMESTAMP")
            || word == QLatin1String("LOCALTIMESTAMP"))
            return SqlOperand{QStringLiteral("zx_systimestamp()"), Type::Date};
        if (word == QLatin1String("USER"))
            return SqlOperand{QStringLiteral("zx_user()"), Type::Text};
        if (word == QLatin1String("NULL"))
            return SqlOperand{QStringLiteral("NULL"), Type::Null};
        if (word == QLatin1String("ROWNUM"))
            return SqlOperand{QStringLiteral("row_number() OVER ()"), Type::Number};
        if (following && following->isKind(SqlToken::String)) {
            const QString value = literalValue(following->token.text);
            if (word == QLatin1String("DATE")) {
                next = i + 2;
                return SqlOperand{stringLiteral(OracleDateFormat::parse(value, QStringLiteral("YYYY-MM-DD")).canonical()),
                                  Type::Date};
            }
            if (word == QLatin1String("TIMESTAMP")) {
                next = i + 2;
                const QString mask = value.contains(QLatin1Char('.')) ? QStringLiteral("YYYY-MM-DD HH24:MI:SS.FF")
                                                                      : QStringLiteral("YYYY-MM-DD HH24:MI:SS");
                return SqlOperand{stringLiteral(OracleDateFormat::parse(value, mask).canonical()), Type::Date};
            }
            if (word == QLatin1String("INTERVAL"))
                return interval(i, next);
        }
        return std::nullopt;
    }

    /// INTERVAL 'n' UNIT[(precision)]: a number of days.
    SqlOperand interval(qsizetype i, qsizetype& next)
    {
        bool ok = false;
        const double value = literalValue(m_span[i + 1].token.text).trimmed().toDouble(&ok);
        const SqlNode* unit = at(i + 2);
        if (!ok || !unit || !unit->isKind(SqlToken::Word))
            throw ServerError::oracle(1867, QStringLiteral("the interval is invalid"));
        next = i + 3;
        if (const SqlNode* precision = at(next); precision && precision->kind == SqlNode::Parens)
            ++next;
        return {QString::number(intervalDays(unit->token.upper, value), 'g', 17), Type::Number, true};
    }

    /// A name, a qualified name (t.col, owner.object.col, t.*) or a function call.
    SqlOperand name(qsizetype i, qsizetype& next)
    {
        std::vector<const SqlToken*> parts{&m_span[i].token};
        next = i + 1;
        while (const SqlNode* dot = at(next)) {
            const SqlNode* part = at(next + 1);
            if (!dot->isSymbol(QLatin1String(".")) || !part)
                break;
            if (!part->isKind(SqlToken::Word) && !part->isKind(SqlToken::QuotedName) && !part->isSymbol(QLatin1String("*")))
                break;
            parts.push_back(&part->token);
            next += 2;
        }
        if (const SqlNode* call = at(next); call && call->kind == SqlNode::Parens && parts.back()->kind == SqlToken::Word) {
            ++next;
            if (parts.size() > 1 && SqlNames::stored(*parts.front()) != SqlNames::ownSchema)
                throw ServerError::oracle(904, QStringLiteral("invalid identifier (%1)").arg(parts.front()->text));
            return function(*parts.back(), *call);
        }
        QStringList names;
        if (parts.size() == 3) {
            names.append(SqlNames::quoted(SqlNames::table(SqlNames::stored(*parts[0]), SqlNames::stored(*parts[1]))));
            parts.erase(parts.begin(), parts.begin() + 2);
        }
        for (const SqlToken* part : parts)
            names.append(part->kind == SqlToken::Symbol ? part->text : SqlNames::identifier(*part));
        return {names.join(QLatin1Char('.'))};
    }

    SqlOperand function(const SqlToken& nameToken, const SqlNode& call)
    {
        const QString& name = nameToken.upper;
        std::vector<SqlOperand> args;
        QStringList sql;
        if (!call.children.empty()) {
            for (const SqlSpan& arg : ExpressionTranslator::splitCommas(SqlSpan(call.children))) {
                args.push_back(ExpressionTranslator::operand(arg));
                sql.append(finished(args.back()));
            }
        }
        const auto count = qsizetype(args.size());
        const auto needs = [&](qsizetype least, qsizetype most) {
            if (count < least || count > most)
                wrongArguments(name);
        };
        const auto call_ = [&](const QString& function, Type type, qsizetype take = -1) {
            const QStringList used = take < 0 ? sql : sql.mid(0, take);
            return SqlOperand{function + QLatin1Char('(') + used.join(QLatin1String(", ")) + QLatin1Char(')'), type};
        };
        if (name == QLatin1String("NVL")) {
            needs(2, 2);
            return call_(QStringLiteral("ifnull"), args[0].type != Type::Unknown ? args[0].type : args[1].type);
        }
        if (name == QLatin1String("NVL2")) {
            needs(3, 3);
            return {QStringLiteral("CASE WHEN %1 IS NOT NULL THEN %2 ELSE %3 END").arg(sql[0], sql[1], sql[2])};
        }
        if (name == QLatin1String("DECODE")) {
            needs(3, 255);
            return call_(QStringLiteral("zx_decode"), Type::Unknown);
        }
        if (name == QLatin1String("TRUNC")) {
            needs(1, 2);
            const Type type = count == 2 && args[1].type == Type::Text ? Type::Date : args[0].type;
            return call_(QStringLiteral("zx_trunc"), type);
        }
        if (name == QLatin1String("TO_CHAR")) {
            needs(1, 3);
            return call_(QStringLiteral("zx_to_char"), Type::Text, 2);
        }
        if (name == QLatin1String("TO_DATE") || name == QLatin1String("TO_TIMESTAMP")) {
            needs(1, 3);
            if (count >= 2 && args[0].textLiteral && args[1].textLiteral) {
                // Literal bounds become literal texts, which an index can use.
                const WallClock moment
                    = OracleDateFormat::parse(literalValue(args[0].sql), literalValue(args[1].sql));
                return {stringLiteral(moment.canonical()), Type::Date};
            }
            return call_(QStringLiteral("zx_to_date"), Type::Date, 2);
        }
        if (name == QLatin1String("TO_NUMBER")) {
            needs(1, 3);
            return call_(QStringLiteral("zx_to_number"), Type::Number, 1);
        }
        if (name == QLatin1String("SYS_EXTRACT_UTC") || name == QLatin1String("ROWIDTOCHAR")
            || name == QLatin1String("CHARTOROWID")) {
            // Dates are wall-clock times and row ids are texts already.
            needs(1, 1);
            return args[0];
        }
        if (name == QLatin1String("GREATEST") || name == QLatin1String("LEAST")) {
            needs(2, 255);
            return call_(name == QLatin1String("GREATEST") ? QStringLiteral("max") : QStringLiteral("min"), args[0].type);
        }
        if (name == QLatin1String("REPLACE") && count == 2)
            return {QStringLiteral("replace(%1, %2, '')").arg(sql[0], sql[1]), Type::Text};
        if (name == QLatin1String("ADD_MONTHS")) {
            needs(2, 2);
            return call_(QStringLiteral("zx_add_months"), Type::Date);
        }
        if (name == QLatin1String("LAST_DAY")) {
            needs(1, 1);
            return call_(QStringLiteral("zx_last_day"), Type::Date);
        }
        if (name == QLatin1String("MONTHS_BETWEEN")) {
            needs(2, 2);
            return call_(QStringLiteral("zx_months_between"), Type::Number);
        }
        if (name == QLatin1String("COUNT") || name == QLatin1String("LENGTH") || name == QLatin1String("INSTR"))
            return call_(nameToken.text, Type::Number);
        // Everything else SQLite knows by the same name, or reports as unknown.
        return {nameToken.text + QLatin1Char('(') + sql.join(QLatin1String(", ")) + QLatin1Char(')')};
    }

    SqlSpan m_span;
};

} // namespace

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
