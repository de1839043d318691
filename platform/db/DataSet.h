#pragma once

#include "Driver.h"
#include "Field.h"
#include "RowStore.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace zx::db {

class Session;

/// The rows of one SQL text run on a session, with a current row. Grids and data-aware editors
/// follow its signals. Errors of the server are thrown as ServerError.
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

    int recordCount() const { return m_rowCount; }
    /// Bytes the rows take, for measuring.
    size_t memoryUsed() const { return m_rows.memoryUsed(); }
    int fieldCount() const { return int(m_fields.size()); }
    const std::vector<Field>& fields() const { return m_fields; }
    QStringList fieldNames() const;
    /// -1 when the data set has no such field.
    int fieldIndex(const QString& name) const;
    QVariant value(int row, int column) const { return m_rows.value(row, column); }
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
    QVariantList lookup(const QStringList& keyFields, const QVariantList& keyValues,
                        const QStringList& resultFields) const;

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
    void runQuery();
    void adoptColumns(const QStringList& names);
    QVariant convert(const QVariant& value, const Field& field) const;
    void convertDeclared(int firstRow);
    void followMaster();
    void announceReset();

    QPointer<Session> m_session;
    QStringList m_sql;
    bool m_readOnly = true;
    bool m_active = false;
    std::vector<Variable> m_variables;
    std::vector<Field> m_declared;
    std::vector<Field> m_fields;
    RowStore m_rows;
    int m_rowCount = 0;
    int m_currentRow = -1;
    int m_disabled = 0;
    bool m_changedWhileDisabled = false;
    QPointer<DataSet> m_master;
    QStringList m_masterFields;
};

} // namespace zx::db
