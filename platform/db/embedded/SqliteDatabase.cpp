#include "SqliteDatabase.h"

#include "DateText.h"
#include "FileLocks.h"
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

/// The Oracle name (owner.name) of the key a UNIQUE failure names: SQLite says "UNIQUE constraint
/// failed: <table>.<column>[, ...]", with the owner's tables named "OWNER.TABLE"; the schema's own
/// tables belong to ZANTORIX. A primary key is <table>_PK, another unique key <table>_<column>_UK.
QString uniqueConstraintName(bool primaryKey, const QString& message)
{
    const qsizetype colon = message.indexOf(QLatin1String(": "));
    const QString first = message.mid(colon < 0 ? 0 : colon + 2).section(QLatin1Char(','), 0, 0).trimmed();
    const qsizetype lastDot = first.lastIndexOf(QLatin1Char('.'));
    const QString column = first.mid(lastDot + 1).toUpper();
    const QString table = lastDot < 0 ? QString() : first.left(lastDot).toUpper();
    const qsizetype ownerDot = table.indexOf(QLatin1Char('.'));
    const QString owner = ownerDot < 0 ? QStringLiteral("ZANTORIX") : table.left(ownerDot);
    const QString name = ownerDot < 0 ? table : table.mid(ownerDot + 1);
    if (name.isEmpty())
        return owner + QStringLiteral(".SYS_C00");
    return owner + QLatin1Char('.') + name
        + (primaryKey ? QStringLiteral("_PK") : QLatin1Char('_') + column + QStringLiteral("_UK"));
}

// SQLite's messages mapped onto the Oracle errors a caller expects.
ServerError oracleError(int extended, const QString& message)
{
    if (message.startsWith(QLatin1String("ORA-"))) {
        // A function or trigger of ours raised an Oracle error: keep its code and text.
        return ServerError(message.mid(4, 5).toInt(), message);
    }
    if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY)
        return ServerError::oracle(1,
            QStringLiteral("unique constraint (%1) violated")
                .arg(uniqueConstraintName(extended == SQLITE_CONSTRAINT_PRIMARYKEY, message)));
    if (extended == SQLITE_CONSTRAINT_NOTNULL)
        return ServerError::oracle(1400, QStringLiteral("cannot insert NULL (%1)").arg(message));
    if (extended == SQLITE_CONSTRAINT_FOREIGNKEY)
        return ServerError::oracle(2292, QStringLiteral("integrity constraint violated - %1").arg(message));
    if ((extended & 0xff) == SQLITE_CONSTRAINT)
        return ServerError::oracle(2290, QStringLiteral("check constraint violated - %1").arg(message));
    if ((extended & 0xff) == SQLITE_INTERRUPT)
        return ServerError::oracle(1013, QStringLiteral("user requested cancel of current operation"));
    if ((extended & 0xff) == SQLITE_FULL)
        return ServerError::oracle(1653, QStringLiteral("unable to extend table - %1").arg(message));
    if ((extended & 0xff) == SQLITE_IOERR)
        return ServerError::oracle(27072, QStringLiteral("File I/O error - %1").arg(message));
    if ((extended & 0xff) == SQLITE_NOTADB)
        return ServerError::oracle(1122, QStringLiteral("database file failed verification check - %1").arg(message));
    if ((extended & 0xff) == SQLITE_READONLY)
        return ServerError::oracle(16000, QStringLiteral("database open for read-only access - %1").arg(message));
    if ((extended & 0xff) == SQLITE_AUTH)
        return ServerError::oracle(1031, QStringLiteral("insufficient privileges"));
    if ((extended & 0xff) == SQLITE_BUSY || (extended & 0xff) == SQLITE_LOCKED)
        return ServerError::oracle(
            54, QStringLiteral("resource busy and acquire with NOWAIT specified or timeout expired"));
    if (message.startsWith(QLatin1String("no such table")) || message.startsWith(QLatin1String("no such view")))
        return ServerError::oracle(942, QStringLiteral("table or view does not exist (%1)").arg(message));
    if (message.startsWith(QLatin1String("cannot modify")) && message.endsWith(QLatin1String("because it is a view")))
        return ServerError::oracle(1732, QStringLiteral("data manipulation operation not legal on this view"));
    if (message.startsWith(QLatin1String("no such column")))
        return ServerError::oracle(904, QStringLiteral("invalid identifier (%1)").arg(message));
    if (message.startsWith(QLatin1String("no such function")))
        return ServerError::oracle(904, QStringLiteral("invalid identifier (%1)").arg(message));
    if (message.contains(QLatin1String("syntax error")) || message.startsWith(QLatin1String("incomplete input")))
        return ServerError::oracle(900, QStringLiteral("invalid SQL statement (%1)").arg(message));
    if (auto mapped = oracleErrorOfSqliteMessage(message))
        return *mapped;
    // Any other mistake of the statement SQLite reports is one Oracle reports as an invalid statement.
    if ((extended & 0xff) == SQLITE_ERROR)
        return ServerError::oracle(900, QStringLiteral("invalid SQL statement (%1)").arg(message));
    return ServerError::oracle(
        600, QStringLiteral("internal error code, arguments: [sqlite %1], [%2]").arg(extended).arg(message));
}
} // namespace

void Statement::bindOne(int index, const QVariant& value)
{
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
    case QMetaType::QDate: {
        const QByteArray text = DateText::fromDateTime(value.toDateTime()).toUtf8();
        sqlite3_bind_text(m_statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(m_statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QString string = value.toString();
        if (string.isEmpty()) {
            // Oracle keeps no empty texts: '' is NULL.
            sqlite3_bind_null(m_statement, index);
            return;
        }
        const QByteArray text = string.toUtf8();
        sqlite3_bind_text(m_statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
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
    throw SqliteDatabase::errorFor(m_db, rc);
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

ServerError SqliteDatabase::errorFor(sqlite3* db, int resultCode)
{
    return oracleError(db ? sqlite3_extended_errcode(db) : resultCode,
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(resultCode)));
}

void SqliteDatabase::exec(const QString& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        throw oracleError(sqlite3_extended_errcode(m_db), text);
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
