#pragma once

#include "ServerModel.h"
#include "platform/db/Driver.h"

#include <QHash>

#include <memory>
#include <optional>

namespace zx::embedded {

class CallLimit;
class SessionMark;
struct ProcedureCall;
struct SessionStatement;

/// One session of the embedded server on its own SQLite connection.
/// Its transaction begins with the first change; each command undoes only itself when it fails
/// (inside an open transaction it runs in a savepoint); a command that changed nothing leaves no
/// transaction open. When a
/// failure makes SQLite roll back the whole transaction, the command's error says so (ORA-02091
/// with the cause) and the next command starts a new transaction.
class EmbeddedConnection : public zx::db::Connection
{
public:
    EmbeddedConnection(std::shared_ptr<ServerModel> model, std::unique_ptr<SqliteDatabase> db, const QString& user);
    ~EmbeddedConnection() override;

    std::unique_ptr<zx::db::Cursor> query(const QString& sql, const zx::db::BindValues& binds) override;
    void execute(const QString& command, const zx::db::BindValues& binds) override;
    void executeBlock(const QString& block, zx::db::BlockVariables& variables) override;
    void commit() override;
    void rollback() override;
    void changePassword(const QString& oldPassword, const QString& newPassword) override;
    void close() override;
    /// Thread-safe: the running call stops at SQLite's next progress check (ORA-01013).
    void cancel() override;

    /// How long one call (a command, or one fetch of a cursor) may run before it is stopped with
    /// ORA-01013; 0 for no limit. It keeps a runaway statement from holding the write lock.
    void setCallTimeLimit(int milliseconds);
    static constexpr int defaultCallTimeLimitMs = 60000;

    SessionState& state() { return *m_state; }
    SqliteDatabase& database() { return *m_db; }

private:
    /// A procedure call found and checked, with its arguments evaluated and its reading part run.
    struct ReadyCall
    {
        const Procedure* procedure = nullptr;
        QVariantList arguments;
        /// The bind names the OUT parameters' arguments name, by parameter index.
        QHash<int, QString> outNames;
    };
    ReadyCall readyCall(const ProcedureCall& call, const zx::db::BindValues& binds);
    /// Runs the calls of a block; the values its OUT parameters set go into outputs by bind name
    /// (upper case) when outputs is given.
    void runBlock(const QString& block, const zx::db::BindValues& binds, QHash<QString, QVariant>* outputs = nullptr);
    void runStatement(const QString& statement, const zx::db::BindValues& binds);
    template<typename Work> void inSavepoint(Work&& work);
    /// After a failed command: undoes it, or, when SQLite ended the whole transaction, starts
    /// afresh and throws ORA-02091 naming the cause if earlier work of the session was lost.
    void undoStatement(bool began, const zx::db::ServerError* cause);
    bool transactionEnded() const;
    /// Forgets a transaction that a failed cursor ended.
    void noteEndedTransaction();
    /// Prepares a session's statement (SQLite text), or takes the one kept from an earlier run of
    /// the same text, checked against the session's privileges.
    /// `sql` is the translation of `oracleSql`.
    std::shared_ptr<SessionStatement> prepareChecked(const QString& sql, const QString& oracleSql);
    /// The privilege check of a statement: the decision kept with it while the model's privilege
    /// stamp reads the same and the session undid none of its writes, else the model's afresh.
    void authorizeKept(SessionStatement& statement, int version);
    /// The model's privilege stamp; none (nothing kept) when it has none for the schema version.
    std::optional<qint64> privilegeStamp(int version);
    /// The file's table and view names as stored, by their lower-case spelling; read again when
    /// the schema changed.
    const QHash<QString, QString>& objectNames(int version);
    int schemaVersion();

    /// Starts the clock of a call.
    void startCall();

    std::shared_ptr<ServerModel> m_model;
    std::shared_ptr<CallLimit> m_limit;
    std::unique_ptr<SqliteDatabase> m_db;
    std::unique_ptr<SessionState> m_state;
    /// Tells every program on the file that the user is connected (no drop while it stands).
    std::unique_ptr<SessionMark> m_mark;
    bool m_inTransaction = false;
    QHash<QString, QString> m_objectNames;
    int m_objectNamesVersion = -1;
    /// The session's statements by SQLite text, for the schema version they were prepared on.
    QHash<QString, std::shared_ptr<SessionStatement>> m_statements;
    int m_statementsVersion = -1;
    static constexpr qsizetype statementsKept = 64;
    /// How often the session undid writes of its own (rollbacks, failed commands' savepoints).
    quint64 m_undos = 0;
    /// The schema version for which the model gave no privilege stamp.
    int m_stamplessVersion = -1;
};

} // namespace zx::embedded
