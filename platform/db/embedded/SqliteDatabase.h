#pragma once

#include "platform/db/Driver.h"
#include "platform/db/ServerError.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zx::embedded {

/// A prepared SQLite statement. Values bind and read as QVariant; a QDateTime binds as the
/// canonical date text, and a canonical date text reads back as a QDateTime.
class Statement
{
public:
    explicit Statement(sqlite3_stmt* statement, sqlite3* db)
        : m_statement(statement)
        , m_db(db)
    { }
    /// Named values: a name without colon, matched without regard to case. Unused names are ignored.
    void bind(const zx::db::BindValues& values);
    /// Positional values for "?" parameters.
    void bind(const QVariantList& values);
    /// True while a row is available; throws ServerError.
    bool step();
    void reset();
    int columnCount() const;
    QString columnName(int column) const;
    QVariant value(int column) const;
    sqlite3_stmt* handle() const { return m_statement; }

private:
    void bindOne(int index, const QVariant& value);
    sqlite3_stmt* m_statement;
    sqlite3* m_db;
};

/// Hears what a statement being prepared asks of the database (SQLite's authorizer): returns
/// SQLITE_OK, SQLITE_DENY or SQLITE_IGNORE. database is the schema of a table ("main", "temp"),
/// context the trigger or view the access comes from, null for the statement's own text.
class AccessRecorder
{
public:
    virtual ~AccessRecorder() = default;
    virtual int record(int action, const char* first, const char* second, const char* database, const char* context)
        = 0;
};

/// A table's column, by SQLite's names.
struct ColumnName
{
    QByteArray table;
    QByteArray column;
};

/// One SQLite connection: WAL, busy timeout, foreign keys on; prepared statements cached by text.
/// Errors are thrown as ServerError with the Oracle code that fits (ORA-00001, ORA-00942, ...).
/// Secret columns (password verifiers) read as null and are not written by any statement prepared
/// outside a SecretAccess scope.
class SqliteDatabase
{
public:
    /// While it lives, statements prepared (and prepared again) may read and write secret columns.
    class SecretAccess
    {
    public:
        explicit SecretAccess(SqliteDatabase& db)
            : m_db(db)
        {
            ++m_db.m_secretAccess;
        }
        ~SecretAccess() { --m_db.m_secretAccess; }
        SecretAccess(const SecretAccess&) = delete;
        SecretAccess& operator=(const SecretAccess&) = delete;

    private:
        SqliteDatabase& m_db;
    };

    /// Looks at a file that was there before it is changed in any way; throws to refuse it.
    using FileCheck = std::function<void(SqliteDatabase& db)>;

    /// Opens or creates the file (readable by its owner only; a new one carries applicationId in its
    /// header when that is not 0). Throws ServerError: ORA-01157 naming the file and the cause when
    /// it cannot be opened or created, ORA-01122 when it is no database.
    explicit SqliteDatabase(const QString& path, qint32 applicationId = 0, const FileCheck& checkExisting = {});
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    sqlite3* handle() const { return m_db; }
    /// How long a statement waits for another connection's lock before ORA-00054 (10 s unless set).
    void setBusyTimeout(int milliseconds);
    static constexpr int defaultBusyTimeoutMs = 10000;
    const QString& path() const { return m_path; }
    /// True when this connection created the file (it was not there).
    bool created() const { return m_created; }

    /// Runs one or more statements without binds (schema scripts).
    void exec(const QString& sql);
    /// A cached statement, reset and with its bindings cleared.
    Statement& prepare(const QString& sql);
    /// Runs one statement; returns the rows it changed.
    int execute(const QString& sql, const zx::db::BindValues& binds = {});
    int execute(const QString& sql, const QVariantList& binds);
    /// The first column of the first row, null when there is none.
    QVariant scalar(const QString& sql, const zx::db::BindValues& binds = {});
    QVariant scalar(const QString& sql, const QVariantList& binds);
    /// Every row, each as a list of values.
    std::vector<QVariantList> rows(const QString& sql, const zx::db::BindValues& binds = {});
    std::vector<QVariantList> rows(const QString& sql, const QVariantList& binds);
    qint64 lastInsertRowId() const;
    /// Throws ORA-03113 when the process no longer holds the locks of the write transaction that
    /// has just begun or is about to commit (see FileLocks): nothing may be written without them.
    void checkWriteLocks() const;

    /// The ServerError for an SQLite result code and the connection's message.
    /// `statement`: the statement that failed, when there is one (a broken foreign key is told apart by
    /// whether it deletes).
    static zx::db::ServerError errorFor(sqlite3* db, int resultCode, sqlite3_stmt* statement = nullptr);
    /// ORA-01157: the file cannot be reached, and why.
    static zx::db::ServerError fileError(const QString& path, const QString& cause);
    /// ORA-01122: the file is not a database of ours.
    static zx::db::ServerError notADatabase(const QString& path, const QString& what);

    void setSecretColumns(std::vector<ColumnName> columns) { m_secretColumns = std::move(columns); }
    /// The recorder that hears the statements prepared from now on; nullptr to stop.
    void setAccessRecorder(AccessRecorder* recorder) { m_recorder = recorder; }
    AccessRecorder* accessRecorder() const { return m_recorder; }

private:
    void configure();
    static zx::db::ServerError openError(sqlite3* db, int resultCode, const QString& path);
    static int authorize(
        void* self, int action, const char* first, const char* second, const char* database, const char* context);
    bool isSecret(const char* table, const char* column) const;

    std::vector<ColumnName> m_secretColumns;
    int m_secretAccess = 0;
    AccessRecorder* m_recorder = nullptr;
    QString m_path;
    bool m_created = false;
    sqlite3* m_db = nullptr;
    QHash<QString, std::shared_ptr<Statement>> m_statements;
};

} // namespace zx::embedded
