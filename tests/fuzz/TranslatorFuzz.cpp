// Fuzz target: any text given to the translator is either refused with an Oracle error or becomes
// SQLite text with no comment, no ";" and no open quote outside its literals (checked by SQLite's own
// tokenizer), and never needs the translator's last guard (OracleTranslator::isSealed) to refuse it.
// Whether it is one query is told of it without a fault. A violation aborts.
#include "platform/db/ServerError.h"
#include "platform/db/embedded/OracleTranslator.h"
#include "platform/db/embedded/QueryTranslator.h"
#include "platform/db/embedded/SqlLexer.h"
#include "platform/db/embedded/SqlTree.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {

bool outsideAt(const QByteArray& sql, qsizetype end)
{
    return sqlite3_complete((sql.left(end) + ";").constData()) == 1;
}

bool sealed(const QString& sqlite)
{
    const QByteArray sql = sqlite.toUtf8();
    if (sql.contains('\0') || sqlite3_complete(sql.constData()) != 0 || !outsideAt(sql, sql.size()))
        return false;
    for (qsizetype i = 0; i + 1 < sql.size(); ++i) {
        const bool comment = (sql[i] == '-' && sql[i + 1] == '-') || (sql[i] == '/' && sql[i + 1] == '*');
        if (comment && outsideAt(sql, i))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString oracle = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // Whether a text is one query (a report's SQL, a cursor's) is told of any text, or refused.
    try {
        zx::embedded::SqlLexer::isQuery(oracle);
    } catch (const zx::db::ServerError&) { }
    QString sqlite;
    try {
        sqlite = zx::embedded::OracleTranslator::translateUncached(oracle);
    } catch (const zx::db::ServerError& error) {
        // An exception of the translator's own, caught at its boundary, is a fault all the same.
        if (error.message().contains(QLatin1String(zx::embedded::OracleTranslator::faultNote))) {
            std::fprintf(stderr, "the translator failed: %s\n", error.message().toUtf8().constData());
            std::abort();
        }
        // ORA-00911 for text the lexer reads is the translator's last guard refusing its own output.
        if (error.code() == 911) {
            try {
                zx::embedded::SqlLexer::tokenize(oracle);
            } catch (const zx::db::ServerError&) {
                return 0;
            }
            const zx::embedded::SqlNodes nodes = zx::embedded::SqlTree::build(zx::embedded::SqlLexer::tokenize(oracle));
            std::fprintf(stderr, "the guard refused the translation:\n%s\n",
                zx::embedded::QueryTranslator::statement(zx::embedded::SqlSpan(nodes)).toUtf8().constData());
            std::abort();
        }
        return 0;
    }
    if (!sealed(sqlite)) {
        std::fprintf(stderr, "unsealed translation:\n%s\n", sqlite.toUtf8().constData());
        std::abort();
    }
    return 0;
}
