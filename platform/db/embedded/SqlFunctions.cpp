#include "SqlFunctions.h"
#include "Procedures.h"

#include <sqlite3.h>

namespace zx::embedded {

namespace {
void sessionUser(sqlite3_context* context, int, sqlite3_value**)
{
    const auto* session = static_cast<const SessionState*>(sqlite3_user_data(context));
    const QByteArray user = session->user.toUtf8();
    sqlite3_result_text(context, user.constData(), int(user.size()), SQLITE_TRANSIENT);
}
} // namespace

void registerSqlFunctions(sqlite3* db, const SessionState* session)
{
    sqlite3_create_function_v2(db, "zx_user", 0, SQLITE_UTF8, const_cast<SessionState*>(session), sessionUser,
                               nullptr, nullptr, nullptr);
}

} // namespace zx::embedded
