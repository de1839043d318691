#include "ZantorixServer.h"

#include "SchemaUpgrade.h"
#include "dictionary/Accounts.h"
#include "dictionary/LogonLockTable.h"
#include "dictionary/ObjectCatalog.h"
#include "dictionary/Privileges.h"
#include "dictionary/Statements.h"
#include "dictionary/ViewDependencies.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "procedures/AreaProcedures.h"
#include "procedures/ArgumentColumns.h"
#include "procedures/PolicyAuditSettings.h"
#include "procedures/RuleProcedures.h"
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
    registerRuleProcedures(m_procedures);
    registerFactorProcedures(m_procedures);
    registerCacheProcedures(m_procedures);
    registerFgaProcedures(m_procedures);
    registerDmlRuleProcedures(m_procedures);
    registerAuditProcedures(m_procedures);
    registerAudPolProcedures(m_procedures);
    registerRptProcedures(m_procedures);
    registerAdminAcmProcedures(m_procedures);
    registerAdminSysProcedures(m_procedures);
    registerAdminPrivilegeProcedures(m_procedures);
    registerAlertProcedures(m_procedures);
    guardArguments(m_procedures);
}

namespace {

/// Runs work in a write transaction of its own. A refusal (ServerError) commits what the work
/// recorded before it (failed logons count); any other failure rolls back.
template<typename Work> void inWriteTransaction(zx::embedded::SqliteDatabase& db, Work&& work)
{
    db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        work();
    } catch (const zx::db::ServerError&) {
        db.exec(QStringLiteral("COMMIT"));
        throw;
    } catch (...) {
        db.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    db.exec(QStringLiteral("COMMIT"));
}

} // namespace

/// A file is ours when it carries the mark or, made before the mark, holds the version history.
void ZantorixServer::checkFile(zx::embedded::SqliteDatabase& db)
{
    if (db.scalar(QStringLiteral("PRAGMA application_id")).toInt() == ZantorixServer::fileMark)
        return;
    if (!db.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'sys_version'"))
             .isNull())
        return;
    const bool empty = db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt() == 0;
    throw zx::embedded::SqliteDatabase::notADatabase(db.path(),
        empty ? QStringLiteral("the file is empty, not a Zantorix database")
              : QStringLiteral("not a Zantorix database"));
}

void ZantorixServer::prepare(zx::embedded::SqliteDatabase& db)
{
    SchemaUpgrade::apply(
        db, SchemaUpgrade::builtInScripts(), [](zx::embedded::SqliteDatabase& db, const QString& script) {
            if (script == QLatin1String(DemoAccounts::afterScript))
                DemoAccounts::create(db);
            if (script == QLatin1String(DemoAccounts::benchAfterScript))
                DemoAccounts::createBench(db);
            if (script == QLatin1String(TrailGenerator::afterScript))
                TrailGenerator::seedDemo(db);
            // The demo policies' active audits are the database's settings from the start.
            if (script == QLatin1String("097_settings_and_columns.sql"))
                followPolicyAudits(db);
            // A file made before the views' dependencies were kept gets those of its views.
            if (script == QLatin1String("100_view_dependencies.sql"))
                ViewDependencies::recordExisting(db);
        });
    // A demo trail left for hours or days gets recent rows again, so the trail monitor shows some.
    // Only a stale trail writes (each batch in its own savepoint); a recent one takes no lock.
    // A logon waits for no other session's transaction: the top-up is left for another time then.
    db.setBusyTimeout(0);
    try {
        TrailGenerator::topUpRecent(db);
    } catch (const zx::db::ServerError& error) {
        db.setBusyTimeout(zx::embedded::SqliteDatabase::defaultBusyTimeoutMs);
        if (error.code() != 54)
            throw;
    }
    db.setBusyTimeout(zx::embedded::SqliteDatabase::defaultBusyTimeoutMs);
    // Most openings find the object list current and only read.
    if (ObjectCatalog::isCurrent(db, m_procedures.names()))
        return;
    inWriteTransaction(db, [&] { ObjectCatalog::synchronize(db, m_procedures.names()); });
}

void ZantorixServer::registerFunctions(zx::embedded::SqliteDatabase& db)
{
    LogonLockTable::registerOn(db);
}

QString ZantorixServer::authenticate(zx::embedded::SqliteDatabase& db, const QString& user, const QString& password)
{
    const QString warning = checkPassword(db, user, password);
    // A user whose password is right still needs CREATE SESSION, granted directly, to PUBLIC or
    // through a role enabled at logon.
    const QString name = Accounts::canonicalName(user);
    if (!Privileges(db, name).holdsSystem(QStringLiteral("CREATE SESSION")))
        throw zx::db::ServerError::oracle(
            1045, QStringLiteral("user %1 lacks CREATE SESSION privilege; logon denied").arg(name));
    return warning;
}

QString ZantorixServer::checkPassword(zx::embedded::SqliteDatabase& db, const QString& user, const QString& password)
{
    // A database without a file: most logons change nothing and only read; one that records
    // something (a failure, a lock, the grace period) runs again in a write transaction, committed
    // also when the logon is refused.
    Accounts accounts(db);
    if (accounts.failures().available()) {
        // A logon waits for no session's transaction: its failure is recorded beside the database.
        const LogonOutcome outcome = accounts.logOnWithoutWaiting(user, password);
        if (outcome.error)
            throw *outcome.error;
        return outcome.warning;
    }
    if (const auto outcome = accounts.logOnWithoutChange(user, password)) {
        if (outcome->error)
            throw *outcome->error;
        return outcome->warning;
    }
    QString warning;
    inWriteTransaction(db, [&] { warning = accounts.logOn(user, password); });
    return warning;
}

QString ZantorixServer::canonicalUser(const QString& user) const
{
    return Accounts::canonicalName(user);
}

void ZantorixServer::changePassword(
    zx::embedded::SqliteDatabase& db, const QString& user, const QString& oldPassword, const QString& newPassword)
{
    // A refused change is committed too: a wrong old password counts as a failed logon.
    inWriteTransaction(db, [&] { Accounts(db).changePassword(user, oldPassword, newPassword); });
}

bool ZantorixServer::restricts(const zx::embedded::SessionState& session) const
{
    return session.user != SchemaUpgrade::owner;
}

void ZantorixServer::authorize(zx::embedded::SqliteDatabase& db, const zx::embedded::SessionState& session,
    const std::vector<zx::embedded::ObjectUse>& uses)
{
    Privileges(db, session.user).authorize(uses);
}

bool ZantorixServer::mayExecute(
    zx::embedded::SqliteDatabase& db, const zx::embedded::SessionState& session, const QString& procedure)
{
    return Privileges(db, session.user).holds(SchemaUpgrade::owner, procedure, QStringLiteral("EXECUTE"));
}

std::optional<qint64> ZantorixServer::privilegeStamp(zx::embedded::SqliteDatabase& db)
{
    return Privileges::generation(db);
}

std::vector<zx::embedded::ColumnName> ZantorixServer::secretColumns() const
{
    return {{"sys_user", "password_verifier"}, {"sys_role", "password_verifier"}};
}

void ZantorixServer::schemaChanged(zx::embedded::SqliteDatabase& db)
{
    ObjectCatalog::synchronize(db, m_procedures.names());
}

bool ZantorixServer::executeStatement(zx::embedded::CallContext& context, const QString& statement)
{
    return Statements::execute(context, statement);
}

} // namespace zx::server
