#include "ZantorixServer.h"

namespace zx::server {

ZantorixServer::ZantorixServer() = default;

void ZantorixServer::prepare(zx::embedded::SqliteDatabase& db)
{
    db.exec(QStringLiteral("CREATE VIEW IF NOT EXISTS dual AS SELECT 'X' AS dummy"));
}

QString ZantorixServer::authenticate(zx::embedded::SqliteDatabase&, const QString&, const QString&)
{
    return {};
}

void ZantorixServer::changePassword(zx::embedded::SqliteDatabase&, const QString&, const QString&, const QString&)
{
}

} // namespace zx::server
