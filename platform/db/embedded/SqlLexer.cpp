#include "SqlLexer.h"

#include "platform/db/ServerError.h"

#include <algorithm>

namespace zx::embedded {

using zx::db::ServerError;

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('$');
}

class Reader
{
public:
    explicit Reader(const QString& sql)
        : m_sql(sql)
        , m_size(sql.size())
    { }

    std::vector<SqlToken> run()
    {
        // SQLite would stop reading at a NUL, wherever it stands.
        if (m_sql.contains(QChar(0)))
            throw ServerError::oracle(911, QStringLiteral("invalid character"));
        while (skipBlanksAndComments())
            readToken();
        if (!m_tokens.empty() && m_tokens.back().text == QLatin1String(";"))
            m_tokens.pop_back();
        for (const SqlToken& token : m_tokens) {
            if (token.text == QLatin1String(";"))
                throw ServerError::oracle(911, QStringLiteral("invalid character"));
        }
        return std::move(m_tokens);
    }

private:
    QChar at(qsizetype i) const { return i < m_size ? m_sql[i] : QChar(); }

    /// False at the end of the text.
    bool skipBlanksAndComments()
    {
        while (m_pos < m_size) {
            const QChar c = m_sql[m_pos];
            if (c.isSpace()) {
                ++m_pos;
            } else if (c == QLatin1Char('-') && at(m_pos + 1) == QLatin1Char('-')) {
                while (m_pos < m_size && m_sql[m_pos] != QLatin1Char('\n'))
                    ++m_pos;
            } else if (c == QLatin1Char('/') && at(m_pos + 1) == QLatin1Char('*')) {
                const qsizetype end = m_sql.indexOf(QLatin1String("*/"), m_pos + 2);
                if (end < 0)
                    throw ServerError::oracle(1742, QStringLiteral("comment not terminated properly"));
                m_pos = end + 2;
            } else {
                return true;
            }
        }
        return false;
    }

    void add(SqlToken::Kind kind, qsizetype from, QString upper = {})
    {
        m_tokens.push_back({kind, m_sql.mid(from, m_pos - from), std::move(upper)});
    }

    void readQuoted(QChar quote, SqlToken::Kind kind, int errorCode, const char* message)
    {
        const qsizetype from = m_pos++;
        for (;;) {
            if (m_pos >= m_size)
                throw ServerError::oracle(errorCode, QString::fromLatin1(message));
            if (m_sql[m_pos] == quote) {
                if (kind == SqlToken::String && at(m_pos + 1) == quote) {
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                break;
            }
            ++m_pos;
        }
        add(kind, from);
    }

    void readNumber()
    {
        const qsizetype from = m_pos;
        while (at(m_pos).isDigit())
            ++m_pos;
        if (at(m_pos) == QLatin1Char('.') && at(m_pos + 1) != QLatin1Char('.')) {
            ++m_pos;
            while (at(m_pos).isDigit())
                ++m_pos;
        }
        if ((at(m_pos) == QLatin1Char('e') || at(m_pos) == QLatin1Char('E'))
            && (at(m_pos + 1).isDigit()
                || ((at(m_pos + 1) == QLatin1Char('+') || at(m_pos + 1) == QLatin1Char('-'))
                    && at(m_pos + 2).isDigit()))) {
            m_pos += 2;
            while (at(m_pos).isDigit())
                ++m_pos;
        }
        add(SqlToken::Number, from);
    }

    /// "(+)", blanks allowed inside.
    bool readOuterJoin()
    {
        qsizetype i = m_pos + 1;
        while (at(i).isSpace())
            ++i;
        if (at(i) != QLatin1Char('+'))
            return false;
        ++i;
        while (at(i).isSpace())
            ++i;
        if (at(i) != QLatin1Char(')'))
            return false;
        m_pos = i + 1;
        m_tokens.push_back({SqlToken::OuterJoin, QStringLiteral("(+)"), QStringLiteral("(+)")});
        return true;
    }

    void readToken()
    {
        const QChar c = m_sql[m_pos];
        const QChar next = at(m_pos + 1);
        const qsizetype from = m_pos;
        if (isNameStart(c)) {
            while (m_pos < m_size && isNamePart(m_sql[m_pos]))
                ++m_pos;
            add(SqlToken::Word, from, m_sql.mid(from, m_pos - from).toUpper());
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            readNumber();
        } else if (c == QLatin1Char('\'')) {
            readQuoted(c, SqlToken::String, 1756, "quoted string not properly terminated");
        } else if (c == QLatin1Char('"')) {
            readQuoted(c, SqlToken::QuotedName, 1740, "missing double quote in identifier");
        } else if (c == QLatin1Char(':') && (isNamePart(next))) {
            ++m_pos;
            while (m_pos < m_size && isNamePart(m_sql[m_pos]))
                ++m_pos;
            const QString name = QLatin1Char(':') + m_sql.mid(from + 1, m_pos - from - 1).toUpper();
            m_tokens.push_back({SqlToken::Bind, name, name});
        } else if (c == QLatin1Char('(') && readOuterJoin()) {
            return;
        } else {
            readSymbol(c, next);
        }
    }

    void readSymbol(QChar c, QChar next)
    {
        static const QString twoCharacter[] = {QStringLiteral("||"), QStringLiteral("<="), QStringLiteral(">="),
            QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("^=")};
        const QString pair = QString(c) + next;
        for (const QString& symbol : twoCharacter) {
            if (pair == symbol) {
                m_pos += 2;
                const QString text
                    = symbol == QLatin1String("!=") || symbol == QLatin1String("^=") ? QStringLiteral("<>") : symbol;
                m_tokens.push_back({SqlToken::Symbol, text, text});
                return;
            }
        }
        if (!QStringLiteral("(),.+-*/=<>;").contains(c))
            throw ServerError::oracle(911, QStringLiteral("invalid character"));
        ++m_pos;
        m_tokens.push_back({SqlToken::Symbol, QString(c), QString(c)});
    }

    const QString& m_sql;
    qsizetype m_size;
    qsizetype m_pos = 0;
    std::vector<SqlToken> m_tokens;
};

} // namespace

std::vector<SqlToken> SqlLexer::tokenize(const QString& sql)
{
    return Reader(sql).run();
}

namespace {

bool isSymbol(const SqlToken& token, QLatin1String symbol)
{
    return token.kind == SqlToken::Symbol && token.text == symbol;
}

bool isWord(const SqlToken& token, QLatin1String upper)
{
    return token.kind == SqlToken::Word && token.upper == upper;
}

/// The index after the group that opens at `open` (the end when it never closes).
size_t pastGroup(const std::vector<SqlToken>& tokens, size_t open)
{
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
        if (isSymbol(tokens[i], QLatin1String("(")))
            ++depth;
        else if (isSymbol(tokens[i], QLatin1String(")")) && --depth == 0)
            return i + 1;
    }
    return tokens.size();
}

/// The index after a recursive query name's SEARCH and CYCLE clauses ("SEARCH DEPTH FIRST BY a, b
/// SET o", "CYCLE a SET c TO 'Y' DEFAULT 'N'"), or `i` when there are none.
size_t pastSearchAndCycle(const std::vector<SqlToken>& tokens, size_t i)
{
    while (i < tokens.size()
        && (isWord(tokens[i], QLatin1String("SEARCH")) || isWord(tokens[i], QLatin1String("CYCLE")))) {
        const bool cycle = isWord(tokens[i], QLatin1String("CYCLE"));
        while (i < tokens.size() && !isWord(tokens[i], QLatin1String("SET")))
            ++i;
        i += cycle ? 6 : 2; // SET name [TO value DEFAULT value]
    }
    return std::min(i, tokens.size());
}

/// Whether the tokens from `i` begin a query: opening brackets, then SELECT, or a WITH clause whose
/// every query name is a query, then a query. The rest of the text is not read.
bool beginsQuery(const std::vector<SqlToken>& tokens, size_t i, int depth = 0)
{
    constexpr int deepest = 255; // as deep as the translator reads groups
    while (i < tokens.size() && isSymbol(tokens[i], QLatin1String("(")))
        ++i;
    if (depth > deepest || i >= tokens.size())
        return false;
    if (isWord(tokens[i], QLatin1String("SELECT")))
        return true;
    if (!isWord(tokens[i], QLatin1String("WITH")))
        return false;
    ++i;
    for (;;) {
        if (i >= tokens.size() || (tokens[i].kind != SqlToken::Word && tokens[i].kind != SqlToken::QuotedName))
            return false; // the query name
        ++i;
        if (i < tokens.size() && isSymbol(tokens[i], QLatin1String("(")))
            i = pastGroup(tokens, i); // its columns
        if (i >= tokens.size() || !isWord(tokens[i], QLatin1String("AS")))
            return false;
        ++i;
        if (i >= tokens.size() || !isSymbol(tokens[i], QLatin1String("(")) || !beginsQuery(tokens, i + 1, depth + 1))
            return false;
        i = pastSearchAndCycle(tokens, pastGroup(tokens, i));
        if (i < tokens.size() && isSymbol(tokens[i], QLatin1String(","))) {
            ++i;
            continue;
        }
        return beginsQuery(tokens, i, depth + 1);
    }
}

} // namespace

bool SqlLexer::isQuery(const QString& sql)
{
    return beginsQuery(tokenize(sql), 0);
}

} // namespace zx::embedded
