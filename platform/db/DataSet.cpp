#include "DataSet.h"

#include "ServerError.h"
#include "Session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QThreadPool>

#include <chrono>
#include <cmath>

namespace zx::db {

namespace {

/// How soon a slice of rows looks again whether the long call that kept it waiting has ended.
constexpr int longCallRetryMs = 20;
/// Other work of this long between two slices of rows makes the next slice wait one more turn.
constexpr int yieldAfterMs = 10;
/// Rows read between looks at the clock.
constexpr int readStepRows = 256;
/// Rows holding more than this are freed by a worker.
constexpr size_t workerFreeBytes = size_t(8) << 20;
const QString rowIdField = QStringLiteral("ROWID");
} // namespace

DataSet::DataSet(QObject* parent)
    : QObject(parent)
{
    m_sliceTimer.setSingleShot(true);
    m_sliceTimer.setInterval(0);
    connect(&m_sliceTimer, &QTimer::timeout, this, &DataSet::fetchSlice);
}

DataSet::DataSet(Session* session, QObject* parent)
    : DataSet(parent)
{
    setSession(session);
}

DataSet::~DataSet()
{
    dropFirstRead();
    if (m_session)
        m_session->detach(this);
}

Session* DataSet::session() const
{
    return m_session;
}

void DataSet::setSession(Session* session)
{
    if (m_session == session)
        return;
    close();
    if (m_session)
        m_session->detach(this);
    m_session = session;
    if (m_session)
        m_session->attach(this);
}

void DataSet::setSql(const QStringList& lines)
{
    m_sql = lines;
}

void DataSet::setSqlText(const QString& text)
{
    m_sql = text.split(QLatin1Char('\n'));
}

int DataSet::variableIndex(const QString& name) const
{
    QString key = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    key = key.toUpper();
    for (size_t i = 0; i < m_variables.size(); ++i) {
        if (m_variables[i].name == key)
            return int(i);
    }
    return -1;
}

void DataSet::declareVariable(const QString& name, FieldType type)
{
    const int index = variableIndex(name);
    if (index >= 0) {
        m_variables[size_t(index)].type = type;
        return;
    }
    const QString key = (name.startsWith(QLatin1Char(':')) ? name.mid(1) : name).toUpper();
    m_variables.push_back({key, type, QVariant()});
}

void DataSet::setVariable(const QString& name, const QVariant& value)
{
    int index = variableIndex(name);
    if (index < 0) {
        declareVariable(name, value.metaType().id() == QMetaType::QDateTime ? FieldType::DateTime : FieldType::Text);
        index = int(m_variables.size()) - 1;
    }
    m_variables[size_t(index)].value = value;
}

QVariant DataSet::variable(const QString& name) const
{
    const int index = variableIndex(name);
    return index < 0 ? QVariant() : m_variables[size_t(index)].value;
}

void DataSet::deleteVariables()
{
    m_variables.clear();
}

BindValues DataSet::bindValues() const
{
    BindValues binds;
    binds.reserve(qsizetype(m_variables.size()));
    for (const Variable& variable : m_variables)
        binds.append({variable.name, variable.value});
    return binds;
}

void DataSet::addField(const QString& name, FieldType type, int size)
{
    m_declared.push_back({name.toUpper(), type, size, true});
}

void DataSet::clearFields()
{
    m_declared.clear();
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    names.reserve(qsizetype(m_fields.size()));
    for (const Field& field : m_fields)
        names.append(field.name);
    return names;
}

int DataSet::fieldIndex(const QString& name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QVariant DataSet::value(int row, const QString& field) const
{
    const int column = fieldIndex(field);
    if (column < 0 || row < 0 || row >= m_rowCount)
        return {};
    return value(row, column);
}

QVariant DataSet::fieldValue(const QString& field) const
{
    return value(m_currentRow, field);
}

void DataSet::adoptColumns(const QStringList& names, const std::vector<ColumnType>& types)
{
    m_columnTypes = types;
    m_fields.clear();
    m_fields.reserve(size_t(names.size()));
    for (const QString& name : names) {
        // Drivers give names as the server does: upper case unless the query quoted them.
        Field field {name, FieldType::Text, 0, false};
        for (const Field& declared : m_declared) {
            if (declared.name.compare(field.name, Qt::CaseInsensitive) == 0) {
                field = declared;
                field.name = name;
                break;
            }
        }
        m_fields.push_back(field);
    }
}

std::optional<QVariant> DataSet::convert(const QVariant& value, const Field& field) const
{
    if (!field.declared || value.isNull())
        return value;
    const int kind = value.metaType().id();
    switch (field.type) {
    case FieldType::Text:
        // A date read into a text field shows as the console shows every date-time.
        if (kind == QMetaType::QDateTime)
            return QVariant(value.toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")));
        return kind == QMetaType::QString ? value : QVariant(value.toString());
    case FieldType::Integer: {
        if (kind == QMetaType::LongLong || kind == QMetaType::Int)
            return QVariant(value.toLongLong());
        if (kind == QMetaType::Double) {
            // A whole number read as a float fits; a fraction does not.
            const double number = value.toDouble();
            if (std::isfinite(number) && std::trunc(number) == number && std::abs(number) < 9.0e18)
                return QVariant(qint64(number));
            return std::nullopt;
        }
        bool ok = false;
        const qint64 number = kind == QMetaType::QString ? value.toString().trimmed().toLongLong(&ok) : 0;
        return ok ? std::optional<QVariant>(QVariant(number)) : std::nullopt;
    }
    case FieldType::Float: {
        if (kind == QMetaType::LongLong || kind == QMetaType::Int) {
            // An integer of more digits than a double keeps (19 digits) stays as stored, never
            // rounded: the grids and exports show it whole and say that its field cannot hold it.
            const qint64 integer = value.toLongLong();
            const double number = double(integer);
            if (number >= 9.2233720368547758e18 || number < -9.2233720368547758e18 || qint64(number) != integer)
                return QVariant(integer);
            return QVariant(number);
        }
        if (kind == QMetaType::Double)
            return QVariant(value.toDouble());
        bool ok = false;
        const double number = kind == QMetaType::QString ? value.toString().trimmed().toDouble(&ok) : 0;
        return ok ? std::optional<QVariant>(QVariant(number)) : std::nullopt;
    }
    case FieldType::DateTime: {
        if (kind == QMetaType::QDateTime)
            return value;
        const QDateTime moment = kind == QMetaType::QString ? value.toDateTime() : QDateTime();
        return moment.isValid() ? std::optional<QVariant>(QVariant(moment)) : std::nullopt;
    }
    }
    return value;
}

void DataSet::runQuery()
{
    if (!m_session)
        throw ServerError::oracle(3114, QStringLiteral("not connected to ORACLE"));
    static const QRegularExpression block(
        QStringLiteral("^\\s*(BEGIN|DECLARE)\\b"), QRegularExpression::CaseInsensitiveOption);
    if (block.match(sqlText()).hasMatch()) {
        runBlock();
        return;
    }
    if (!m_progressive && m_session->isCancellable()) {
        readWholeStoppable();
        return;
    }
    // The rows of a previous run go before the next are read: a repeated search holds one result.
    releaseRows();
    const QString query = sqlText();
    m_cursor = m_session->connection().query(query, bindValues());
    adoptColumns(m_cursor->columnNames(), m_cursor->columnTypes());
    m_rows.reset(int(m_cursor->columnNames().size()));
    if (m_lastSize.query == query)
        m_rows.reserveRows(m_lastSize.rows, m_lastSize.textBytes);
    m_fetchStopped = false;
    m_fetchError.clear();
    bool done = false;
    try {
        if (m_progressive) {
            if (!startFirstRead())
                return; // the first rows join when they come (firstReadArrived)
            done = m_firstReadDone;
        } else {
            done = readRows(-1);
        }
    } catch (...) {
        m_cursor.reset();
        releaseRows();
        throw;
    }
    if (const auto error = convertDeclared(0)) {
        m_cursor.reset();
        releaseRows();
        throw *error;
    }
    m_rowCount = m_rows.rowCount();
    if (done)
        endFetch(false);
    else
        m_sliceTimer.start();
}

void DataSet::runBlock()
{
    releaseRows();
    m_cursor.reset();
    BlockVariables variables;
    variables.reserve(m_variables.size());
    for (const Variable& variable : m_variables)
        variables.push_back({variable.name, variable.type, variable.value});
    const QString block = sqlText();
    m_session->finishFetches();
    m_session->runLong([&](Connection& connection) { connection.executeBlock(block, variables); });
    for (size_t i = 0; i < variables.size(); ++i)
        m_variables[i].value = variables[i].value;
    adoptColumns({}, {});
    m_rows.reset(0);
    m_fetchStopped = false;
    m_fetchError.clear();
    m_rowCount = 0;
}

void DataSet::readWholeStoppable()
{
    // The worker reads into a store of its own: until every row is there, the data set keeps the
    // rows it had, and the grids showing them may paint them while the wait serves events.
    const QString query = sqlText();
    const BindValues binds = bindValues();
    const LastSize last = m_lastSize;
    std::unique_ptr<Cursor> cursor;
    RowStore rows;
    m_session->runLong([&](Connection& connection) {
        cursor = connection.query(query, binds);
        rows.reset(int(cursor->columnNames().size()));
        if (last.query == query)
            rows.reserveRows(last.rows, last.textBytes);
        while (cursor->fetch(rows, readStepRows) == readStepRows) { }
    });
    releaseRows();
    m_cursor.reset();
    adoptColumns(cursor->columnNames(), cursor->columnTypes());
    m_rows = std::move(rows);
    m_fetchStopped = false;
    m_fetchError.clear();
    if (const auto error = convertDeclared(0)) {
        releaseRows();
        throw *error;
    }
    m_rowCount = m_rows.rowCount();
    endFetch(false);
}

bool DataSet::readRows(int ms, int atLeast)
{
    QElapsedTimer clock;
    clock.start();
    while (m_cursor) {
        if (m_cursor->fetch(m_rows, readStepRows) < readStepRows)
            return true;
        if (ms >= 0 && m_rows.rowCount() >= atLeast && clock.elapsed() >= ms)
            return false;
    }
    return true;
}

bool DataSet::startFirstRead()
{
    m_firstReadDone = false;
    m_firstReadErrorCode = 0;
    m_firstReadError.clear();
    const int read = ++m_firstReadNumber;
    m_firstRead = std::async(std::launch::async, [this, read] {
        // Posted just before the read counts as over (so the data set is still there): the data set
        // may take it in a moment before its end.
        struct Announce
        {
            DataSet* dataSet;
            int read;
            ~Announce()
            {
                QMetaObject::invokeMethod(
                    dataSet, [dataSet = dataSet, read = read] { dataSet->firstReadArrived(read); },
                    Qt::QueuedConnection);
            }
        } announce {this, read};
        try {
            m_firstReadDone = readRows(m_slices.firstMs, m_slices.firstRows);
        } catch (const ServerError& error) {
            m_firstReadErrorCode = error.code();
            m_firstReadError = error.message();
        }
    });
    if (m_firstRead.wait_for(std::chrono::milliseconds(m_slices.waitMs)) != std::future_status::ready)
        return false;
    m_firstRead.get();
    if (m_firstReadErrorCode)
        throw ServerError(m_firstReadErrorCode, m_firstReadError);
    return true;
}

void DataSet::waitFirstRead(bool cancel)
{
    if (!m_firstRead.valid())
        return;
    if (!cancel) {
        m_firstRead.wait();
        return;
    }
    // A cancel that reaches the connection before the read's call starts is lost: ask again until
    // the read is over.
    do {
        if (m_session && m_session->m_connection)
            m_session->m_connection->cancel();
    } while (m_firstRead.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready);
}

void DataSet::dropFirstRead()
{
    if (!m_firstRead.valid())
        return;
    waitFirstRead(true);
    try {
        m_firstRead.get();
    } catch (...) {
        // The rows are being thrown away: what ended their read does not matter.
    }
}

void DataSet::firstReadArrived(int read)
{
    // A read dropped before (closed, searched again) announces itself too late: only this one counts.
    if (read == m_firstReadNumber)
        takeFirstRead(true);
}

void DataSet::takeFirstRead(bool rethrow)
{
    if (!m_firstRead.valid())
        return;
    waitFirstRead(false);
    try {
        m_firstRead.get();
    } catch (...) {
        m_cursor.reset();
        releaseRows();
        Q_EMIT fetchFinished();
        throw;
    }
    if (const auto error = convertDeclared(0)) {
        m_firstReadErrorCode = error->code();
        m_firstReadError = error->message();
    }
    m_rowCount = m_rows.rowCount();
    const bool failed = m_firstReadErrorCode != 0;
    if (failed) {
        m_fetchError = m_firstReadError;
        m_fetchErrorCode = m_firstReadErrorCode;
    }
    if (m_firstReadDone || failed)
        endFetch(failed);
    else
        m_sliceTimer.start();
    if (m_rowCount > 0) {
        if (m_disabled)
            m_changedWhileDisabled = true;
        else
            Q_EMIT rowsAppended(0, m_rowCount - 1);
        if (m_currentRow < 0)
            setCurrentRow(0);
    }
    if (!m_cursor)
        Q_EMIT fetchFinished();
    if (failed && rethrow)
        throw ServerError(m_fetchErrorCode, m_fetchError);
}

void DataSet::fetchSlice()
{
    if (!m_cursor)
        return;
    // While a long call has the connection on its worker (its box serving events), the rows wait.
    if (m_session && m_session->isRunningLongCall()) {
        m_sliceTimer.start(longCallRetryMs);
        return;
    }
    m_sliceTimer.setInterval(0);
    // Other work ran since the last slice (a view laying out the rows it was given, say) and the
    // event loop would run this slice straight after it: the slice gives its turn up once, so that
    // keys, clicks and paints come between and never wait for both.
    if (!m_sliceYielded && m_sliceEnded.isValid() && m_sliceEnded.elapsed() >= yieldAfterMs) {
        m_sliceYielded = true;
        m_sliceTimer.start();
        return;
    }
    m_sliceYielded = false;
    const int first = m_rowCount;
    bool done = false;
    try {
        done = readRows(m_slices.sliceMs);
    } catch (const ServerError& error) {
        m_fetchError = error.message();
        m_fetchErrorCode = error.code();
        done = true;
    }
    if (const auto error = convertDeclared(first)) {
        m_fetchError = error->message();
        m_fetchErrorCode = error->code();
        done = true;
    }
    m_rowCount = m_rows.rowCount();
    if (done)
        endFetch(!m_fetchError.isEmpty());
    if (m_rowCount > first) {
        if (m_disabled)
            m_changedWhileDisabled = true;
        else
            Q_EMIT rowsAppended(first, m_rowCount - 1);
    }
    // The next slice is asked for after the rows were announced, so that work the announcement
    // set off for the next turn (a view's layout) comes before it and the slice can give way. A
    // slot that stopped, finished or opened the fetch anew has settled the timer itself (a new
    // fetch's first read still on its worker must not be read from here).
    if (!done && m_cursor && !m_firstRead.valid() && !m_sliceTimer.isActive()) {
        m_sliceEnded.start();
        m_sliceTimer.start();
    }
    if (done) {
        Q_EMIT fetchFinished();
        // The error reaches the application's display, as an error while opening does.
        if (!m_fetchError.isEmpty())
            throw ServerError(m_fetchErrorCode, m_fetchError);
    }
}

void DataSet::finishFetch(bool rethrow)
{
    takeFirstRead(rethrow);
    if (!m_cursor)
        return;
    m_sliceTimer.stop();
    const int first = m_rowCount;
    QString error;
    try {
        readRows(-1);
    } catch (const ServerError& e) {
        error = e.message();
        m_fetchErrorCode = e.code();
    }
    if (const auto failed = convertDeclared(first)) {
        error = failed->message();
        m_fetchErrorCode = failed->code();
    }
    m_rowCount = m_rows.rowCount();
    m_fetchError = error;
    endFetch(!error.isEmpty());
    if (m_rowCount > first) {
        if (m_disabled)
            m_changedWhileDisabled = true;
        else
            Q_EMIT rowsAppended(first, m_rowCount - 1);
    }
    Q_EMIT fetchFinished();
    if (rethrow && !error.isEmpty())
        throw ServerError(m_fetchErrorCode, error);
}

void DataSet::endFetch(bool stopped)
{
    m_sliceTimer.stop();
    m_sliceEnded.invalidate();
    m_sliceYielded = false;
    m_cursor.reset();
    m_fetchStopped = stopped;
    if (!stopped)
        m_lastSize = {sqlText(), m_rows.rowCount(), m_rows.textBytes()};
}

void DataSet::stopFetch()
{
    if (m_firstRead.valid()) {
        waitFirstRead(true);
        takeFirstRead(false);
    }
    if (!m_cursor)
        return;
    endFetch(true);
    Q_EMIT fetchFinished();
}

void DataSet::fetchAll()
{
    finishFetch(true);
}

bool DataSet::waitForFetched(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (m_cursor && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return !m_cursor;
}

void DataSet::releaseRows()
{
    m_rowCount = 0;
    if (m_rows.memoryUsed() < workerFreeBytes) {
        m_rows.release();
        return;
    }
    // Giving a month of trail rows back to the system takes the kernel some 75 ms: a worker does
    // it, so that the next search shows its first rows without that wait. The rows are no longer
    // the data set's from here on; their blocks go straight back to the system (RowStore).
    auto doomed = std::make_shared<RowStore>(std::move(m_rows));
    m_rows.release();
    QThreadPool::globalInstance()->start([doomed] { doomed->release(); });
}

namespace {
/// The cell kind a declared field's values are kept as.
/// The error of a value that does not fit its declared field.
ServerError misfit(const Field& field, const QVariant& value)
{
    return ServerError(-1,
        QStringLiteral("Field %1: value %2 does not fit its type %3")
            .arg(field.name, value.toString(), fieldTypeName(field.type)));
}

RowStore::Kind kindOf(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
        return RowStore::Kind::Integer;
    case FieldType::Float:
        return RowStore::Kind::Double;
    case FieldType::DateTime:
        return RowStore::Kind::DateTime;
    case FieldType::Text:
        break;
    }
    return RowStore::Kind::Text;
}
} // namespace

std::optional<ServerError> DataSet::convertDeclared(int firstRow)
{
    struct Declared
    {
        int column;
        RowStore::Kind wanted;
    };
    std::vector<Declared> declared;
    for (size_t column = 0; column < m_fields.size(); ++column) {
        if (m_fields[column].declared)
            declared.push_back({int(column), kindOf(m_fields[column].type)});
    }
    if (declared.empty())
        return std::nullopt;
    // Row after row, so that the cells of a row are read together: a column at a time would stride
    // through the whole result once per declared field, a cache miss at every cell.
    for (int row = firstRow; row < m_rows.rowCount(); ++row) {
        for (const Declared& declaredField : declared) {
            // Only cells of another kind are converted: a date cell already of its field's kind
            // keeps its wall-clock value untouched (going through a local QDateTime would look up
            // the time zone for every cell and move a time that falls in a daylight-saving gap).
            const RowStore::Kind kind = m_rows.kind(row, declaredField.column);
            if (kind == RowStore::Kind::Null || kind == declaredField.wanted)
                continue;
            // A number read into a text field (a row key) is written as its digits directly.
            if (kind == RowStore::Kind::Integer && declaredField.wanted == RowStore::Kind::Text) {
                m_rows.integerToText(row, declaredField.column);
                continue;
            }
            const Field& field = m_fields[size_t(declaredField.column)];
            const QVariant value = m_rows.value(row, declaredField.column);
            const std::optional<QVariant> converted = convert(value, field);
            if (!converted) {
                // Never a changed value: the rows end before the one that does not fit.
                for (int last = m_rows.rowCount() - 1; last >= row; --last)
                    m_rows.removeRow(last);
                return misfit(field, value);
            }
            m_rows.setValue(row, declaredField.column, *converted);
        }
    }
    return std::nullopt;
}

void DataSet::open()
{
    if (m_active)
        return;
    if (m_master) {
        for (const QString& field : m_masterFields)
            setVariable(field, m_master->fieldValue(field));
    }
    runQuery();
    m_active = true;
    m_currentRow = m_rowCount ? 0 : -1;
    if (!m_disabled)
        Q_EMIT opened();
    announceReset();
}

void DataSet::close()
{
    if (!m_active)
        return;
    const bool fetching = isFetching();
    dropFirstRead();
    m_sliceTimer.stop();
    m_cursor.reset();
    m_fetchStopped = false;
    m_active = false;
    releaseRows();
    m_currentRow = -1;
    if (!m_disabled)
        Q_EMIT closed();
    announceReset();
    if (fetching)
        Q_EMIT fetchFinished();
}

void DataSet::setActive(bool active)
{
    if (active)
        open();
    else
        close();
}

void DataSet::refresh()
{
    if (!m_active) {
        open();
        return;
    }
    const int keep = m_currentRow;
    if (m_master) {
        for (const QString& field : m_masterFields)
            setVariable(field, m_master->fieldValue(field));
    }
    const bool fetching = isFetching();
    dropFirstRead();
    m_sliceTimer.stop();
    m_cursor.reset();
    try {
        runQuery();
    } catch (...) {
        m_active = false;
        releaseRows();
        m_currentRow = -1;
        announceReset();
        if (fetching)
            Q_EMIT fetchFinished();
        throw;
    }
    m_currentRow = m_rowCount ? qBound(0, keep, m_rowCount - 1) : -1;
    announceReset();
    if (fetching && !isFetching())
        Q_EMIT fetchFinished();
}

void DataSet::refreshRecord()
{
    if (!m_active || m_currentRow < 0)
        return;
    const int rowIdColumn = fieldIndex(rowIdField);
    if (rowIdColumn < 0) {
        refresh();
        return;
    }
    BindValues binds = bindValues();
    binds.append({QStringLiteral("ZX_ROWID"), value(m_currentRow, rowIdColumn)});
    const QString sql = QStringLiteral("select * from (\n%1\n) zx_row where zx_row.rowid = :zx_rowid").arg(sqlText());
    auto cursor = m_session->connection().query(sql, binds);
    const int columns = int(m_fields.size());
    RowStore row(int(cursor->columnNames().size()));
    int found = cursor->fetch(row, 1);
    if (!found) {
        // The search no longer finds the row; when it still exists, it stays with its new values
        // until the next search.
        cursor = queryRowOutsideSearch(binds);
        if (cursor) {
            row.reset(int(cursor->columnNames().size()));
            found = cursor->fetch(row, 1);
        }
    }
    if (!found || row.columnCount() != columns) {
        // The row is gone: drop it from the rows the data set holds.
        m_rows.removeRow(m_currentRow);
        --m_rowCount;
        m_currentRow = m_rowCount ? qMin(m_currentRow, m_rowCount - 1) : -1;
        announceReset();
        return;
    }
    for (int c = 0; c < columns; ++c) {
        const QVariant value = row.value(0, c);
        const std::optional<QVariant> converted = convert(value, m_fields[size_t(c)]);
        if (!converted)
            throw misfit(m_fields[size_t(c)], value);
        m_rows.setValue(m_currentRow, c, *converted);
    }
    if (!m_disabled)
        Q_EMIT rowChanged(m_currentRow);
    else
        m_changedWhileDisabled = true;
}

std::unique_ptr<Cursor> DataSet::queryRowOutsideSearch(const BindValues& binds)
{
    // A list's search is "select <columns> from <view> <alias> [where ...] [order by ...]": the
    // same columns of the same view, by the row's ROWID alone.
    static const QRegularExpression listQuery(
        QStringLiteral(
            "^\\s*select\\s+(.+?)\\s+from\\s+([A-Za-z_][\\w$#.]*)\\s+([A-Za-z_]\\w*)\\s*(?:where\\b|order\\b|$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = listQuery.match(sqlText());
    if (!match.hasMatch())
        return nullptr;
    const QString sql = QStringLiteral("select %1 from %2 %3 where %3.rowid = :zx_rowid")
                            .arg(match.captured(1), match.captured(2), match.captured(3));
    return m_session->connection().query(sql, binds);
}

void DataSet::setCurrentRow(int row)
{
    if (row < -1 || row >= m_rowCount)
        return;
    if (row == m_currentRow)
        return;
    m_currentRow = row;
    if (!m_disabled)
        Q_EMIT currentRowChanged(row);
    else
        m_changedWhileDisabled = true;
}

void DataSet::next()
{
    if (m_currentRow + 1 < m_rowCount)
        setCurrentRow(m_currentRow + 1);
}

bool DataSet::locate(const QString& field, const QVariant& value)
{
    const int column = fieldIndex(field);
    if (column < 0)
        return false;
    const QString wanted = value.toString();
    for (int row = 0; row < m_rowCount; ++row) {
        const QVariant cell = this->value(row, column);
        if (!cell.isNull() && cell.toString() == wanted) {
            setCurrentRow(row);
            return true;
        }
    }
    return false;
}

QVariantList DataSet::lookup(
    const QStringList& keyFields, const QVariantList& keyValues, const QStringList& resultFields) const
{
    QList<int> keyColumns;
    for (const QString& field : keyFields)
        keyColumns.append(fieldIndex(field));
    if (keyColumns.contains(-1) || keyValues.size() != keyFields.size())
        return {};
    for (int row = 0; row < m_rowCount; ++row) {
        bool match = true;
        for (qsizetype k = 0; k < keyColumns.size() && match; ++k) {
            const QVariant cell = value(row, keyColumns[k]);
            match = !cell.isNull() && cell.toString() == keyValues[k].toString();
        }
        if (!match)
            continue;
        QVariantList result;
        for (const QString& field : resultFields)
            result.append(value(row, field));
        return result;
    }
    return {};
}

void DataSet::disableControls()
{
    ++m_disabled;
}

void DataSet::enableControls()
{
    if (m_disabled == 0 || --m_disabled > 0)
        return;
    if (m_changedWhileDisabled) {
        m_changedWhileDisabled = false;
        Q_EMIT rowsReset();
        Q_EMIT currentRowChanged(m_currentRow);
    }
}

void DataSet::announceReset()
{
    if (m_disabled) {
        m_changedWhileDisabled = true;
        return;
    }
    Q_EMIT rowsReset();
    Q_EMIT currentRowChanged(m_currentRow);
}

void DataSet::setMaster(DataSet* master, const QStringList& masterFields)
{
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    m_masterFields = masterFields;
    if (!m_master)
        return;
    connect(m_master, &DataSet::currentRowChanged, this, &DataSet::followMaster);
    connect(m_master, &DataSet::closed, this, &DataSet::close);
}

void DataSet::followMaster()
{
    if (!m_master || !m_master->isActive())
        return;
    if (m_active)
        refresh();
    else
        open();
}

QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
        return QStringLiteral("integer");
    case FieldType::Float:
        return QStringLiteral("float");
    case FieldType::DateTime:
        return QStringLiteral("date-time");
    case FieldType::Text:
        break;
    }
    return QStringLiteral("text");
}

bool DataSet::holdsAsDeclared(int row, int column) const
{
    if (column < 0 || size_t(column) >= m_fields.size() || !m_fields[size_t(column)].declared)
        return true;
    const RowStore::Kind kind = m_rows.kind(row, column);
    return kind == RowStore::Kind::Null || kind == kindOf(m_fields[size_t(column)].type);
}

qsizetype DataSet::valuesNotHeld(int column) const
{
    if (column < 0 || size_t(column) >= m_fields.size() || !m_fields[size_t(column)].declared)
        return 0;
    qsizetype count = 0;
    for (int row = 0; row < m_rowCount; ++row)
        count += holdsAsDeclared(row, column) ? 0 : 1;
    return count;
}

} // namespace zx::db
