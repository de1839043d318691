#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace zx::ui {

/// A small table held in memory with named fields, shown and edited through item views: the
/// wizard's parameter and column lists. Every field is required, so a row with an empty field counts
/// as not yet complete (the "unposted" row a user is still typing).
///
///     MemoryTable prm({{"Param_Name", "Param. Name"}, {"Time_End", "Time End", MemoryTable::Kind::Flag}});
///     const int row = prm.appendRow();
///     prm.setValue(row, "Param_Name", "DATE_FROM");
class MemoryTable : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Kind { Text, Integer, Flag };
    struct Field
    {
        QString name;
        QString caption;
        Kind kind = Kind::Text;
        int size = 0; ///< longest text; 0 for no limit
        bool readOnly = false;
    };

    explicit MemoryTable(const QList<Field>& fields, QObject* parent = nullptr);

    const QList<Field>& fields() const { return m_fields; }
    /// -1 when there is no such field (case-insensitive).
    int fieldIndex(const QString& name) const;

    /// Appends a row (values in field order; missing ones empty, flags and integers 0); returns it.
    int appendRow(const QVariantList& values = {});
    void deleteRow(int row);
    void clear();
    int count() const { return int(m_rows.size()); }

    QVariant value(int row, const QString& field) const;
    /// Sets a value as an edit does (texts cut to the field's size); valueChanged follows.
    void setValue(int row, const QString& field, const QVariant& value);
    /// The first row whose field equals the value; -1 when none.
    int findRow(const QString& field, const QVariant& value) const;
    /// True when every field of the row holds a value.
    bool isComplete(int row) const;
    /// The first row with an empty field; -1 when all are complete.
    int firstIncompleteRow() const;

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    /// A value changed through setValue() or an edit in a view.
    void valueChanged(int row, const QString& field);

private:
    QVariant normalised(int column, const QVariant& value) const;

    QList<Field> m_fields;
    std::vector<QVariantList> m_rows;
};

} // namespace zx::ui
