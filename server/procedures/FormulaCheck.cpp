#include "FormulaCheck.h"

#include "platform/db/embedded/Procedures.h"

#include <QList>

namespace zx::server {

namespace {

struct Token
{
    enum Kind { Code, And, Or, Not, Open, Close, End } kind;
    QString text;
    qsizetype position; ///< 1-based, for messages
};

/// Splits the formula into tokens; returns an error message for a character no token starts with.
QString tokenize(const QString& formula, QList<Token>& tokens)
{
    qsizetype i = 0;
    while (i < formula.size()) {
        const QChar c = formula.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = formula.indexOf(QLatin1Char(']'), i);
            if (close < 0)
                return QStringLiteral("Formula: no ] closes the code at position %1 !").arg(i + 1);
            const QString code = formula.mid(i + 1, close - i - 1).trimmed();
            if (code.isEmpty())
                return QStringLiteral("Formula: empty code at position %1 !").arg(i + 1);
            tokens.append({Token::Code, code, i + 1});
            i = close + 1;
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            tokens.append({c == QLatin1Char('(') ? Token::Open : Token::Close, QString(c), i + 1});
            ++i;
        } else if (c.isLetter()) {
            qsizetype end = i;
            while (end < formula.size() && formula.at(end).isLetter())
                ++end;
            const QString word = formula.mid(i, end - i).toUpper();
            if (word == QLatin1String("AND"))
                tokens.append({Token::And, word, i + 1});
            else if (word == QLatin1String("OR"))
                tokens.append({Token::Or, word, i + 1});
            else if (word == QLatin1String("NOT"))
                tokens.append({Token::Not, word, i + 1});
            else
                return QStringLiteral(
                    "Formula: %1 at position %2 is neither AND, OR nor NOT (codes stand in brackets) !")
                    .arg(formula.mid(i, end - i))
                    .arg(i + 1);
            i = end;
        } else {
            return QStringLiteral("Formula: unexpected %1 at position %2 !").arg(c).arg(i + 1);
        }
    }
    tokens.append({Token::End, QString(), formula.size() + 1});
    return {};
}

/// Recursive descent: expr := term (OR term)*, term := factor (AND factor)*,
/// factor := NOT factor | ( expr ) | [code].
class Parser
{
public:
    Parser(const QList<Token>& tokens, const QSet<QString>& codes, const QString& owner)
        : m_tokens(tokens)
        , m_codes(codes)
        , m_owner(owner)
    { }

    QString parse()
    {
        expression();
        if (m_error.isEmpty() && peek().kind != Token::End)
            fail(QStringLiteral("Formula: %1 at position %2 follows a complete expression !"));
        return m_error;
    }

private:
    const Token& peek() const { return m_tokens.at(m_next); }

    void fail(const QString& pattern)
    {
        if (m_error.isEmpty()) {
            const Token& token = peek();
            m_error
                = pattern.arg(token.kind == Token::End ? QStringLiteral("the end") : token.text).arg(token.position);
        }
    }

    void expression()
    {
        term();
        while (m_error.isEmpty() && peek().kind == Token::Or) {
            ++m_next;
            term();
        }
    }

    void term()
    {
        factor();
        while (m_error.isEmpty() && peek().kind == Token::And) {
            ++m_next;
            factor();
        }
    }

    void factor()
    {
        if (!m_error.isEmpty())
            return;
        const Token& token = peek();
        switch (token.kind) {
        case Token::Not:
            ++m_next;
            factor();
            return;
        case Token::Open:
            ++m_next;
            expression();
            if (m_error.isEmpty() && peek().kind != Token::Close)
                fail(QStringLiteral("Formula: ) expected instead of %1 at position %2 !"));
            else if (m_error.isEmpty())
                ++m_next;
            return;
        case Token::Code:
            if (!m_codes.contains(token.text)) {
                m_error = QStringLiteral("Formula: [%1] is no code of %2 !").arg(token.text, m_owner);
                return;
            }
            ++m_next;
            return;
        default:
            fail(QStringLiteral("Formula: a code, NOT or ( expected instead of %1 at position %2 !"));
        }
    }

    const QList<Token>& m_tokens;
    const QSet<QString>& m_codes;
    QString m_owner;
    qsizetype m_next = 0;
    QString m_error;
};

} // namespace

QString formulaError(const QString& formula, const QSet<QString>& knownCodes, const QString& codeOwner)
{
    QList<Token> tokens;
    const QString error = tokenize(formula, tokens);
    if (!error.isEmpty())
        return error;
    return Parser(tokens, knownCodes, codeOwner).parse();
}

void requireSoundFormula(const zx::embedded::CallContext& context, const QVariant& formula, const QString& codesSql,
    qint64 ownerId, const QString& codeOwner)
{
    const QString text = formula.isNull() ? QString() : formula.toString();
    if (text.trimmed().isEmpty())
        return;
    QSet<QString> codes;
    for (const QVariantList& row : context.db().rows(codesSql, QVariantList {ownerId}))
        codes.insert(row.value(0).toString());
    const QString error = formulaError(text, codes, codeOwner);
    if (!error.isEmpty())
        context.fail(error);
}

void requireUnnamedInFormula(const zx::embedded::CallContext& context, const QString& childTable,
    const QString& childKey, const QString& codeColumn, qint64 childId, const QString& ownerTable,
    const QString& ownerKey, const QString& nameColumn, const QString& what)
{
    const auto rows = context.db().rows(
        QStringLiteral("SELECT c.%1, o.%2, o.formula FROM %3 c JOIN %4 o ON o.%5 = c.%5 WHERE c.%6 = ? "
                       "AND instr(o.formula, '[' || c.%1 || ']') > 0")
            .arg(codeColumn, nameColumn, childTable, ownerTable, ownerKey, childKey),
        QVariantList {childId});
    if (!rows.empty())
        context.fail(QStringLiteral("%1 is named in the formula of %2 %3: %4 ! Change the formula first.")
                         .arg(rows.front().at(0).toString(), what, rows.front().at(1).toString(),
                             rows.front().at(2).toString()));
}

} // namespace zx::server
