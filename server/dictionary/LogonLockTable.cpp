#include "LogonLockTable.h"

#include "LogonFailures.h"
#include "platform/db/ServerError.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/SqliteDatabase.h"

#include <sqlite3.h>

namespace zx::server {

using zx::embedded::SqliteDatabase;

namespace {

/// zx_logon_lock(username): a table of one row, the moment failed logons recorded beside the
/// database locked the account, or of none. A table, so that its column keeps the declared type
/// DATE through the views that read it.
struct LockTable
{
    sqlite3_vtab base {};
    LogonFailures* failures = nullptr;
};

struct LockCursor
{
    sqlite3_vtab_cursor base {};
    QByteArray lockedAt; ///< the stored date text; empty: no row
    bool done = true;
};

int connectLocks(sqlite3* db, void* failures, int, const char* const*, sqlite3_vtab** table, char**)
{
    const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(locked_at DATE, username HIDDEN)");
    if (rc != SQLITE_OK)
        return rc;
    auto* made = new LockTable;
    made->failures = static_cast<LogonFailures*>(failures);
    *table = &made->base;
    return SQLITE_OK;
}

int disconnectLocks(sqlite3_vtab* table)
{
    delete reinterpret_cast<LockTable*>(table);
    return SQLITE_OK;
}

/// Only with the user name given (the hidden column, as the function's argument).
int bestLockIndex(sqlite3_vtab*, sqlite3_index_info* info)
{
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& constraint = info->aConstraint[i];
        if (constraint.iColumn == 1 && constraint.op == SQLITE_INDEX_CONSTRAINT_EQ && constraint.usable) {
            info->aConstraintUsage[i].argvIndex = 1;
            info->aConstraintUsage[i].omit = 1;
            info->estimatedCost = 1;
            info->estimatedRows = 1;
            return SQLITE_OK;
        }
    }
    return SQLITE_CONSTRAINT;
}

int openLocks(sqlite3_vtab*, sqlite3_vtab_cursor** cursor)
{
    *cursor = &(new LockCursor)->base;
    return SQLITE_OK;
}

int closeLocks(sqlite3_vtab_cursor* cursor)
{
    delete reinterpret_cast<LockCursor*>(cursor);
    return SQLITE_OK;
}

int filterLocks(sqlite3_vtab_cursor* base, int, const char*, int arguments, sqlite3_value** values)
{
    auto* cursor = reinterpret_cast<LockCursor*>(base);
    auto* table = reinterpret_cast<LockTable*>(base->pVtab);
    cursor->lockedAt.clear();
    const auto* user = arguments > 0 ? reinterpret_cast<const char*>(sqlite3_value_text(values[0])) : nullptr;
    if (user) {
        try {
            const QDateTime lockedAt = table->failures->pending(QString::fromUtf8(user)).lockedAt;
            if (lockedAt.isValid())
                cursor->lockedAt = zx::embedded::DateText::fromDateTime(lockedAt).toUtf8();
        } catch (const zx::db::ServerError& error) {
            sqlite3_free(table->base.zErrMsg);
            table->base.zErrMsg = sqlite3_mprintf("%s", error.message().toUtf8().constData());
            return SQLITE_ERROR;
        }
    }
    cursor->done = cursor->lockedAt.isEmpty();
    return SQLITE_OK;
}

int nextLock(sqlite3_vtab_cursor* cursor)
{
    reinterpret_cast<LockCursor*>(cursor)->done = true;
    return SQLITE_OK;
}

int lockEnds(sqlite3_vtab_cursor* cursor)
{
    return reinterpret_cast<LockCursor*>(cursor)->done ? 1 : 0;
}

int lockColumn(sqlite3_vtab_cursor* base, sqlite3_context* context, int column)
{
    const auto* cursor = reinterpret_cast<LockCursor*>(base);
    if (column == 0)
        sqlite3_result_text(context, cursor->lockedAt.constData(), int(cursor->lockedAt.size()), SQLITE_TRANSIENT);
    else
        sqlite3_result_null(context);
    return SQLITE_OK;
}

int lockRowId(sqlite3_vtab_cursor*, sqlite3_int64* rowId)
{
    *rowId = 1;
    return SQLITE_OK;
}

const sqlite3_module lockModule = [] {
    sqlite3_module module {};
    module.xConnect = connectLocks;
    module.xBestIndex = bestLockIndex;
    module.xDisconnect = disconnectLocks;
    module.xOpen = openLocks;
    module.xClose = closeLocks;
    module.xFilter = filterLocks;
    module.xNext = nextLock;
    module.xEof = lockEnds;
    module.xColumn = lockColumn;
    module.xRowid = lockRowId;
    return module;
}();

} // namespace

void LogonLockTable::registerOn(SqliteDatabase& db)
{
    // Eponymous (no xCreate): it exists in every connection it is registered on, as a function does.
    sqlite3_create_module_v2(db.handle(), "zx_logon_lock", &lockModule, new LogonFailures(db.path()),
        [](void* failures) { delete static_cast<LogonFailures*>(failures); });
}

} // namespace zx::server
