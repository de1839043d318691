// Fuzz target: the round trip of a text through an Oracle literal. Any text, written as a literal
// ('...' with quotes doubled) and selected through the translator on SQLite, comes back unchanged;
// an empty text comes back null, as Oracle's. A difference aborts.
#include "platform/db/ServerError.h"
#include "platform/db/embedded/OracleTranslator.h"
#include "platform/db/embedded/Procedures.h"
#include "platform/db/embedded/SqlFunctions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {

struct Database
{
    sqlite3* db = nullptr;
    zx::embedded::SessionState session;

    Database()
    {
        sqlite3_open(":memory:", &db);
        session.user = QStringLiteral("FUZZ");
        zx::embedded::registerSqlFunctions(db, &session);
        sqlite3_exec(db, "CREATE VIEW dual AS SELECT 'X' AS dummy", nullptr, nullptr, nullptr);
    }
};

/// The single value the query gives; false when it fails.
bool selectOne(sqlite3* db, const QString& sql, QByteArray& value, bool& null)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &statement, nullptr) != SQLITE_OK)
        return false;
    const bool row = sqlite3_step(statement) == SQLITE_ROW;
    if (row) {
        null = sqlite3_column_type(statement, 0) == SQLITE_NULL;
        value = QByteArray(
            reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), sqlite3_column_bytes(statement, 0));
    }
    sqlite3_finalize(statement);
    return row;
}

[[noreturn]] void fail(const char* what, const QString& sql)
{
    std::fprintf(stderr, "%s:\n%s\n", what, sql.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Database database;
    // Texts as QString holds them: invalid UTF-8 is replaced before the literal is written.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (text.contains(QChar(0)))
        return 0; // refused by the lexer (ORA-00911)
    const QString literal
        = QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    QString sqlite;
    try {
        sqlite = zx::embedded::OracleTranslator::translateUncached(
            QStringLiteral("select ") + literal + QStringLiteral(" from dual"));
    } catch (const zx::db::ServerError&) {
        fail("literal refused", literal);
    }
    QByteArray value;
    bool null = false;
    if (!selectOne(database.db, sqlite, value, null))
        fail("translation failed on SQLite", sqlite);
    if (text.isEmpty() ? !null : (null || value != text.toUtf8()))
        fail("text changed", sqlite);
    return 0;
}
