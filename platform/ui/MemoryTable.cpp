#include "MemoryTable.h"

namespace zx::ui {

MemoryTable::MemoryTable(const QList<Field>& fields, QObject* parent)
    : QAbstractTableModel(parent)
    , m_fields(fields)
{ }

int MemoryTable::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant MemoryTable::normalised(int column, const QVariant& value) const
{
    const Field& field = m_fields.at(column);
    switch (field.kind) {
    case Kind::Flag:
        return value.toInt() == 1 || value.toBool() ? 1 : 0;
    case Kind::Integer:
        return value.toInt();
    case Kind::Text:
        break;
    }
    const QString text = value.toString();
    return field.size > 0 ? text.left(field.size) : text;
}

int MemoryTable::appendRow(const QVariantList& values)
{
    const int row = count();
    QVariantList cells;
    for (int column = 0; column < m_fields.size(); ++column)
        cells.append(normalised(column, values.value(column)));
    beginInsertRows({}, row, row);
    m_rows.push_back(cells);
    endInsertRows();
    return row;
}

void MemoryTable::deleteRow(int row)
{
    if (row < 0 || row >= count())
        return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void MemoryTable::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

QVariant MemoryTable::value(int row, const QString& field) const
{
    const int column = fieldIndex(field);
    if (row < 0 || row >= count() || column < 0)
        return {};
    return m_rows[size_t(row)].at(column);
}

void MemoryTable::setValue(int row, const QString& field, const QVariant& value)
{
    const int column = fieldIndex(field);
    if (row >= 0 && row < count() && column >= 0)
        setData(index(row, column), value, Qt::EditRole);
}

int MemoryTable::findRow(const QString& field, const QVariant& value) const
{
    for (int row = 0; row < count(); ++row) {
        if (this->value(row, field) == value)
            return row;
    }
    return -1;
}

bool MemoryTable::isComplete(int row) const
{
    for (int column = 0; column < m_fields.size(); ++column) {
        if (m_fields.at(column).kind == Kind::Text && m_rows[size_t(row)].at(column).toString().isEmpty())
            return false;
    }
    return true;
}

int MemoryTable::firstIncompleteRow() const
{
    for (int row = 0; row < count(); ++row) {
        if (!isComplete(row))
            return row;
    }
    return -1;
}

int MemoryTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

int MemoryTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant MemoryTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const QVariant cell = m_rows[size_t(index.row())].at(index.column());
    if (m_fields.at(index.column()).kind == Kind::Flag) {
        if (role == Qt::CheckStateRole)
            return cell.toInt() == 1 ? Qt::Checked : Qt::Unchecked;
        return role == Qt::EditRole ? cell : QVariant();
    }
    return role == Qt::DisplayRole || role == Qt::EditRole ? cell : QVariant();
}

bool MemoryTable::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    QVariant stored = value;
    if (role == Qt::CheckStateRole)
        stored = value.toInt() == Qt::Checked ? 1 : 0;
    else if (role != Qt::EditRole)
        return false;
    QVariant& cell = m_rows[size_t(index.row())][index.column()];
    const QVariant next = normalised(index.column(), stored);
    if (cell == next)
        return true;
    cell = next;
    Q_EMIT dataChanged(index, index);
    Q_EMIT valueChanged(index.row(), m_fields.at(index.column()).name);
    return true;
}

Qt::ItemFlags MemoryTable::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Field& field = m_fields.at(index.column());
    if (field.readOnly)
        return flags;
    return flags | (field.kind == Kind::Flag ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

QVariant MemoryTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_fields.size())
        return {};
    return m_fields.at(section).caption.isEmpty() ? m_fields.at(section).name : m_fields.at(section).caption;
}

} // namespace zx::ui
