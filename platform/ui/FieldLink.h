#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>

namespace zx::db {
class DataSet;
}

namespace zx::ui {

/// Ties an editor to one field of a data set: whenever the data set opens, closes, re-reads its
/// rows or moves its current row, the editor is handed the current row's value (null when the
/// data set is closed, has no current row or no such field).
class FieldLink : public QObject
{
    Q_OBJECT

public:
    using Show = std::function<void(const QVariant& value)>;

    FieldLink(Show show, QObject* parent);

    /// Follows the field of the data set from now on (nullptr unbinds) and shows its value at once.
    void setDataBinding(db::DataSet* dataSet, const QString& field);
    db::DataSet* dataSet() const;
    QString field() const { return m_field; }

    /// The current row's value of the field.
    QVariant value() const;
    /// Hands the current value to the editor again.
    void reload();

    /// A value as an editor shows it: dates dd-mm-yyyy, date-times dd-mm-yyyy hh:nn:ss (midnight
    /// included), numbers as the grids show them, null as "".
    static QString displayText(const QVariant& value);
    /// The same for a field with a display format: its date-times in that format (a date-only field
    /// gives the date format).
    static QString displayText(const QVariant& value, const QString& dateTimeFormat);

private:
    void rowChanged(int row);

    Show m_show;
    QPointer<db::DataSet> m_dataSet;
    QString m_field;
    QMetaObject::Connection m_connections[5];
};

} // namespace zx::ui
