#pragma once

#include "Procedures.h"
#include "StatementAccess.h"

#include <QString>

#include <optional>

namespace zx::embedded {

/// The schema the embedded server runs: its tables and views, its accounts and its procedures.
/// The engine (connection, translator, block parser) calls it; the schema never calls the engine.
class ServerModel
{
public:
    virtual ~ServerModel() = default;

    /// The mark in the header of the files this schema creates (SQLite's application id); 0 for none.
    virtual qint32 applicationId() const { return 0; }

    /// Refuses (throws ServerError) a file that was there already and is not one of the schema's;
    /// called before anything is written to it.
    virtual void checkFile(SqliteDatabase& db) { Q_UNUSED(db); }

    /// Adds the schema's own SQL functions to a connection to one of its files (every connection:
    /// the schema's views may call them).
    virtual void registerFunctions(SqliteDatabase& db) { Q_UNUSED(db); }

    /// Brings the database file up to the schema: creates and fills a new one, applies what an
    /// older one lacks. Called once per file before the first logon.
    virtual void prepare(SqliteDatabase& db) = 0;

    /// Checks a logon; returns the warning text of an accepted logon (ORA-28002, ORA-28011) or an
    /// empty text; throws ServerError (ORA-01017, ORA-28000, ORA-28001). user is as typed.
    virtual QString authenticate(SqliteDatabase& db, const QString& user, const QString& password) = 0;

    /// The stored spelling of a user name (Oracle upper-cases names that are not quoted).
    virtual QString canonicalUser(const QString& user) const { return user.toUpper(); }

    /// Changes a password after checking the old one; also for an expired account, which it opens.
    /// Runs outside any transaction and commits its own work (also that of a refusal).
    virtual void changePassword(
        SqliteDatabase& db, const QString& user, const QString& oldPassword, const QString& newPassword)
        = 0;

    virtual const ProcedureRegistry& procedures() const = 0;

    /// True when the session's statements and calls are checked against its privileges.
    virtual bool restricts(const SessionState& session) const
    {
        Q_UNUSED(session);
        return false;
    }
    /// Throws ServerError (ORA-00942, ORA-01031) unless the session may do all that a statement asks.
    virtual void authorize(SqliteDatabase& db, const SessionState& session, const std::vector<ObjectUse>& uses)
    {
        Q_UNUSED(db);
        Q_UNUSED(session);
        Q_UNUSED(uses);
    }
    /// False when the session may not run the procedure: for it, the procedure does not exist.
    virtual bool mayExecute(SqliteDatabase& db, const SessionState& session, const QString& procedure)
    {
        Q_UNUSED(db);
        Q_UNUSED(session);
        Q_UNUSED(procedure);
        return true;
    }
    /// What authorize and mayExecute decide by, as this session sees it now: a value that changes
    /// with every change of the privilege tables. A session keeps its decisions while it reads the
    /// same value (and the schema and its own transaction stay as they were); none keeps nothing.
    virtual std::optional<qint64> privilegeStamp(SqliteDatabase& db)
    {
        Q_UNUSED(db);
        return std::nullopt;
    }
    /// Columns no statement reads or writes but the schema's own code (see SqliteDatabase::SecretAccess).
    virtual std::vector<ColumnName> secretColumns() const { return {}; }
    /// A command created or dropped tables, views, indexes or triggers (in the session's transaction).
    virtual void schemaChanged(SqliteDatabase& db) { Q_UNUSED(db); }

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
