#pragma once

#include "ServerModel.h"

#include "platform/db/Driver.h"

#include <QHash>

#include <memory>

namespace zx::embedded {

/// One session of the embedded server on its own SQLite connection.
/// Its transaction begins with the first change; each command runs in a savepoint and undoes
/// only itself when it fails; a command that changed nothing leaves no transaction open.
class EmbeddedConnection : public zx::db::Connection
{
public:
    EmbeddedConnection(std::shared_ptr<ServerModel> model, std::unique_ptr<SqliteDatabase> db, const QString& user);
    ~EmbeddedConnection() override;

    std::unique_ptr<zx::db::Cursor> query(const QString& sql, const zx::db::BindValues& binds) override;
    void execute(const QString& command, const zx::db::BindValues& binds) override;
    void commit() override;
    void rollback() override;
    void changePassword(const QString& oldPassword, const QString& newPassword) override;
    void close() override;

    SessionState& state() { return *m_state; }
    SqliteDatabase& database() { return *m_db; }

private:
    void runBlock(const QString& block, const zx::db::BindValues& binds);
    void runStatement(const QString& statement, const zx::db::BindValues& binds);
    template<typename Work>
    void inSavepoint(Work&& work);
    /// Prepares a session's statement (SQLite text), checked against the session's privileges.
    sqlite3_stmt* prepareChecked(const QString& sql);
    /// The file's table and view names as stored, by their lower-case spelling; read again when
    /// the schema changed.
    const QHash<QString, QString>& objectNames();
    int schemaVersion();

    std::shared_ptr<ServerModel> m_model;
    std::unique_ptr<SqliteDatabase> m_db;
    std::unique_ptr<SessionState> m_state;
    bool m_inTransaction = false;
    QHash<QString, QString> m_objectNames;
    int m_objectNamesVersion = -1;
};

} // namespace zx::embedded
