// Oracle's regular expression functions: REGEXP_LIKE, REGEXP_COUNT, REGEXP_INSTR, REGEXP_SUBSTR and
// REGEXP_REPLACE, the patterns read by QRegularExpression (Oracle's POSIX syntax and its Perl-like
// extensions \d \w \s are a subset of it). Positions count characters from 1.

#include "SqlFunctionKit.h"

#include <QRegularExpression>

namespace zx::embedded::SqlFunctionKit {

namespace {

/// A pattern compiled once per statement (kept with the pattern argument).
struct CompiledPattern
{
    QString pattern;
    QString flags;
    QRegularExpression expression;
};

/// The pattern with the match parameter's flags: i, c (case), n (. matches a new line), m (lines), x.
const QRegularExpression& compiled(sqlite3_context* context, sqlite3_value* pattern, sqlite3_value* matchParameter)
{
    const QString text = SqlFunctionKit::text(pattern);
    const QString flags = matchParameter && !isNull(matchParameter) ? SqlFunctionKit::text(matchParameter) : QString();
    if (auto* kept = static_cast<CompiledPattern*>(sqlite3_get_auxdata(context, 1));
        kept && kept->pattern == text && kept->flags == flags)
        return kept->expression;
    QRegularExpression::PatternOptions options;
    for (const QChar flag : flags) {
        switch (flag.unicode()) {
        case 'i':
            options |= QRegularExpression::CaseInsensitiveOption;
            break;
        case 'c':
            options &= ~QRegularExpression::CaseInsensitiveOption;
            break;
        case 'n':
            options |= QRegularExpression::DotMatchesEverythingOption;
            break;
        case 'm':
            options |= QRegularExpression::MultilineOption;
            break;
        case 'x':
            options |= QRegularExpression::ExtendedPatternSyntaxOption;
            break;
        default:
            throw ServerError::oracle(1760, QStringLiteral("illegal argument for function"));
        }
    }
    auto* kept = new CompiledPattern {text, flags, QRegularExpression(text, options)};
    if (!kept->expression.isValid()) {
        const QString error = kept->expression.errorString();
        delete kept;
        if (error.contains(QLatin1String("parenthes")))
            throw ServerError::oracle(12725, QStringLiteral("unmatched parentheses in regular expression"));
        if (error.contains(QLatin1String("bracket")) || error.contains(QLatin1String("class")))
            throw ServerError::oracle(12726, QStringLiteral("unmatched bracket in regular expression"));
        throw ServerError::oracle(12728, QStringLiteral("invalid range in regular expression"));
    }
    sqlite3_set_auxdata(context, 1, kept, [](void* data) { delete static_cast<CompiledPattern*>(data); });
    // SQLite may drop the kept pattern at once: read it back, or keep none.
    if (auto* again = static_cast<CompiledPattern*>(sqlite3_get_auxdata(context, 1)))
        return again->expression;
    static thread_local QRegularExpression last;
    last = QRegularExpression(text, options);
    return last;
}

/// A position or count argument, at least `least`; ORA-01428 below it.
qint64 atLeast(sqlite3_value* value, qint64 least)
{
    const qint64 number = integerOf(value);
    if (number < least)
        throw ServerError::oracle(1428, QStringLiteral("argument '%1' is out of range").arg(number));
    return number;
}

/// The optional argument at `index`, or null when it is not given.
sqlite3_value* optional(int count, sqlite3_value** values, int index)
{
    return index < count ? values[index] : nullptr;
}

bool sourceOrPatternNull(int count, sqlite3_value** values)
{
    return isNull(values[0]) || (count > 1 && isNull(values[1]));
}

/// The occurrence-th match from position (1-based); an invalid match when there is none.
QRegularExpressionMatch nthMatch(
    const QRegularExpression& expression, const QString& source, qint64 position, qint64 occurrence)
{
    if (position > source.size())
        return {};
    QRegularExpressionMatchIterator matches = expression.globalMatch(source, qsizetype(position - 1));
    for (qint64 n = 1; matches.hasNext(); ++n) {
        QRegularExpressionMatch match = matches.next();
        if (n == occurrence)
            return match;
    }
    return {};
}

void regexpLike(sqlite3_context* context, int count, sqlite3_value** values)
{
    if (sourceOrPatternNull(count, values))
        return sqlite3_result_null(context);
    guarded(context, [&] {
        const QRegularExpression& expression = compiled(context, values[1], optional(count, values, 2));
        sqlite3_result_int(context, expression.match(oracleText(context, values[0])).hasMatch() ? 1 : 0);
    });
}

void regexpCount(sqlite3_context* context, int count, sqlite3_value** values)
{
    if (sourceOrPatternNull(count, values))
        return sqlite3_result_null(context);
    guarded(context, [&] {
        const QRegularExpression& expression = compiled(context, values[1], optional(count, values, 3));
        const QString source = oracleText(context, values[0]);
        const qint64 position = count > 2 ? atLeast(values[2], 1) : 1;
        qint64 found = 0;
        if (position <= source.size()) {
            QRegularExpressionMatchIterator matches = expression.globalMatch(source, qsizetype(position - 1));
            for (; matches.hasNext(); matches.next())
                ++found;
        }
        sqlite3_result_int64(context, found);
    });
}

/// REGEXP_INSTR(source, pattern, position, occurrence, return_option, match, subexpression).
void regexpInstr(sqlite3_context* context, int count, sqlite3_value** values)
{
    if (sourceOrPatternNull(count, values))
        return sqlite3_result_null(context);
    guarded(context, [&] {
        const QRegularExpression& expression = compiled(context, values[1], optional(count, values, 5));
        const QString source = oracleText(context, values[0]);
        const qint64 position = count > 2 ? atLeast(values[2], 1) : 1;
        const qint64 occurrence = count > 3 ? atLeast(values[3], 1) : 1;
        const qint64 after = count > 4 ? atLeast(values[4], 0) : 0;
        const qint64 group = count > 6 ? atLeast(values[6], 0) : 0;
        const QRegularExpressionMatch match = nthMatch(expression, source, position, occurrence);
        if (!match.hasMatch() || match.capturedStart(int(group)) < 0)
            return sqlite3_result_int64(context, 0);
        sqlite3_result_int64(context, (after ? match.capturedEnd(int(group)) : match.capturedStart(int(group))) + 1);
    });
}

/// REGEXP_SUBSTR(source, pattern, position, occurrence, match, subexpression).
void regexpSubstr(sqlite3_context* context, int count, sqlite3_value** values)
{
    if (sourceOrPatternNull(count, values))
        return sqlite3_result_null(context);
    guarded(context, [&] {
        const QRegularExpression& expression = compiled(context, values[1], optional(count, values, 4));
        const QString source = oracleText(context, values[0]);
        const qint64 position = count > 2 ? atLeast(values[2], 1) : 1;
        const qint64 occurrence = count > 3 ? atLeast(values[3], 1) : 1;
        const qint64 group = count > 5 ? atLeast(values[5], 0) : 0;
        if (group > 9)
            throw ServerError::oracle(1428, QStringLiteral("argument '%1' is out of range").arg(group));
        const QRegularExpressionMatch match = nthMatch(expression, source, position, occurrence);
        resultText(context, match.hasMatch() ? match.captured(int(group)) : QString());
    });
}

/// The replacement of one match appended to `out`: \1 to \9 are its groups, \\ a backslash. A text
/// growing beyond what a function may make is refused as it grows.
void appendReplacement(QString& out, const QString& pattern, const QRegularExpressionMatch& match, qsizetype sourceSize)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            const QChar next = pattern[i + 1];
            if (next.isDigit() && next != QLatin1Char('0')) {
                const int group = next.digitValue();
                refuseLongerThanMade(out.size() + match.capturedLength(group), sourceSize);
                out += match.capturedView(group);
                ++i;
                continue;
            }
            if (next == QLatin1Char('\\')) {
                out += next;
                ++i;
                continue;
            }
        }
        out += c;
    }
    refuseLongerThanMade(out.size(), sourceSize);
}

/// REGEXP_REPLACE(source, pattern, replacement, position, occurrence (0: every one), match).
void regexpReplace(sqlite3_context* context, int count, sqlite3_value** values)
{
    if (isNull(values[0]))
        return sqlite3_result_null(context);
    guarded(context, [&] {
        const QString source = oracleText(context, values[0]);
        if (isNull(values[1]))
            return resultText(context, source);
        const QRegularExpression& expression = compiled(context, values[1], optional(count, values, 5));
        const QString with = count > 2 && !isNull(values[2]) ? oracleText(context, values[2]) : QString();
        const qint64 position = count > 3 ? atLeast(values[3], 1) : 1;
        const qint64 occurrence = count > 4 ? atLeast(values[4], 0) : 0;
        if (position > source.size())
            return resultText(context, source);
        QString out = source.left(qsizetype(position - 1));
        qsizetype copied = qsizetype(position - 1);
        QRegularExpressionMatchIterator matches = expression.globalMatch(source, copied);
        for (qint64 n = 1; matches.hasNext(); ++n) {
            const QRegularExpressionMatch match = matches.next();
            if (occurrence != 0 && n != occurrence)
                continue;
            refuseLongerThanMade(out.size() + match.capturedStart() - copied, source.size());
            out += QStringView(source).mid(copied, match.capturedStart() - copied);
            appendReplacement(out, with, match, source.size());
            copied = match.capturedEnd();
            if (occurrence != 0)
                break;
        }
        refuseLongerThanMade(out.size() + source.size() - copied, source.size());
        out += QStringView(source).mid(copied);
        resultText(context, out);
    });
}

} // namespace

void registerRegexpFunctions(sqlite3* db, const SessionState* session)
{
    struct Entry
    {
        const char* name;
        Function function;
        int least, most;
    };
    static const Entry entries[] = {
        {"zx_regexp_like", regexpLike, 2, 3},
        {"zx_regexp_count", regexpCount, 2, 4},
        {"zx_regexp_instr", regexpInstr, 2, 7},
        {"zx_regexp_substr", regexpSubstr, 2, 6},
        {"zx_regexp_replace", regexpReplace, 2, 6},
    };
    for (const Entry& entry : entries) {
        for (int arguments = entry.least; arguments <= entry.most; ++arguments)
            define(db, entry.name, arguments, entry.function, session);
    }
}

} // namespace zx::embedded::SqlFunctionKit
