#pragma once

#include <QString>

#include <vector>

namespace zx::embedded {

/// One token of an Oracle SQL text. Comments and blanks are not tokens.
struct SqlToken
{
    enum Kind {
        Word, ///< a bare name or keyword; `upper` holds it in upper case
        QuotedName, ///< "Name", quotes included
        String, ///< 'text', quotes included, inner quotes doubled
        Number,
        Bind, ///< ":NAME", upper case
        Symbol, ///< ( ) , . + - * / || = <> < > <= >=
        OuterJoin, ///< the (+) marker of an outer-joined column
    };
    Kind kind;
    QString text;
    QString upper;
};

/// Splits Oracle SQL into tokens. Throws ServerError (ORA-00911, ORA-01756, ORA-01740, ORA-01742) for text
/// it cannot read. One ";" at the end is dropped.
class SqlLexer
{
public:
    static std::vector<SqlToken> tokenize(const QString& sql);
    /// True when the text is one query: its first word (after opening brackets) is SELECT, or it
    /// opens with a WITH clause of queries that a query follows (never WITH ... DELETE).
    /// Throws as tokenize() does (also for a second statement after ";").
    static bool isQuery(const QString& sql);
};

} // namespace zx::embedded
