// Functions report authors use beyond the console's own: arithmetic (POWER, SQRT, LN, EXP, LOG,
// REMAINDER), characters (ASCII, CHR, TRANSLATE), CHAR padding, LISTAGG, and the checks by which the
// translator refuses what Oracle refuses (a scalar subquery's second row, NVL of a number and a text).

#include "MemoryBound.h"
#include "SqlFunctionKit.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace zx::embedded::SqlFunctionKit {

namespace {

[[noreturn]] void outOfRange(double value)
{
    throw ServerError::oracle(
        1428, QStringLiteral("argument '%1' is out of range").arg(OracleNumberFormat::plain(value)));
}

/// A result of binary arithmetic taken back to Oracle's decimal value.
void resultDecimal(sqlite3_context* context, double value)
{
    resultNumber(context, std::isfinite(value) ? OracleNumberFormat::decimal(value) : value);
}

void power(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 2, values, [&] {
        const double base = numberOf(values[0]);
        const double exponent = numberOf(values[1]);
        // A negative base takes whole exponents only.
        if (base < 0 && exponent != std::trunc(exponent))
            outOfRange(exponent);
        resultDecimal(context, std::pow(base, exponent));
    });
}

void squareRoot(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 1, values, [&] {
        const double value = numberOf(values[0]);
        if (value < 0)
            outOfRange(value);
        resultDecimal(context, std::sqrt(value));
    });
}

void naturalLog(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 1, values, [&] {
        const double value = numberOf(values[0]);
        if (value <= 0)
            outOfRange(value);
        resultDecimal(context, std::log(value));
    });
}

void exponential(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 1, values, [&] { resultDecimal(context, std::exp(numberOf(values[0]))); });
}

/// LOG(base, value).
void logarithm(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 2, values, [&] {
        const double base = numberOf(values[0]);
        const double value = numberOf(values[1]);
        if (base <= 0 || base == 1)
            outOfRange(base);
        if (value <= 0)
            outOfRange(value);
        resultDecimal(context, std::log(value) / std::log(base));
    });
}

/// REMAINDER(n2, n1): n2 - n1 * N, N the integer nearest n2 / n1 (the even one of two).
void remainder(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 2, values, [&] {
        const double dividend = numberOf(values[0]);
        const double divisor = numberOf(values[1]);
        if (divisor == 0)
            throw ServerError::oracle(1476, QStringLiteral("divisor is equal to zero"));
        resultDecimal(context, std::remainder(dividend, divisor));
    });
}

/// ASCII: the code of the first character in the database character set (UTF-8 bytes read as one number).
void ascii(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 1, values, [&] {
        const QString value = oracleText(context, values[0]);
        if (value.isEmpty())
            return sqlite3_result_null(context);
        const QByteArray bytes = QString(value.at(0).isHighSurrogate() ? value.left(2) : value.left(1)).toUtf8();
        qint64 code = 0;
        for (const char byte : bytes)
            code = code * 256 + quint8(byte);
        sqlite3_result_int64(context, code);
    });
}

/// CHR: the character of a code in the database character set (UTF-8).
void chr(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 1, values, [&] {
        qint64 code = integerOf(values[0]);
        if (code < 0 || code > 0xffffffffLL)
            outOfRange(double(code));
        QByteArray bytes;
        do {
            bytes.prepend(char(code & 0xff));
            code >>= 8;
        } while (code > 0);
        resultText(context, QString::fromUtf8(bytes));
    });
}

/// TRANSLATE(text, from, to): each character of `from` becomes the one at its place in `to`, or goes
/// when `to` is shorter.
void translate(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 3, values, [&] {
        const QList<uint> text = oracleText(context, values[0]).toUcs4();
        const QList<uint> from = oracleText(context, values[1]).toUcs4();
        const QList<uint> to = oracleText(context, values[2]).toUcs4();
        QList<uint> result;
        for (const uint c : text) {
            const qsizetype at = from.indexOf(c);
            if (at < 0)
                result.append(c);
            else if (at < to.size())
                result.append(to[at]);
        }
        resultText(context, QString::fromUcs4(reinterpret_cast<const char32_t*>(result.constData()), result.size()));
    });
}

/// TO_NUMBER(text, model).
void toNumberByModel(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 2, values, [&] {
        if (isNumeric(values[0]))
            return sqlite3_result_value(context, values[0]);
        resultNumber(context, OracleNumberFormat::parse(text(values[0]), text(values[1])));
    });
}

/// CAST(x AS CHAR(n)): blank-padded to n characters; a longer value is ORA-25137.
void blankPadded(sqlite3_context* context, int, sqlite3_value** values)
{
    strict(context, 2, values, [&] {
        const QString value = oracleText(context, values[0]);
        const qint64 length = integerOf(values[1]);
        const qsizetype size = value.toUcs4().size();
        if (length < 1 || length > 2000 || size > length)
            throw ServerError::oracle(25137, QStringLiteral("Data value out of range"));
        resultText(context, value + QString(length - size, QLatin1Char(' ')));
    });
}

/// NVL(x, text): a number x refuses a text that is not one (Oracle converts the text to x's type).
void nvlOfText(sqlite3_context* context, int, sqlite3_value** values)
{
    guarded(context, [&] {
        if (isNumeric(values[0]))
            throw ServerError::oracle(1722, QStringLiteral("invalid number"));
        sqlite3_result_value(context, isNull(values[0]) ? values[1] : values[0]);
    });
}

/// Null for the row count of a scalar subquery that gives at most one row; ORA-01427 otherwise.
void oneRow(sqlite3_context* context, int, sqlite3_value** values)
{
    guarded(context, [&] {
        if (sqlite3_value_int64(values[0]) > 1)
            throw ServerError::oracle(1427, QStringLiteral("single-row subquery returns more than one row"));
        sqlite3_result_null(context);
    });
}

/// 1 when a hierarchical query's child is no ancestor of its parent (its place in the ancestors' keys is
/// 0); ORA-01436 otherwise.
void noLoop(sqlite3_context* context, int, sqlite3_value** values)
{
    guarded(context, [&] {
        if (sqlite3_value_int64(values[0]) > 0)
            throw ServerError::oracle(1436, QStringLiteral("CONNECT BY loop in user data"));
        sqlite3_result_int(context, 1);
    });
}

/// One sort key of LISTAGG's WITHIN GROUP.
struct SortKey
{
    int type = SQLITE_NULL;
    double number = 0;
    QString text;
};

struct ListaggRow
{
    QString value;
    std::vector<SortKey> keys;
};

struct ListaggState
{
    std::vector<ListaggRow> rows;
    std::vector<int> orders; ///< per key: 1 descending, 2 nulls first
    QString separator;
    /// The UTF-16 units of the values and separators so far (never more than their UTF-8 bytes) and
    /// of the text keys: what the state holds is refused as it grows, not at the end.
    qint64 valueUnits = 0;
    qint64 keyUnits = 0;
};

/// The result is a VARCHAR2 of SQL.
constexpr qint64 listaggBytes = 4000;

void refuseListaggBeyond(qint64 bytes)
{
    if (bytes > listaggBytes)
        throw ServerError::oracle(1489, QStringLiteral("result of string concatenation is too long"));
}

ListaggState* listaggState(sqlite3_context* context, bool create)
{
    auto** slot = static_cast<ListaggState**>(sqlite3_aggregate_context(context, create ? sizeof(ListaggState*) : 0));
    if (!slot)
        return nullptr;
    if (!*slot && create)
        *slot = new ListaggState;
    return *slot;
}

/// zx_listagg(value, separator, key1, order1, key2, order2, ...).
void listaggStep(sqlite3_context* context, int count, sqlite3_value** values)
{
    guarded(context, [&] {
        ListaggState* state = listaggState(context, true);
        if (!state)
            return sqlite3_result_error_nomem(context);
        if (isNull(values[0]))
            return; // nulls are left out
        if (state->rows.empty()) {
            state->separator = isNull(values[1]) ? QString() : oracleText(context, values[1]);
            for (int i = 3; i < count; i += 2)
                state->orders.push_back(int(sqlite3_value_int(values[i])));
        }
        ListaggRow row {oracleText(context, values[0]), {}};
        state->valueUnits += row.value.size() + (state->rows.empty() ? 0 : state->separator.size());
        refuseListaggBeyond(state->valueUnits);
        for (int i = 2; i + 1 < count; i += 2) {
            SortKey key;
            key.type = sqlite3_value_type(values[i]);
            if (key.type == SQLITE_INTEGER || key.type == SQLITE_FLOAT)
                key.number = sqlite3_value_double(values[i]);
            else if (key.type != SQLITE_NULL)
                key.text = text(values[i]);
            state->keyUnits += key.text.size();
            row.keys.push_back(std::move(key));
        }
        if (state->keyUnits > longestMadeText)
            throw MemoryBound::outOfMemory(); // keys beyond what a sort of 4000 bytes of values needs
        state->rows.push_back(std::move(row));
    });
}

/// -1, 0, 1 as a sorts before, with or after b under `order`.
int compareKeys(const SortKey& a, const SortKey& b, int order)
{
    const bool descending = order & 1;
    const bool nullsFirst = order & 2;
    if (a.type == SQLITE_NULL || b.type == SQLITE_NULL) {
        if (a.type == b.type)
            return 0;
        return (a.type == SQLITE_NULL) == nullsFirst ? -1 : 1;
    }
    const bool aNumber = a.type == SQLITE_INTEGER || a.type == SQLITE_FLOAT;
    const bool bNumber = b.type == SQLITE_INTEGER || b.type == SQLITE_FLOAT;
    int result = 0;
    if (aNumber && bNumber)
        result = a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    else if (aNumber != bNumber)
        result = aNumber ? -1 : 1;
    else
        result = a.text.compare(b.text);
    result = result < 0 ? -1 : (result > 0 ? 1 : 0);
    return descending ? -result : result;
}

void listaggFinal(sqlite3_context* context)
{
    std::unique_ptr<ListaggState> state(listaggState(context, false));
    guarded(context, [&] {
        if (!state || state->rows.empty())
            return sqlite3_result_null(context);
        std::stable_sort(state->rows.begin(), state->rows.end(), [&](const ListaggRow& a, const ListaggRow& b) {
            for (size_t k = 0; k < a.keys.size(); ++k) {
                const int order = compareKeys(a.keys[k], b.keys[k], state->orders[k]);
                if (order != 0)
                    return order < 0;
            }
            return false;
        });
        QString result;
        for (size_t i = 0; i < state->rows.size(); ++i) {
            if (i > 0)
                result += state->separator;
            result += state->rows[i].value;
        }
        refuseListaggBeyond(result.toUtf8().size());
        resultText(context, result);
    });
}

} // namespace

void registerReportFunctions(sqlite3* db, const SessionState* session)
{
    struct Entry
    {
        const char* name;
        int arguments; ///< -1: any number
        Function function;
    };
    static const Entry entries[] = {
        {"zx_power", 2, power},
        {"zx_sqrt", 1, squareRoot},
        {"zx_ln", 1, naturalLog},
        {"zx_exp", 1, exponential},
        {"zx_log", 2, logarithm},
        {"zx_remainder", 2, remainder},
        {"zx_ascii", 1, ascii},
        {"zx_chr", 1, chr},
        {"zx_translate", 3, translate},
        {"zx_char", 2, blankPadded},
        {"zx_to_number", 2, toNumberByModel},
        {"zx_nvl", 2, nvlOfText},
        {"zx_one_row", 1, oneRow},
        {"zx_no_loop", 1, noLoop},
    };
    for (const Entry& entry : entries)
        define(db, entry.name, entry.arguments, entry.function, session);
    sqlite3_create_function_v2(db, "zx_listagg", -1, SQLITE_UTF8, const_cast<SessionState*>(session), nullptr,
        listaggStep, listaggFinal, nullptr);
}

} // namespace zx::embedded::SqlFunctionKit
