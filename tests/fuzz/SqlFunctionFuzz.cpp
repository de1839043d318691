// Fuzz target: the SQL functions the translation calls. The input is a select list; it is translated
// as "select <input> from t" and run on SQLite with the functions registered, over a table of
// numbers, texts, dates and nulls. Errors are fine answers; a crash, a sanitizer report or a hang
// is a fault.
#include "platform/db/ServerError.h"
#include "platform/db/embedded/OracleTranslator.h"
#include "platform/db/embedded/Procedures.h"
#include "platform/db/embedded/SqlFunctions.h"

#include <cstdint>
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
        sqlite3_exec(db,
            "CREATE VIEW dual AS SELECT 'X' AS dummy; CREATE TABLE t(a, b, c);"
            "INSERT INTO t VALUES (1, 'abc', '2020-01-01 00:00:00.000000'), (2.5, NULL, 'x'),"
            "(-3, 'ÉLAN', 1e300);",
            nullptr, nullptr, nullptr);
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1000000);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Database database;
    QString sql;
    try {
        sql = zx::embedded::OracleTranslator::translateUncached(QStringLiteral("select ")
            + QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)) + QStringLiteral(" from t"));
    } catch (const zx::db::ServerError&) {
        return 0;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database.db, utf8.constData(), int(utf8.size()), &statement, nullptr) == SQLITE_OK) {
        for (int row = 0; row < 10 && sqlite3_step(statement) == SQLITE_ROW; ++row) { }
    }
    sqlite3_finalize(statement);
    return 0;
}
