#pragma once

#include "Procedures.h"

#include <QString>

namespace zx::embedded {

/// The schema the embedded server runs: its tables and views, its accounts and its procedures.
/// The engine (connection, translator, block parser) calls it; the schema never calls the engine.
class ServerModel
{
public:
    virtual ~ServerModel() = default;

    /// Brings the database file up to the schema: creates and fills a new one, applies what an
    /// older one lacks. Called once per file before the first logon.
    virtual void prepare(SqliteDatabase& db) = 0;

    /// Checks a logon; returns the warning text of an accepted logon (ORA-28002, ORA-28011) or an
    /// empty text; throws ServerError (ORA-01017, ORA-28000, ORA-28001). user is as typed.
    virtual QString authenticate(SqliteDatabase& db, const QString& user, const QString& password) = 0;

    /// The stored spelling of a user name (Oracle upper-cases names that are not quoted).
    virtual QString canonicalUser(const QString& user) const { return user.trimmed().toUpper(); }

    /// Changes a password after checking the old one; also for an expired account, which it opens.
    virtual void changePassword(SqliteDatabase& db, const QString& user, const QString& oldPassword,
                                const QString& newPassword)
        = 0;

    virtual const ProcedureRegistry& procedures() const = 0;

    /// A statement the SQL translator does not run (CREATE USER, GRANT, ...): returns true when it
    /// handled it, false to leave it to the translator.
    virtual bool executeStatement(CallContext& context, const QString& statement)
    {
        Q_UNUSED(context);
        Q_UNUSED(statement);
        return false;
    }
};

} // namespace zx::embedded
