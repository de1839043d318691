// Oracle's text functions on SQLite values: numbers and dates are first turned into text the way
// Oracle turns them, positions count characters, and an empty result is null.

#include "SqlFunctionKit.h"

namespace zx::embedded::SqlFunctionKit {

namespace {

/// Characters (code points), so that a position never splits one.
using Chars = QList<uint>;

Chars chars(const QString& value)
{
    return value.toUcs4();
}

QString fromChars(const Chars& value, qsizetype from = 0, qsizetype count = -1)
{
    const qsizetype size = count < 0 ? value.size() - from : qMin(count, value.size() - from);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(value.constData()) + from, size);
}

void concat(sqlite3_context* context, int count, sqlite3_value** values)
{
    guarded(context, [&] {
        // A text of n bytes holds at least n / 4 characters: a part too long is refused unread.
        qint64 bytes = 0;
        for (int i = 0; i < count; ++i)
            bytes += sqlite3_value_type(values[i]) == SQLITE_TEXT ? sqlite3_value_bytes(values[i]) : 0;
        refuseLongerThanMade(bytes / 4);
        QString result;
        for (int i = 0; i < count; ++i) {
            if (!isNull(values[i]))
                result += oracleText(context, values[i]);
        }
        refuseLongerThanMade(result.size());
        resultText(context, result);
    });
}

void toText(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 1, values, [&] { resultText(context, oracleText(context, values[0])); });
}

void length(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 1, values, [&] {
        const QString value = oracleText(context, values[0]);
        if (value.isEmpty())
            return sqlite3_result_null(context);
        sqlite3_result_int64(context, chars(value).size());
    });
}

/// SUBSTR(text, position[, length]): position 0 is 1, a negative one counts from the end.
void substr(sqlite3_context* context, int count, sqlite3_value** values)
{
    strict(context, count, values, [&] {
        const Chars value = chars(oracleText(context, values[0]));
        qint64 position = integerOf(values[1]);
        const qint64 size = value.size();
        if (position == 0)
            position = 1;
        else if (position < 0)
            position += size + 1;
        qint64 wanted = count > 2 ? integerOf(values[2]) : size;
        if (position < 1 || position > size || wanted < 1)
            return sqlite3_result_null(context);
        wanted = qMin(wanted, size - position + 1);
        resultText(context, fromChars(value, position - 1, wanted));
    });
}

/// INSTR(text, sought[, position[, occurrence]]): a negative position searches backwards from that
/// many characters before the end.
void instr(sqlite3_context* context, int count, sqlite3_value** values)
{
    strict(context, count, values, [&] {
        const Chars value = chars(oracleText(context, values[0]));
        const Chars sought = chars(oracleText(context, values[1]));
        const qint64 position = count > 2 ? integerOf(values[2]) : 1;
        const qint64 occurrence = count > 3 ? integerOf(values[3]) : 1;
        if (occurrence < 1)
            throw ServerError::oracle(1428, QStringLiteral("argument '%1' is out of range").arg(occurrence));
        const qint64 size = value.size();
        const qint64 width = sought.size();
        const auto matchesAt = [&](qint64 at) { return std::equal(sought.begin(), sought.end(), value.begin() + at); };
        qint64 found = 0;
        if (position > 0) {
            for (qint64 at = position - 1; at + width <= size; ++at) {
                if (matchesAt(at) && ++found == occurrence)
                    return sqlite3_result_int64(context, at + 1);
            }
        } else if (position < 0) {
            for (qint64 at = qMin(size + position, size - width); at >= 0; --at) {
                if (matchesAt(at) && ++found == occurrence)
                    return sqlite3_result_int64(context, at + 1);
            }
        }
        sqlite3_result_int64(context, 0);
    });
}

/// REPLACE(text, sought[, replacement]): a null replacement removes what is sought; a null sought
/// leaves the text.
void replace(sqlite3_context* context, int count, sqlite3_value** values)
{
    if (isNull(values[0]))
        return sqlite3_result_null(context);
    guarded(context, [&] {
        QString value = oracleText(context, values[0]);
        if (!isNull(values[1])) {
            const QString sought = oracleText(context, values[1]);
            const QString replacement = count > 2 && !isNull(values[2]) ? oracleText(context, values[2]) : QString();
            if (!sought.isEmpty()) {
                // Refused before the text is built: a short text can grow beyond any memory.
                const qint64 growth = qint64(value.count(sought)) * (replacement.size() - sought.size());
                refuseLongerThanMade(value.size() + growth, value.size());
                value.replace(sought, replacement);
            }
        }
        resultText(context, value);
    });
}

/// UPPER and LOWER: all of Unicode; a plain ASCII text (what searches mostly meet) without a detour
/// through QString.
void changeCase(sqlite3_context* context, sqlite3_value** values, bool toUpper)
{
    if (sqlite3_value_type(values[0]) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
        const int size = sqlite3_value_bytes(values[0]);
        QByteArray changed(text, size);
        bool ascii = true;
        for (char& c : changed) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
            if (toUpper && c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
            else if (!toUpper && c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        }
        WallClock date;
        if (ascii && !dateOf(values[0], date)) {
            if (size == 0)
                return sqlite3_result_null(context);
            return sqlite3_result_text(context, changed.constData(), size, SQLITE_TRANSIENT);
        }
    }
    strict(context, 1, values, [&] {
        const QString value = oracleText(context, values[0]);
        resultText(context, toUpper ? value.toUpper() : value.toLower());
    });
}

void upper(sqlite3_context* context, int, sqlite3_value** values)
{
    changeCase(context, values, true);
}

void lower(sqlite3_context* context, int, sqlite3_value** values)
{
    changeCase(context, values, false);
}

/// The first letter of each word in upper case, the others in lower; words end at any character that
/// is neither letter nor digit.
void initcap(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 1, values, [&] {
        QString value = oracleText(context, values[0]);
        bool wordStart = true;
        for (QChar& c : value) {
            c = wordStart ? c.toUpper() : c.toLower();
            wordStart = !c.isLetterOrNumber();
        }
        resultText(context, value);
    });
}

/// Strips the characters of `set` from the start or the end.
QString stripped(const QString& value, const QString& set, bool leading, bool trailing)
{
    const Chars text = chars(value);
    const Chars strip = chars(set);
    qsizetype from = 0;
    qsizetype to = text.size();
    while (leading && from < to && strip.contains(text[from]))
        ++from;
    while (trailing && to > from && strip.contains(text[to - 1]))
        --to;
    return fromChars(text, from, to - from);
}

void trimSide(sqlite3_context* context, int count, sqlite3_value** values, bool leading)
{
    strict(context, count, values, [&] {
        const QString set = count > 1 ? oracleText(context, values[1]) : QStringLiteral(" ");
        resultText(context, stripped(oracleText(context, values[0]), set, leading, !leading));
    });
}

void ltrim(sqlite3_context* context, int count, sqlite3_value** values)
{
    trimSide(context, count, values, true);
}

void rtrim(sqlite3_context* context, int count, sqlite3_value** values)
{
    trimSide(context, count, values, false);
}

/// TRIM([LEADING | TRAILING | BOTH] [char] FROM text) as zx_trim('L' | 'T' | 'B', char, text).
void trim(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 3, values, [&] {
        const QString mode = text(values[0]);
        const QString set = oracleText(context, values[1]);
        if (chars(set).size() != 1)
            throw ServerError::oracle(30001, QStringLiteral("trim set should have only one character"));
        resultText(context,
            stripped(oracleText(context, values[2]), set, mode != QLatin1String("T"), mode != QLatin1String("L")));
    });
}

/// LPAD and RPAD: the text cut or padded to `length` characters with repeats of the padding.
void pad(sqlite3_context* context, int count, sqlite3_value** values, bool left)
{
    strict(context, count, values, [&] {
        const Chars value = chars(oracleText(context, values[0]));
        const qint64 wanted = integerOf(values[1]);
        const Chars padding = count > 2 ? chars(oracleText(context, values[2])) : Chars {uint(' ')};
        if (wanted < 1 || padding.isEmpty())
            return sqlite3_result_null(context);
        refuseLongerThanMade(wanted);
        if (wanted <= value.size())
            return resultText(context, fromChars(value, 0, wanted));
        Chars fill;
        for (qint64 i = 0; i < wanted - value.size(); ++i)
            fill.append(padding[i % padding.size()]);
        resultText(context, left ? fromChars(fill) + fromChars(value) : fromChars(value) + fromChars(fill));
    });
}

void lpad(sqlite3_context* context, int count, sqlite3_value** values)
{
    pad(context, count, values, true);
}

void rpad(sqlite3_context* context, int count, sqlite3_value** values)
{
    pad(context, count, values, false);
}

} // namespace

void registerTextFunctions(sqlite3* db, const SessionState* session)
{
    struct Entry
    {
        const char* name;
        int arguments; ///< -1: any number
        Function function;
    };
    static const Entry entries[] = {
        {"zx_concat", -1, concat},
        {"zx_text", 1, toText},
        {"zx_length", 1, length},
        {"zx_substr", 2, substr},
        {"zx_substr", 3, substr},
        {"zx_instr", 2, instr},
        {"zx_instr", 3, instr},
        {"zx_instr", 4, instr},
        {"zx_replace", 2, replace},
        {"zx_replace", 3, replace},
        {"zx_upper", 1, upper},
        {"zx_lower", 1, lower},
        {"zx_initcap", 1, initcap},
        {"zx_ltrim", 1, ltrim},
        {"zx_ltrim", 2, ltrim},
        {"zx_rtrim", 1, rtrim},
        {"zx_rtrim", 2, rtrim},
        {"zx_trim", 3, trim},
        {"zx_lpad", 2, lpad},
        {"zx_lpad", 3, lpad},
        {"zx_rpad", 2, rpad},
        {"zx_rpad", 3, rpad},
    };
    for (const Entry& entry : entries)
        define(db, entry.name, entry.arguments, entry.function, session);
}

} // namespace zx::embedded::SqlFunctionKit
