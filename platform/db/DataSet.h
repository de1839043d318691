#pragma once

#include "Driver.h"
#include "Field.h"
#include "RowStore.h"
#include "ServerError.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace zx::db {

class Session;

/// The rows of one SQL text run on a session, with a current row. Its SQL may also be a PL/SQL block
/// (BEGIN ... END;): opening runs it, and its bind variables then hold what the block left in them. Grids and
/// data-aware editors follow its signals. Errors of the server are thrown as ServerError.
///
/// Large results: a progressive data set reads at open only its first rows (Slices) and the rest
/// in slices between turns of the event loop, on the session's own connection, so that the window answers
/// while it fills and sees the session's uncommitted work. Each slice announces rowsAppended();
/// fetchFinished() tells the end, complete or stopped. A call, commit or rollback on the session
/// first reads the rest of every fetch under way, so the rows stay those of the moment the query
/// opened, as on the server. A closed data set returns its memory.
///
/// The first read of a progressive fetch runs on a worker thread while open() waits for it (at
/// most Slices::waitMs): a search whose first rows are slow to come leaves the window answering,
/// and stopFetch() then cancels the call on the server (ORA-01013). No other call of the session
/// runs until that read ended.
class DataSet : public QObject
{
    Q_OBJECT

public:
    explicit DataSet(QObject* parent = nullptr);
    DataSet(Session* session, QObject* parent = nullptr);
    ~DataSet() override;

    Session* session() const;
    void setSession(Session* session);

    /// The SQL, one text per line; lines are joined with "\n" so a line may end in a "--" comment.
    QStringList sql() const { return m_sql; }
    void setSql(const QStringList& lines);
    QString sqlText() const { return m_sql.join(QLatin1Char('\n')); }
    void setSqlText(const QString& text);

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // Bind variables: names as in the SQL without the colon, matched whatever their case.
    void declareVariable(const QString& name, FieldType type = FieldType::Text);
    void setVariable(const QString& name, const QVariant& value);
    QVariant variable(const QString& name) const;
    void deleteVariables();
    int variableCount() const { return int(m_variables.size()); }
    QString variableName(int index) const { return m_variables.at(index).name; }

    // Declared fields convert the values of their columns; undeclared columns keep the driver's.
    void addField(const QString& name, FieldType type, int size = 0);
    void clearFields();

    void open();
    void close();
    bool isActive() const { return m_active; }
    void setActive(bool active);
    /// Re-runs the current SQL with the current variables and keeps the current row where it can.
    void refresh();
    /// Re-reads the current row from the server (by its ROWID when the rows have one).
    void refreshRecord();

    /// Reads large results progressively (see above); off by default: open() then reads every row.
    void setProgressive(bool progressive) { m_progressive = progressive; }
    bool isProgressive() const { return m_progressive; }
    /// True while rows of the open query are still to come (also while the first rows are read).
    bool isFetching() const { return m_cursor != nullptr; }
    /// True when the last fetch was stopped (by the user or an error) before its last row.
    bool fetchStopped() const { return m_fetchStopped; }
    /// The server error that ended the last fetch early; empty when none.
    QString fetchError() const { return m_fetchError; }
    /// Ends the fetch under way and keeps the rows that came. A read running on the server is
    /// cancelled: the fetch then ends with ORA-01013 in fetchError().
    void stopFetch();
    /// Reads every row still to come, now. Throws ServerError (the rows that came stay).
    void fetchAll();
    /// For tests: runs the event loop until the fetch is over; false when it is not within the time.
    bool waitForFetched(int timeoutMs = 60000);
    /// How a progressive fetch reads: at open at least firstRows rows and at most about firstMs
    /// of reading (a result read whole within that shows complete at once), then slices of about
    /// sliceMs. Rows are read 256 at a time between looks at the clock. open() waits at most
    /// waitMs for the first rows; when they take longer, it returns with none while they come.
    struct Slices
    {
        int firstRows = 5000;
        int firstMs = 15;
        int sliceMs = 25;
        int waitMs = 500;
    };
    void setSlices(const Slices& slices) { m_slices = slices; }
    Slices slices() const { return m_slices; }

    /// Rows read so far; the whole result once the fetch is over.
    int recordCount() const { return m_rowCount; }
    /// Bytes the rows take, for measuring.
    size_t memoryUsed() const { return m_rows.memoryUsed(); }
    int fieldCount() const { return int(m_fields.size()); }
    const std::vector<Field>& fields() const { return m_fields; }
    QStringList fieldNames() const;
    /// The result columns' types as the server described the query, one per field.
    const std::vector<ColumnType>& columnTypes() const { return m_columnTypes; }
    /// -1 when the data set has no such field.
    int fieldIndex(const QString& name) const;
    QVariant value(int row, int column) const { return m_rows.value(row, column); }
    /// False for a cell whose stored value its declared field's type cannot hold (an integer of more
    /// digits than a float keeps exactly): such a cell keeps the value as stored, never rounded.
    bool holdsAsDeclared(int row, int column) const;
    /// How many cells of the column hold a value its declared type cannot hold, over every row read.
    qsizetype valuesNotHeld(int column) const;
    QVariant value(int row, const QString& field) const;
    /// A date-time value as Julian day * 86,400,000 + milliseconds of the day; false when the cell
    /// holds no date-time. Cheap: for sorting and grouping many rows.
    bool wallClock(int row, int column, qint64& value) const { return m_rows.wallClock(row, column, value); }
    /// The current row's value; a null QVariant when there is no current row or field.
    QVariant fieldValue(const QString& field) const;
    QString fieldText(const QString& field) const { return fieldValue(field).toString(); }

    /// -1 when there are no rows.
    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row);
    bool isEmpty() const { return m_rowCount == 0; }
    void first() { setCurrentRow(m_rowCount ? 0 : -1); }
    void next();
    bool isEof() const { return m_currentRow < 0 || m_currentRow >= m_rowCount - 1; }

    /// Exact, case-sensitive match; moves the current row when found.
    bool locate(const QString& field, const QVariant& value);
    /// The result fields of the first row whose key fields equal the key values; empty when none.
    QVariantList lookup(
        const QStringList& keyFields, const QVariantList& keyValues, const QStringList& resultFields) const;

    /// While disabled, the data set emits no signals; enabling again announces one full change.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

    /// A detail re-runs with the master's current row bound to its variables named like the master
    /// fields, whenever the master opens or its current row changes; it closes with its master.
    void setMaster(DataSet* master, const QStringList& masterFields);
    DataSet* master() const { return m_master; }

Q_SIGNALS:
    void opened();
    void closed();
    /// The rows were replaced (open, refresh, close, enableControls).
    void rowsReset();
    /// One row was re-read.
    void rowChanged(int row);
    void currentRowChanged(int row);
    /// Rows first..last (data set row numbers) arrived from a progressive fetch.
    void rowsAppended(int first, int last);
    /// The fetch under way ended: every row came, or it was stopped (fetchStopped()).
    void fetchFinished();

private:
    friend class Session;
    struct Variable
    {
        QString name; ///< upper case
        FieldType type;
        QVariant value;
    };
    int variableIndex(const QString& name) const;
    BindValues bindValues() const;
    /// Runs the SQL: a query's rows are read; a PL/SQL block runs once, its variables in/out, no rows.
    void runQuery();
    void runBlock();
    /// Runs the query and reads every row through the session's long-call wait (a cancellable
    /// session's data set that is not progressive).
    void readWholeStoppable();
    /// Reads rows for about ms milliseconds (all of them for ms < 0); true at the end of the rows.
    bool readRows(int ms, int atLeast = 0);
    void fetchSlice();
    /// Starts the first read of a progressive fetch on a worker and waits for it up to waitMs;
    /// true when it ended within that (its error thrown), false when it goes on.
    bool startFirstRead();
    /// Takes in a first read that went on after open(): its rows join, an error ends the fetch
    /// (thrown again when rethrow). Waits for the read to end.
    void takeFirstRead(bool rethrow);
    /// Cancels a first read still running and throws its rows away.
    void dropFirstRead();
    /// The first read numbered read ended on its worker (posted): its rows join the data set.
    void firstReadArrived(int read);
    /// Waits for the first read's worker; cancels its call first when cancel is set.
    void waitFirstRead(bool cancel);
    /// Reads the rest of the fetch under way; an error stops it (kept in fetchError()) and is
    /// thrown again only when rethrow is set.
    void finishFetch(bool rethrow);
    void endFetch(bool stopped);
    void releaseRows();
    void adoptColumns(const QStringList& names, const std::vector<ColumnType>& types);
    /// The value in its declared field's kind; nothing when it does not fit (a fraction or a text
    /// in an integer field, a text in a number or date field).
    std::optional<QVariant> convert(const QVariant& value, const Field& field) const;
    /// Converts the declared fields' cells from firstRow on. A value that does not fit is an error,
    /// never a changed value: the rows end before its row and the error is returned.
    std::optional<ServerError> convertDeclared(int firstRow);
    void followMaster();
    /// The current row's query without the search's conditions, for a list's search; null otherwise.
    std::unique_ptr<Cursor> queryRowOutsideSearch(const BindValues& binds);
    void announceReset();

    QPointer<Session> m_session;
    QStringList m_sql;
    bool m_readOnly = true;
    bool m_active = false;
    std::vector<Variable> m_variables;
    std::vector<Field> m_declared;
    std::vector<Field> m_fields;
    std::vector<ColumnType> m_columnTypes;
    RowStore m_rows;
    int m_rowCount = 0;
    bool m_progressive = false;
    Slices m_slices;
    std::unique_ptr<Cursor> m_cursor; ///< the query being read, null when every row came
    /// The first read of a progressive fetch while it runs on its worker; the worker alone touches
    /// m_cursor and m_rows until it is over.
    std::future<void> m_firstRead;
    int m_firstReadNumber = 0; ///< counts the first reads started, so a late announcement is known
    bool m_firstReadDone = false; ///< the first read came to the last row
    int m_firstReadErrorCode = 0; ///< the error that ended the first read, 0 when none
    QString m_firstReadError;
    QTimer m_sliceTimer;
    QElapsedTimer m_sliceEnded; ///< since the last slice of rows ended
    bool m_sliceYielded = false; ///< the last turn of the slice timer gave its turn up
    bool m_fetchStopped = false;
    QString m_fetchError;
    int m_fetchErrorCode = 0;
    /// The size of the last whole result and its query, reserved when the same query runs again.
    struct LastSize
    {
        QString query;
        int rows = 0;
        qint64 textBytes = 0;
    } m_lastSize;
    int m_currentRow = -1;
    int m_disabled = 0;
    bool m_changedWhileDisabled = false;
    QPointer<DataSet> m_master;
    QStringList m_masterFields;
};

} // namespace zx::db
