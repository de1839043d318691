#include "EmbeddedConnection.h"

#include "BlockParser.h"
#include "ColumnDescriber.h"
#include "DateText.h"
#include "OracleTranslator.h"
#include "SessionMark.h"
#include "SessionSettings.h"
#include "SqlFunctions.h"
#include "SqlLexer.h"
#include "StatementAccess.h"
#include "platform/db/RowStore.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <atomic>
#include <cmath>
#include <sqlite3.h>

namespace zx::embedded {

using zx::db::BindValues;
using zx::db::ServerError;

/// When the running call must stop: its time is up or the console cancelled it. SQLite's progress
/// handler asks every thousand steps.
class CallLimit
{
public:
    void start()
    {
        m_cancelled = false;
        m_deadline = m_limitMs > 0 ? QDeadlineTimer(m_limitMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    }
    void cancel() { m_cancelled = true; }
    void setLimit(int milliseconds) { m_limitMs = milliseconds; }
    bool mustStop() const { return m_cancelled || m_deadline.hasExpired(); }

    static int progress(void* self) { return static_cast<CallLimit*>(self)->mustStop() ? 1 : 0; }

private:
    std::atomic<bool> m_cancelled {false};
    QDeadlineTimer m_deadline {QDeadlineTimer::Forever};
    int m_limitMs = EmbeddedConnection::defaultCallTimeLimitMs;
};

/// A session's statement as SQLite prepared it, with what the privilege check needs of it.
struct SessionStatement
{
    SessionStatement() = default;
    SessionStatement(const SessionStatement&) = delete;
    SessionStatement& operator=(const SessionStatement&) = delete;
    ~SessionStatement() { sqlite3_finalize(handle); }

    sqlite3_stmt* handle = nullptr;
    std::vector<ObjectUse> uses; ///< recorded while it was prepared
    /// The privilege check's last outcome (refusal empty: allowed), which stands while the session
    /// reads the same privilege stamp and has undone none of its writes since.
    std::optional<qint64> checkedStamp;
    quint64 checkedUndos = 0;
    std::optional<ServerError> refusal;
    /// Whether the text is a query a cursor may open, once worked out.
    std::optional<bool> query;
    /// Whether the declared column types have been found to allow it (TypeProbes).
    bool typesChecked = false;
};

namespace {

/// A failure that made SQLite end the session's whole transaction (a full disk, an interrupt, the
/// statement's memory bound): its earlier work is gone, and the session hears so.
ServerError transactionRolledBack(const ServerError* cause)
{
    return ServerError(2091,
        QStringLiteral("ORA-02091: transaction rolled back\n%1")
            .arg(cause ? cause->message() : QStringLiteral("ORA-00603: the statement failed")));
}

/// Reads a statement no other cursor reads at the same time, so that a data set being read never
/// shares one with a call.
class EmbeddedCursor : public zx::db::Cursor
{
public:
    /// keepCase: the names the query quoted ("My Col"), which come back as written; every other
    /// column name comes back upper case, as Oracle gives it.
    /// Holds the prepared statement while it lives; resets it at the end for its next use.
    /// oracleSql: the text as the console sent it, which describes the expressions' types.
    EmbeddedCursor(sqlite3* db, std::shared_ptr<SessionStatement> prepared, const BindValues& binds,
        const QString& oracleSql = {}, const QStringList& keepCase = {}, std::shared_ptr<CallLimit> limit = {})
        : m_db(db)
        , m_prepared(std::move(prepared))
        , m_statement(m_prepared->handle)
        , m_limit(std::move(limit))
    {
        Statement(m_statement, db).bind(binds);
        const int columns = sqlite3_column_count(m_statement);
        const std::vector<zx::db::ColumnType> described = describeColumns(m_statement, oracleSql, binds);
        bool seenRowId = false;
        for (int column = 0; column < columns; ++column) {
            QString name = QString::fromUtf8(sqlite3_column_name(m_statement, column));
            if (!keepCase.contains(name))
                name = name.toUpper();
            // "t.rowid, t.*" reads the view's ROWID column twice (SQLite names a repeat in a
            // subquery "ROWID:1"); Oracle shows it once.
            if (name == QLatin1String("ROWID") || name.startsWith(QLatin1String("ROWID:"))) {
                if (seenRowId)
                    continue;
                seenRowId = true;
            }
            m_columns.append(name);
            m_types.push_back(described[size_t(column)]);
            m_sourceColumns.push_back(column);
        }
    }
    ~EmbeddedCursor() override
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }

    /// A cursor the console reads (not a command's) says when its failure ended the session's
    /// transaction; a command's failure is told by the command.
    void tellEndedTransaction() { m_tellsEndedTransaction = true; }

    const QStringList& columnNames() const override { return m_columns; }
    const std::vector<zx::db::ColumnType>& columnTypes() const override { return m_types; }

    int fetch(zx::db::RowStore& rows, int maxRows) override
    {
        if (m_limit)
            m_limit->start(); // each fetch is a call of its own
        if (m_failure)
            throw *m_failure; // never the statement again from its start
        int fetched = 0;
        const bool inTransaction = sqlite3_get_autocommit(m_db) == 0;
        while (!m_done && fetched < maxRows) {
            const int rc = sqlite3_step(m_statement);
            if (rc == SQLITE_DONE) {
                m_done = true;
                break;
            }
            if (rc != SQLITE_ROW) {
                ServerError error = SqliteDatabase::errorFor(m_db, rc, m_statement);
                sqlite3_reset(m_statement); // what the failed statement held is freed now
                if (m_tellsEndedTransaction && inTransaction && sqlite3_get_autocommit(m_db) != 0)
                    error = transactionRolledBack(&error);
                m_failure = error;
                throw error;
            }
            for (size_t i = 0; i < m_sourceColumns.size(); ++i)
                appendCell(rows, m_sourceColumns[i], m_types[i]);
            ++fetched;
        }
        return fetched;
    }

private:
    void appendCell(zx::db::RowStore& rows, int column, const zx::db::ColumnType& type) const
    {
        switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER:
            rows.appendInteger(sqlite3_column_int64(m_statement, column));
            return;
        case SQLITE_FLOAT:
            rows.appendDouble(sqlite3_column_double(m_statement, column));
            return;
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
            const int size = sqlite3_column_bytes(m_statement, column);
            qint64 julianDay = 0;
            int msecsOfDay = 0;
            if (DateText::toWallClock(text, size, julianDay, msecsOfDay))
                rows.appendDateTime(julianDay, msecsOfDay);
            else if (isDate(type) && otherDateForm(text, size, julianDay, msecsOfDay))
                rows.appendDateTime(julianDay, msecsOfDay); // a row another program wrote
            else
                rows.appendText(text, size);
            return;
        }
        case SQLITE_BLOB:
            rows.appendVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                sqlite3_column_bytes(m_statement, column)));
            return;
        default:
            rows.appendNull();
        }
    }

    static bool isDate(const zx::db::ColumnType& type)
    {
        return type.code == zx::db::ColumnType::Date || type.code == zx::db::ColumnType::Timestamp;
    }

    static bool otherDateForm(const char* text, int size, qint64& julianDay, int& msecsOfDay)
    {
        qint64 micros = 0;
        if (!DateText::readTimestamp(text, size, julianDay, micros))
            return false;
        msecsOfDay = int(micros / 1000);
        return true;
    }

    sqlite3* m_db;
    std::shared_ptr<SessionStatement> m_prepared;
    sqlite3_stmt* m_statement = nullptr;
    std::shared_ptr<CallLimit> m_limit;
    QStringList m_columns;
    std::vector<zx::db::ColumnType> m_types;
    std::vector<int> m_sourceColumns;
    bool m_done = false;
    bool m_tellsEndedTransaction = false;
    std::optional<ServerError> m_failure;
};

} // namespace

EmbeddedConnection::EmbeddedConnection(
    std::shared_ptr<ServerModel> model, std::unique_ptr<SqliteDatabase> db, const QString& user)
    : m_model(std::move(model))
    , m_limit(std::make_shared<CallLimit>())
    , m_db(std::move(db))
    , m_state(std::make_unique<SessionState>())
{
    m_state->user = user;
    m_mark = std::make_unique<SessionMark>(m_db->path(), user);
    registerSqlFunctions(m_db->handle(), m_state.get());
    // A rolled-back transaction may have bumped the privilege stamp: the value can come back with
    // other grants behind it (another session's commit), so no kept decision outlives it.
    sqlite3_rollback_hook(
        m_db->handle(), [](void* self) { ++static_cast<EmbeddedConnection*>(self)->m_undos; }, this);
    sqlite3_progress_handler(m_db->handle(), 1000, &CallLimit::progress, m_limit.get());
}

void EmbeddedConnection::startCall()
{
    m_limit->start();
    noteEndedTransaction();
}

void EmbeddedConnection::noteEndedTransaction()
{
    // A cursor whose failure ended the transaction has said so (ORA-02091); the next command
    // starts a new one.
    if (m_inTransaction && transactionEnded())
        m_inTransaction = false;
}

void EmbeddedConnection::cancel()
{
    m_limit->cancel();
}

void EmbeddedConnection::setCallTimeLimit(int milliseconds)
{
    m_limit->setLimit(milliseconds);
}

EmbeddedConnection::~EmbeddedConnection()
{
    if (m_db) {
        try {
            close();
        } catch (const ServerError&) {
            // Destruction cannot report; SQLite rolls back what was left open.
        }
    }
}

namespace {

/// An argument as the procedure gets it: a number literal whose fraction SQLite's double lost
/// (1.0000000000000001 read as 1) is kept as its text, so that the argument checks see the number
/// exactly, as Oracle's NUMBER keeps it.
QVariant exactArgument(const QString& argument, const QVariant& value)
{
    static const QRegularExpression decimal(QStringLiteral("^\\s*[-+]?\\d*\\.(\\d+)\\s*$"));
    if (value.typeId() != QMetaType::Double)
        return value;
    const QRegularExpressionMatch match = decimal.match(argument);
    const double number = value.toDouble();
    if (!match.hasMatch() || std::trunc(number) != number
        || match.captured(1).count(QLatin1Char('0')) == match.capturedLength(1))
        return value;
    return argument.trimmed();
}

/// The names a query writes in double quotes, without the quotes.
QStringList quotedNames(const QString& sql)
{
    QStringList names;
    if (!sql.contains(QLatin1Char('"')))
        return names;
    for (const SqlToken& token : SqlLexer::tokenize(sql)) {
        if (token.kind == SqlToken::QuotedName)
            names.append(token.text.mid(1, token.text.size() - 2));
    }
    return names;
}

/// Steps a statement to its end, dropping its rows.
void runToEnd(EmbeddedCursor& cursor)
{
    zx::db::RowStore rows(int(cursor.columnNames().size()));
    while (cursor.fetch(rows, 256) > 0)
        rows.reset(rows.columnCount());
}
} // namespace

std::unique_ptr<zx::db::Cursor> EmbeddedConnection::query(const QString& sql, const BindValues& binds)
{
    startCall();
    const QString translated = OracleTranslator::translate(sql);
    auto prepared = prepareChecked(translated, sql);
    // A cursor is opened without running it (OCI's zero iterations): Oracle refuses anything but
    // a query there, before it runs, and so no write ever commits outside the session's transaction.
    if (!prepared->query)
        prepared->query = sqlite3_stmt_readonly(prepared->handle) && SqlLexer::isQuery(sql);
    if (!*prepared->query)
        throw ServerError::oracle(24333, QStringLiteral("zero iteration count"));
    auto cursor
        = std::make_unique<EmbeddedCursor>(m_db->handle(), std::move(prepared), binds, sql, quotedNames(sql), m_limit);
    cursor->tellEndedTransaction();
    return cursor;
}

int EmbeddedConnection::schemaVersion()
{
    Statement& statement = m_db->prepare(QStringLiteral("PRAGMA schema_version"));
    const int version = statement.step() ? sqlite3_column_int(statement.handle(), 0) : 0;
    statement.reset();
    return version;
}

const QHash<QString, QString>& EmbeddedConnection::objectNames(int version)
{
    if (version != m_objectNamesVersion) {
        m_objectNames = StatementAccess::fileObjects(*m_db);
        m_objectNamesVersion = version;
    }
    return m_objectNames;
}

std::shared_ptr<SessionStatement> EmbeddedConnection::prepareChecked(const QString& sql, const QString& oracleSql)
{
    const bool restricted = m_model->restricts(*m_state);
    // A statement kept from an earlier run of the same text serves while the schema is the one it
    // was prepared on (the names it uses mean the same objects) and no cursor is reading it; the
    // privileges are checked every time all the same.
    const int version = schemaVersion();
    if (version != m_statementsVersion) {
        m_statements.clear();
        m_statementsVersion = version;
    }
    std::shared_ptr<SessionStatement> prepared;
    const auto kept = m_statements.constFind(sql);
    if (kept != m_statements.constEnd() && kept->use_count() == 1) {
        prepared = *kept;
    } else {
        prepared = std::make_shared<SessionStatement>();
        StatementAccess access;
        access.hear(*m_db, sql);
        const QByteArray utf8 = sql.toUtf8();
        const int rc = sqlite3_prepare_v3(
            m_db->handle(), utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &prepared->handle, nullptr);
        if (rc != SQLITE_OK) {
            const zx::db::ServerError error = SqliteDatabase::errorFor(m_db->handle(), rc);
            const QHash<QString, QString>& objects = objectNames(version);
            // Checked also when SQLite refused the text, so that its message (a column it lacks)
            // tells nothing of an object the session may not see.
            if (restricted)
                m_model->authorize(*m_db, *m_state, access.uses(sql, objects));
            else
                access.refuseInternals(sql, objects);
            throw error;
        }
        const QHash<QString, QString>& objects = objectNames(version);
        if (restricted)
            prepared->uses = access.uses(sql, objects);
        else
            access.refuseInternals(sql, objects);
        if (kept == m_statements.constEnd()) {
            if (m_statements.size() >= statementsKept)
                m_statements.clear(); // the ones being read stay with their cursors
            m_statements.insert(sql, prepared);
        }
    }
    if (restricted)
        authorizeKept(*prepared, version);
    // The declared column types, asked once the statement may read what it names: an answer of
    // them tells nothing of an object the session may not see.
    if (!prepared->typesChecked) {
        TypeProbes::check(m_db->handle(), OracleTranslator::typeProbes(oracleSql));
        prepared->typesChecked = true;
    }
    return prepared;
}

std::optional<qint64> EmbeddedConnection::privilegeStamp(int version)
{
    if (version == m_stamplessVersion)
        return std::nullopt;
    const std::optional<qint64> stamp = m_model->privilegeStamp(*m_db);
    if (!stamp)
        m_stamplessVersion = version; // asked again once the schema changes
    return stamp;
}

void EmbeddedConnection::authorizeKept(SessionStatement& statement, int version)
{
    // The stamp is read before the decision: a change committed in between makes the stamp differ
    // at the next statement, never the other way round.
    const quint64 undos = m_undos;
    const std::optional<qint64> stamp = privilegeStamp(version);
    if (stamp && statement.checkedStamp == stamp && statement.checkedUndos == undos) {
        if (statement.refusal)
            throw *statement.refusal;
        return;
    }
    statement.checkedStamp.reset();
    try {
        m_model->authorize(*m_db, *m_state, statement.uses);
        statement.refusal.reset();
    } catch (const ServerError& error) {
        if (error.code() != 942 && error.code() != 1031)
            throw; // the check itself failed (a busy file): it decided nothing
        statement.refusal = error;
        statement.checkedStamp = stamp;
        statement.checkedUndos = undos;
        throw;
    }
    statement.checkedStamp = stamp;
    statement.checkedUndos = undos;
}

template<typename Work> void EmbeddedConnection::inSavepoint(Work&& work)
{
    // A command that opens the transaction needs no savepoint: undoing it is rolling back.
    const bool began = !m_inTransaction;
    const qint64 changesBefore = sqlite3_total_changes64(m_db->handle());
    m_db->execute(began ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT zx_statement"));
    try {
        if (began)
            m_db->checkWriteLocks();
        const int schemaBefore = schemaVersion();
        work();
        if (schemaVersion() != schemaBefore)
            m_model->schemaChanged(*m_db);
    } catch (const ServerError& error) {
        undoStatement(began, &error);
        throw;
    } catch (...) {
        undoStatement(began, nullptr);
        throw;
    }
    if (!began)
        m_db->execute(QStringLiteral("RELEASE zx_statement"));
    else if (sqlite3_total_changes64(m_db->handle()) == changesBefore)
        m_db->execute(QStringLiteral("COMMIT")); // nothing changed: hold no lock
    else
        m_inTransaction = true;
}

void EmbeddedConnection::execute(const QString& command, const BindValues& binds)
{
    startCall();
    if (BlockParser::isBlock(command))
        runBlock(command, binds);
    else
        runStatement(command, binds);
}

void EmbeddedConnection::executeBlock(const QString& block, zx::db::BlockVariables& variables)
{
    startCall();
    BindValues binds;
    for (const zx::db::BlockVariable& variable : variables)
        binds.append({variable.name, variable.value});
    QHash<QString, QVariant> outputs;
    if (BlockParser::isBlock(block))
        runBlock(block, binds, &outputs);
    else
        runStatement(block, binds);
    for (zx::db::BlockVariable& variable : variables) {
        const auto output = outputs.constFind(variable.name.toUpper());
        if (output != outputs.constEnd())
            variable.value = *output;
    }
}

EmbeddedConnection::ReadyCall EmbeddedConnection::readyCall(const ProcedureCall& call, const BindValues& binds)
{
    const Procedure* procedure = m_model->procedures().find(call.name);
    if (procedure && m_model->restricts(*m_state) && !m_model->mayExecute(*m_db, *m_state, procedure->name))
        procedure = nullptr;
    if (!procedure) {
        throw ServerError(6550,
            QStringLiteral("ORA-06550: line %1, column 1:\nPLS-00201: identifier '%2' must be "
                           "declared\nORA-06550: line %1, column 1:\nPL/SQL: Statement ignored")
                .arg(call.line)
                .arg(call.name.toUpper()));
    }
    if (call.arguments.size() != procedure->parameters.size()) {
        throw ServerError(6550,
            QStringLiteral("ORA-06550: line %1, column 1:\nPLS-00306: wrong number or types of "
                           "arguments in call to '%2'\nORA-06550: line %1, column 1:\nPL/SQL: "
                           "Statement ignored")
                .arg(call.line)
                .arg(procedure->name));
    }
    ReadyCall ready {procedure, {}, {}};
    // An OUT parameter's argument must be a variable the call can set.
    static const QRegularExpression bindOnly(QStringLiteral("^\\s*:([A-Za-z][A-Za-z0-9_$#]*)\\s*$"));
    for (const QString& out : procedure->outParameters) {
        const int index = int(procedure->parameters.indexOf(out));
        const QRegularExpressionMatch bind = bindOnly.match(call.arguments.value(index));
        if (!bind.hasMatch()) {
            throw ServerError(6550,
                QStringLiteral("ORA-06550: line %1, column 1:\nPLS-00363: expression '%2' cannot be used "
                               "as an assignment target\nORA-06550: line %1, column 1:\nPL/SQL: Statement "
                               "ignored")
                    .arg(call.line)
                    .arg(call.arguments.value(index).trimmed()));
        }
        ready.outNames.insert(index, bind.captured(1).toUpper());
    }
    if (!call.arguments.isEmpty()) {
        const QString select = QStringLiteral("select %1 from dual").arg(call.arguments.join(QStringLiteral(", ")));
        EmbeddedCursor cursor(m_db->handle(), prepareChecked(OracleTranslator::translate(select), select), binds);
        zx::db::RowStore row(int(cursor.columnNames().size()));
        cursor.fetch(row, 1);
        for (int column = 0; column < row.columnCount(); ++column)
            ready.arguments.append(exactArgument(call.arguments.value(column), row.value(0, column)));
    }
    if (procedure->read) {
        CallContext context(*m_db, *m_state, procedure->name);
        ready.arguments.append(procedure->read(context, ready.arguments));
    }
    return ready;
}

void EmbeddedConnection::runBlock(const QString& block, const BindValues& binds, QHash<QString, QVariant>* outputs)
{
    const auto calls = BlockParser::parse(block);
    if (calls.empty())
        return;
    // A session that holds no transaction evaluates the first call's arguments and runs its
    // reading part before the write transaction begins: SQL the caller wrote never runs while this
    // session holds the only write lock of the file.
    std::optional<ReadyCall> first;
    if (!m_inTransaction)
        first = readyCall(calls.front(), binds);
    bool ddl = false;
    inSavepoint([&] {
        for (size_t index = 0; index < calls.size(); ++index) {
            const ReadyCall ready = index == 0 && first ? *first : readyCall(calls[index], binds);
            CallContext context(*m_db, *m_state, ready.procedure->name);
            ready.procedure->body(context, ready.arguments);
            ddl = ddl || ready.procedure->commitsLikeDdl;
            if (outputs) {
                for (auto output = context.outputs().cbegin(); output != context.outputs().cend(); ++output) {
                    if (ready.outNames.contains(output.key()))
                        outputs->insert(ready.outNames.value(output.key()), output.value());
                }
            }
        }
    });
    if (ddl)
        commit();
}

void EmbeddedConnection::runStatement(const QString& statement, const BindValues& binds)
{
    if (SessionSettings::apply(*m_state, statement))
        return; // a session setting: no work of the transaction, no commit
    bool ddl = false;
    inSavepoint([&] {
        CallContext context(*m_db, *m_state, QString());
        // The model's statements are DDL (GRANT, REVOKE, ALTER ...): they commit, as on Oracle.
        ddl = m_model->executeStatement(context, statement);
        if (ddl)
            return;
        // Prepared apart from the statements the schema's code keeps, so it is checked every time.
        EmbeddedCursor run(m_db->handle(), prepareChecked(OracleTranslator::translate(statement), statement), binds);
        runToEnd(run);
    });
    if (ddl)
        commit();
    if (m_state->variables.remove(SessionState::compiledWithErrors) > 0)
        throw ServerError::oracle(24344, QStringLiteral("success with compilation error"));
}

bool EmbeddedConnection::transactionEnded() const
{
    return sqlite3_get_autocommit(m_db->handle()) != 0;
}

void EmbeddedConnection::undoStatement(bool began, const ServerError* cause)
{
    ++m_undos; // also a savepoint's undoing, which SQLite's rollback hook does not hear
    // Some failures (a full disk, a write error, an interrupt) make SQLite end the whole
    // transaction: the session's earlier work is gone, and it must hear so.
    if (transactionEnded()) {
        m_inTransaction = false;
        if (!began)
            throw transactionRolledBack(cause);
        return;
    }
    if (began)
        m_db->exec(QStringLiteral("ROLLBACK"));
    else
        m_db->exec(QStringLiteral("ROLLBACK TO zx_statement; RELEASE zx_statement"));
}

void EmbeddedConnection::commit()
{
    noteEndedTransaction();
    if (!m_inTransaction)
        return;
    try {
        m_db->checkWriteLocks();
    } catch (const ServerError&) {
        rollback(); // never commit unlocked
        throw;
    }
    try {
        m_db->execute(QStringLiteral("COMMIT"));
    } catch (const ServerError& error) {
        if (transactionEnded()) {
            m_inTransaction = false;
            throw transactionRolledBack(&error);
        }
        throw; // still open (a busy reader): the session may commit again or roll back
    }
    m_inTransaction = false;
}

void EmbeddedConnection::rollback()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (!transactionEnded())
        m_db->exec(QStringLiteral("ROLLBACK"));
}

void EmbeddedConnection::changePassword(const QString& oldPassword, const QString& newPassword)
{
    // A password change is DDL: it commits the session's work first, then its own.
    commit();
    m_model->changePassword(*m_db, m_state->user, oldPassword, newPassword);
}

void EmbeddedConnection::close()
{
    if (!m_db)
        return;
    commit();
    m_statements.clear();
    m_db.reset();
    m_mark.reset();
}

} // namespace zx::embedded
