#include "OracleTranslator.h"

#include "ExpressionTranslator.h"
#include "QueryTranslator.h"
#include "SqlNames.h"
#include "SqlTree.h"
#include "platform/db/ServerError.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <exception>

namespace zx::embedded {

namespace {
// Searches build a new text for every set of criteria; the cache starts over rather than grow without end.
constexpr qsizetype cacheLimit = 4096;

QMutex g_cacheMutex;
QHash<QString, QString> g_cache;
} // namespace

QString OracleTranslator::translate(const QString& oracleSql)
{
    {
        QMutexLocker lock(&g_cacheMutex);
        const auto it = g_cache.constFind(oracleSql);
        if (it != g_cache.constEnd())
            return *it;
    }
    const QString sqlite = translateUncached(oracleSql);
    QMutexLocker lock(&g_cacheMutex);
    if (g_cache.size() >= cacheLimit)
        g_cache.clear();
    g_cache.insert(oracleSql, sqlite);
    return sqlite;
}

QString OracleTranslator::translateUncached(const QString& oracleSql)
{
    QString sqlite;
    try {
        const SqlNodes nodes = SqlTree::build(SqlLexer::tokenize(oracleSql));
        sqlite = QueryTranslator::statement(SqlSpan(nodes));
    } catch (const zx::db::ServerError&) {
        throw;
    } catch (const std::exception&) {
        // A fault of the translator's own (a range it misread, memory): the statement is refused, the
        // process goes on.
        throw zx::db::ServerError::oracle(900, QStringLiteral("invalid SQL statement") + QLatin1String(faultNote));
    }
    // The last guard: text that would end the statement or hide a part of it never reaches SQLite.
    if (!isSealed(sqlite))
        throw zx::db::ServerError::oracle(911, QStringLiteral("invalid character"));
    return sqlite;
}

std::vector<TypeProbe> OracleTranslator::typeProbes(const QString& oracleSql)
{
    // Only set operators and NVL write probes: other texts are not translated again.
    static const QRegularExpression probed(
        QStringLiteral("UNION|INTERSECT|MINUS|NVL"), QRegularExpression::CaseInsensitiveOption);
    if (!probed.match(oracleSql).hasMatch())
        return {};
    TypeProbes::Collector collector;
    translateUncached(oracleSql);
    return std::move(collector.probes);
}

bool OracleTranslator::isSealed(const QString& sqlite)
{
    const qsizetype size = sqlite.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = sqlite[i];
        const QChar next = i + 1 < size ? sqlite[i + 1] : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quote right after a name would make a blob literal (x'..') of it.
            if (c == QLatin1Char('\'') && i > 0
                && (sqlite[i - 1].isLetterOrNumber() || sqlite[i - 1] == QLatin1Char('_')))
                return false;
            qsizetype end = i + 1;
            for (;; ++end) {
                if (end >= size)
                    return false;
                if (sqlite[end] == c) {
                    if (end + 1 < size && sqlite[end + 1] == c) {
                        ++end;
                        continue;
                    }
                    break;
                }
            }
            i = end;
        } else if ((c == QLatin1Char('-') && next == QLatin1Char('-'))
            || (c == QLatin1Char('/') && next == QLatin1Char('*')) || c == QLatin1Char(';') || c == QLatin1Char('[')
            || c == QLatin1Char('`') || c == QChar(0)) {
            return false;
        }
    }
    return true;
}

bool OracleTranslator::writesFunction(const QString& name)
{
    static const QSet<QString> written = [] {
        // Written by the rewrites and operators rather than for a function of Oracle's: LIKE (like,
        // glob), the hierarchy's ancestor keys (instr, substr, length, coalesce), blank-padded
        // comparison (rtrim), ROWNUM and grouping sets (count, row_number).
        QSet<QString> names {QStringLiteral("like"), QStringLiteral("glob"), QStringLiteral("instr"),
            QStringLiteral("substr"), QStringLiteral("length"), QStringLiteral("coalesce"), QStringLiteral("rtrim"),
            QStringLiteral("count"), QStringLiteral("row_number"), QStringLiteral("ifnull"), QStringLiteral("max"),
            QStringLiteral("min"), QStringLiteral("sum")};
        for (const QString& function : ExpressionTranslator::sqliteFunctions())
            names.insert(function);
        return names;
    }();
    const QString lower = name.toLower();
    return lower.startsWith(QLatin1String("zx_")) || written.contains(lower);
}

QString OracleTranslator::tableName(const QString& owner, const QString& object)
{
    return SqlNames::table(owner, object);
}

} // namespace zx::embedded
