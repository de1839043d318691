#pragma once

#include "SqliteDatabase.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace zx::embedded {

/// What the server knows of one logged-on session.
struct SessionState
{
    QString user; ///< upper case
    QString currentSchema; ///< set by P_SYS_SET_CURRENT_SCHEMA
    QVariantMap variables; ///< package state kept for the session (ids remembered between calls)
    QString dateFormat = QStringLiteral("DD-MON-RR"); ///< NLS_DATE_FORMAT: dates as text, texts as dates
    /// Set in variables by a CREATE of a unit that did not compile: the statement succeeds, with
    /// ORA-24344 as its answer.
    static inline const QString compiledWithErrors = QStringLiteral("zx.compiledWithErrors");
};

/// What a procedure works with: the session's database connection and state.
class CallContext
{
public:
    CallContext(SqliteDatabase& db, SessionState& session, QString procedure)
        : m_db(db)
        , m_session(session)
        , m_procedure(std::move(procedure))
    { }

    SqliteDatabase& db() const { return m_db; }
    SessionState& session() const { return m_session; }
    const QString& user() const { return m_session.user; }
    const QString& procedure() const { return m_procedure; }

    /// Raises the application error: "ORA-20010: <message>" and the stack line naming the procedure.
    [[noreturn]] void fail(const QString& message) const;
    /// The same error text, for callers that build the error themselves.
    static zx::db::ServerError applicationError(const QString& procedure, const QString& message);

    /// Sets the value an OUT or IN OUT parameter (by its argument index) gives back to the caller.
    void setOutput(int index, const QVariant& value) { m_outputs.insert(index, value); }
    const QHash<int, QVariant>& outputs() const { return m_outputs; }

private:
    SqliteDatabase& m_db;
    SessionState& m_session;
    QString m_procedure;
    QHash<int, QVariant> m_outputs;
};

/// A procedure receives its arguments already evaluated: null, qint64, double, QString or QDateTime.
using ProcedureBody = std::function<void(CallContext& context, const QVariantList& arguments)>;

struct Procedure
{
    QString name; ///< upper case, without owner
    QStringList parameters; ///< names in call order; a call must give exactly this many arguments
    ProcedureBody body;
    /// The procedure runs DDL (CREATE USER, ALTER USER, ...), which in Oracle commits the session's
    /// work: a successful call ends the transaction with a commit.
    bool commitsLikeDdl = false;
    /// The OUT and IN OUT parameters (names among parameters): their arguments must be bind
    /// variables, which take the values the body sets with CallContext::setOutput.
    QStringList outParameters;
    /// The reading part of a procedure that runs SQL the caller gave: it runs before the call's
    /// write transaction begins when the session holds none, so that only the short write after it
    /// holds SQLite's write lock. What it returns is handed to body as one more, last argument.
    std::function<QVariant(CallContext& context, const QVariantList& arguments)> read;
};

/// The procedures of the schema, by name.
class ProcedureRegistry
{
public:
    void add(Procedure procedure);
    /// nullptr when unknown; the name may carry the owner prefix and any case.
    const Procedure* find(const QString& name) const;
    QStringList names() const;

private:
    QHash<QString, Procedure> m_procedures;
};

} // namespace zx::embedded
