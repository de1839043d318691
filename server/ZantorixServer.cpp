#include "ZantorixServer.h"

#include "SchemaUpgrade.h"
#include "dictionary/Accounts.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "procedures/AreaProcedures.h"
#include "seed/DemoAccounts.h"
#include "seed/TrailGenerator.h"

namespace zx::server {

ZantorixServer::ZantorixServer()
{
    registerSysProcedures(m_procedures);
    registerAcmProcedures(m_procedures);
    registerItsProcedures(m_procedures);
    registerPolicyProcedures(m_procedures);
    registerPolicyMemberProcedures(m_procedures);
    registerAcmUserProcedures(m_procedures);
    registerTrailProcedures(m_procedures);
    registerAdminAcmProcedures(m_procedures);
    registerAdminSysProcedures(m_procedures);
    registerAdminPrivilegeProcedures(m_procedures);
}

void ZantorixServer::prepare(zx::embedded::SqliteDatabase& db)
{
    SchemaUpgrade::apply(
        db, SchemaUpgrade::builtInScripts(), [](zx::embedded::SqliteDatabase& db, const QString& script) {
            if (script == QLatin1String(DemoAccounts::afterScript))
                DemoAccounts::create(db);
            if (script == QLatin1String(TrailGenerator::afterScript))
                TrailGenerator::seedDemo(db);
        });
}

QString ZantorixServer::authenticate(zx::embedded::SqliteDatabase& db, const QString& user, const QString& password)
{
    // Most logons change nothing and only read, so they never wait for another session's open
    // transaction. One that records something (a failure, a lock, the grace period) runs again in
    // a write transaction, committed also when the logon is refused.
    Accounts accounts(db);
    if (const auto outcome = accounts.logOnWithoutChange(user, password)) {
        if (outcome->error)
            throw *outcome->error;
        return outcome->warning;
    }
    db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    QString warning;
    try {
        warning = accounts.logOn(user, password);
    } catch (const zx::db::ServerError&) {
        db.exec(QStringLiteral("COMMIT"));
        throw;
    } catch (...) {
        db.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    db.exec(QStringLiteral("COMMIT"));
    return warning;
}

QString ZantorixServer::canonicalUser(const QString& user) const
{
    return Accounts::canonicalName(user);
}

void ZantorixServer::changePassword(
    zx::embedded::SqliteDatabase& db, const QString& user, const QString& oldPassword, const QString& newPassword)
{
    Accounts(db).changePassword(user, oldPassword, newPassword);
}

} // namespace zx::server
