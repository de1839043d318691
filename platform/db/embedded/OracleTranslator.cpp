#include "OracleTranslator.h"
#include "QueryTranslator.h"
#include "SqlNames.h"
#include "SqlTree.h"

#include <QHash>
#include <QMutex>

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
    const SqlNodes nodes = SqlTree::build(SqlLexer::tokenize(oracleSql));
    return QueryTranslator::statement(SqlSpan(nodes));
}

QString OracleTranslator::tableName(const QString& owner, const QString& object)
{
    return SqlNames::table(owner, object);
}

} // namespace zx::embedded
