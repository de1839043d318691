#pragma once

#include "platform/db/Driver.h"
#include "platform/db/ServerError.h"

#include <QHash>
#include <QString>
#include <QVariant>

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
    {
    }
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

/// One SQLite connection: WAL, busy timeout, foreign keys on; prepared statements cached by text.
/// Errors are thrown as ServerError with the Oracle code that fits (ORA-00001, ORA-00942, ...).
class SqliteDatabase
{
public:
    /// Opens or creates the file. Throws ServerError.
    explicit SqliteDatabase(const QString& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    sqlite3* handle() const { return m_db; }
    const QString& path() const { return m_path; }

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

    /// The ServerError for an SQLite result code and the connection's message.
    static zx::db::ServerError errorFor(sqlite3* db, int resultCode);

private:
    QString m_path;
    sqlite3* m_db = nullptr;
    QHash<QString, std::shared_ptr<Statement>> m_statements;
};

} // namespace zx::embedded
