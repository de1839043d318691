#include "SqliteDatabase.h"

#include "DateText.h"
#include "FileLocks.h"
#include "MemoryBound.h"
#include "SqliteMessages.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace zx::embedded {

using zx::db::ServerError;

namespace {
constexpr int busyTimeoutMs = SqliteDatabase::defaultBusyTimeoutMs;

// Before any file of the process is opened: the locks must be taken the same way from the first.
[[maybe_unused]] const bool fileLocksInstalled = (FileLocks::install(), true);

} // namespace

void Statement::bindOne(int index, const QVariant& value)
{
    // A value SQLite cannot hold (longer than the connection's longest value) is refused, never
    // left unbound (a null stored in its place).
    const auto checked = [&](int rc) {
        if (rc != SQLITE_OK)
            throw SqliteDatabase::errorFor(m_db, rc);
    };
    const auto bindText = [&](const QByteArray& text) {
        checked(sqlite3_bind_text64(
            m_statement, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8));
    };
    if (value.isNull()) {
        sqlite3_bind_null(m_statement, index);
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        sqlite3_bind_int64(m_statement, index, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(m_statement, index, value.toDouble());
        return;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        bindText(DateText::fromDateTime(value.toDateTime()).toUtf8());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        checked(
            sqlite3_bind_blob64(m_statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT));
        return;
    }
    default: {
        const QString string = value.toString();
        if (string.isEmpty()) {
            // Oracle keeps no empty texts: '' is NULL.
            sqlite3_bind_null(m_statement, index);
            return;
        }
        bindText(string.toUtf8());
        return;
    }
    }
}

void Statement::bind(const zx::db::BindValues& values)
{
    const int count = sqlite3_bind_parameter_count(m_statement);
    for (int index = 1; index <= count; ++index) {
        const char* name = sqlite3_bind_parameter_name(m_statement, index);
        if (!name || (name[0] != ':' && name[0] != '@' && name[0] != '$'))
            continue;
        const QString wanted = QString::fromUtf8(name + 1);
        for (const auto& [key, value] : values) {
            if (key.compare(wanted, Qt::CaseInsensitive) == 0) {
                bindOne(index, value);
                break;
            }
        }
    }
}

void Statement::bind(const QVariantList& values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        bindOne(int(i + 1), values[i]);
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw SqliteDatabase::errorFor(m_db, rc, m_statement);
}

void Statement::reset()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_TEXT: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        const int size = sqlite3_column_bytes(m_statement, column);
        if (DateText::looksCanonical(text, size))
            return QVariant(DateText::toDateTime(text, size));
        return QVariant(QString::fromUtf8(text, size));
    }
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
            sqlite3_column_bytes(m_statement, column)));
    default:
        return {};
    }
}

namespace {

/// Creates the file readable by its owner only (SQLite gives its journal files the same rights),
/// already stamped with the application id when there is one: made aside and linked into place,
/// so no other program ever finds it empty. False when the file was there already.
bool createFile(const QString& path, qint32 applicationId)
{
    // SQLite's in-memory and temporary databases have no file: each one starts new.
    if (path.isEmpty() || path == QLatin1String(":memory:"))
        return true;
    const QByteArray file = QFile::encodeName(path);
    const auto failure
        = [&path](int error) { return SqliteDatabase::fileError(path, QString::fromLocal8Bit(std::strerror(error))); };
    if (applicationId == 0) {
        const int descriptor = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0 && errno != EEXIST)
            throw failure(errno);
        if (descriptor >= 0)
            ::close(descriptor);
        return descriptor >= 0;
    }
    if (::access(file.constData(), F_OK) == 0)
        return false;
    QByteArray aside = file + ".XXXXXX";
    const int descriptor = ::mkstemp(aside.data());
    if (descriptor < 0)
        throw failure(errno);
    ::close(descriptor);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(aside.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray stamp
            = "PRAGMA application_id = " + QByteArray::number(applicationId) + "; PRAGMA journal_mode = WAL;";
        rc = sqlite3_exec(db, stamp.constData(), nullptr, nullptr, nullptr);
    }
    const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        ::unlink(aside.constData());
        throw SqliteDatabase::fileError(path, message);
    }
    const int linked = ::link(aside.constData(), file.constData());
    const int linkError = errno;
    ::unlink(aside.constData());
    if (linked != 0 && linkError != EEXIST)
        throw failure(linkError);
    return linked == 0;
}

} // namespace

SqliteDatabase::SqliteDatabase(const QString& path, qint32 applicationId, const FileCheck& checkExisting)
    : m_path(path)
{
    FileLocks::install();
    MemoryBound::applyOnce();
    const QByteArray file = QFile::encodeName(path);
    m_created = createFile(path, applicationId);
    const int rc = sqlite3_open_v2(file.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const ServerError error = openError(m_db, rc, path);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw error;
    }
    try {
        sqlite3_extended_result_codes(m_db, 1);
        if (const qint64 longest = MemoryBound::longestValue(); longest > 0)
            sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, int(longest));
        if (!m_created && checkExisting)
            checkExisting(*this);
        configure();
    } catch (const ServerError& error) {
        m_statements.clear();
        sqlite3_close(m_db);
        m_db = nullptr;
        if (error.code() == 1122 && !error.message().contains(path))
            throw notADatabase(path, QStringLiteral("not a database file"));
        throw;
    } catch (...) {
        m_statements.clear();
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

ServerError SqliteDatabase::fileError(const QString& path, const QString& cause)
{
    return ServerError::oracle(1157, QStringLiteral("cannot identify/lock data file %1 - %2").arg(path, cause));
}

ServerError SqliteDatabase::notADatabase(const QString& path, const QString& what)
{
    return ServerError::oracle(1122, QStringLiteral("database file %1 failed verification check - %2").arg(path, what));
}

ServerError SqliteDatabase::openError(sqlite3* db, int resultCode, const QString& path)
{
    const int code = db ? sqlite3_extended_errcode(db) : resultCode;
    if ((code & 0xff) == SQLITE_NOTADB)
        return notADatabase(path, QStringLiteral("not a database file"));
    if ((code & 0xff) == SQLITE_CANTOPEN || (code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_READONLY
        || (code & 0xff) == SQLITE_PERM) {
        const int systemError = db ? sqlite3_system_errno(db) : 0;
        return fileError(path,
            systemError ? QString::fromLocal8Bit(std::strerror(systemError))
                        : QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode)));
    }
    return errorFor(db, resultCode);
}

void SqliteDatabase::configure()
{
    sqlite3_set_authorizer(m_db, &SqliteDatabase::authorize, this);
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    // Switching a new file to WAL needs a moment alone with it; SQLite does not wait for that by
    // itself when another connection is opening the same file, so wait here.
    QDeadlineTimer deadline(busyTimeoutMs);
    while (true) {
        char* message = nullptr;
        const int rc = sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, &message);
        sqlite3_free(message);
        if (rc == SQLITE_OK)
            break;
        const int primary = sqlite3_extended_errcode(m_db) & 0xff;
        if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) || deadline.hasExpired())
            throw openError(m_db, rc, m_path);
        QThread::msleep(5);
    }
    exec(QStringLiteral("PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL;"));
}

void SqliteDatabase::checkWriteLocks() const
{
    if (!FileLocks::writeLocksHeld(m_db))
        throw ServerError::oracle(3113,
            QStringLiteral("end-of-file on communication channel (the lock on database file %1 was lost: "
                           "nothing was written; log on again)")
                .arg(m_path));
}

void SqliteDatabase::setBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(m_db, milliseconds);
}

SqliteDatabase::~SqliteDatabase()
{
    m_statements.clear();
    if (m_db)
        sqlite3_close_v2(m_db);
}

int SqliteDatabase::authorize(
    void* self, int action, const char* first, const char* second, const char* database, const char* context)
{
    auto* db = static_cast<SqliteDatabase*>(self);
    if ((action == SQLITE_READ || action == SQLITE_UPDATE) && db->m_secretAccess == 0 && db->isSecret(first, second))
        return SQLITE_IGNORE;
    return db->m_recorder ? db->m_recorder->record(action, first, second, database, context) : SQLITE_OK;
}

bool SqliteDatabase::isSecret(const char* table, const char* column) const
{
    if (!table || !column)
        return false;
    for (const ColumnName& secret : m_secretColumns) {
        if (sqlite3_stricmp(secret.column.constData(), column) == 0
            && sqlite3_stricmp(secret.table.constData(), table) == 0)
            return true;
    }
    return false;
}

ServerError SqliteDatabase::errorFor(sqlite3* db, int resultCode, sqlite3_stmt* statement)
{
    return oracleErrorOfSqlite(db ? sqlite3_extended_errcode(db) : resultCode,
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(resultCode)),
        statement ? sqlite3_sql(statement) : nullptr);
}

void SqliteDatabase::exec(const QString& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        throw oracleErrorOfSqlite(sqlite3_extended_errcode(m_db), text);
    }
}

Statement& SqliteDatabase::prepare(const QString& sql)
{
    auto it = m_statements.find(sql);
    if (it != m_statements.end()) {
        (*it)->reset();
        return **it;
    }
    sqlite3_stmt* handle = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc
        = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &handle, nullptr);
    if (rc != SQLITE_OK)
        throw errorFor(m_db, rc);
    auto statement = std::shared_ptr<Statement>(new Statement(handle, m_db), [](Statement* s) {
        sqlite3_finalize(s->handle());
        delete s;
    });
    m_statements.insert(sql, statement);
    return *statement;
}

int SqliteDatabase::execute(const QString& sql, const zx::db::BindValues& binds)
{
    Statement& statement = prepare(sql);
    statement.bind(binds);
    while (statement.step()) { }
    statement.reset();
    return sqlite3_changes(m_db);
}

int SqliteDatabase::execute(const QString& sql, const QVariantList& binds)
{
    Statement& statement = prepare(sql);
    statement.bind(binds);
    while (statement.step()) { }
    statement.reset();
    return sqlite3_changes(m_db);
}

namespace {
template<typename Binds>
std::vector<QVariantList> collect(SqliteDatabase& db, const QString& sql, const Binds& binds, int limit)
{
    Statement& statement = db.prepare(sql);
    statement.bind(binds);
    std::vector<QVariantList> result;
    try {
        while ((limit < 0 || int(result.size()) < limit) && statement.step()) {
            QVariantList row;
            for (int column = 0; column < statement.columnCount(); ++column)
                row.append(statement.value(column));
            result.push_back(std::move(row));
        }
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
    return result;
}
} // namespace

QVariant SqliteDatabase::scalar(const QString& sql, const zx::db::BindValues& binds)
{
    const auto result = collect(*this, sql, binds, 1);
    return result.empty() || result.front().isEmpty() ? QVariant() : result.front().front();
}

QVariant SqliteDatabase::scalar(const QString& sql, const QVariantList& binds)
{
    const auto result = collect(*this, sql, binds, 1);
    return result.empty() || result.front().isEmpty() ? QVariant() : result.front().front();
}

std::vector<QVariantList> SqliteDatabase::rows(const QString& sql, const zx::db::BindValues& binds)
{
    return collect(*this, sql, binds, -1);
}

std::vector<QVariantList> SqliteDatabase::rows(const QString& sql, const QVariantList& binds)
{
    return collect(*this, sql, binds, -1);
}

qint64 SqliteDatabase::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

} // namespace zx::embedded
