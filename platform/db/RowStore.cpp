#include "RowStore.h"

namespace zx::db {


void RowStore::reset(int columnCount)
{
    m_columns = columnCount;
    m_cells.clear();
    m_text.clear();
}

void RowStore::appendInteger(qint64 value)
{
    Cell cell{Kind::Integer, 0, {0}};
    cell.integer = value;
    m_cells.push_back(cell);
}

void RowStore::appendDouble(double value)
{
    Cell cell{Kind::Double, 0, {0}};
    cell.real = value;
    m_cells.push_back(cell);
}

void RowStore::appendText(const char* utf8, int length)
{
    Cell cell{Kind::Text, uint32_t(length), {0}};
    cell.offset = m_text.size();
    m_text.append(utf8, length);
    m_cells.push_back(cell);
}

void RowStore::appendDateTime(const QDateTime& value)
{
    if (!value.isValid()) {
        appendNull();
        return;
    }
    appendDateTime(value.date().toJulianDay(), value.time().msecsSinceStartOfDay());
}

void RowStore::appendDateTime(qint64 julianDay, int msecsOfDay)
{
    Cell cell{Kind::DateTime, 0, {0}};
    cell.wallClock = julianDay * msecsPerDay + msecsOfDay;
    m_cells.push_back(cell);
}

RowStore::Cell RowStore::makeCell(const QVariant& value)
{
    Cell cell{Kind::Null, 0, {0}};
    if (value.isNull())
        return cell;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        cell.kind = Kind::Integer;
        cell.integer = value.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        cell.kind = Kind::Double;
        cell.real = value.toDouble();
        break;
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        const QDateTime dateTime = value.toDateTime();
        if (dateTime.isValid()) {
            cell.kind = Kind::DateTime;
            cell.wallClock = dateTime.date().toJulianDay() * msecsPerDay + dateTime.time().msecsSinceStartOfDay();
        }
        break;
    }
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        cell.kind = Kind::Text;
        cell.length = uint32_t(utf8.size());
        cell.offset = m_text.size();
        m_text.append(utf8);
        break;
    }
    }
    return cell;
}

void RowStore::appendVariant(const QVariant& value)
{
    m_cells.push_back(makeCell(value));
}

QVariant RowStore::value(int row, int column) const
{
    const Cell& c = cell(row, column);
    switch (c.kind) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return QVariant(c.integer);
    case Kind::Double:
        return QVariant(c.real);
    case Kind::Text:
        return QVariant(QString::fromUtf8(m_text.constData() + c.offset, qsizetype(c.length)));
    case Kind::DateTime:
        return QVariant(QDateTime(QDate::fromJulianDay(c.wallClock / msecsPerDay),
                                  QTime::fromMSecsSinceStartOfDay(int(c.wallClock % msecsPerDay))));
    }
    return {};
}

void RowStore::setValue(int row, int column, const QVariant& value)
{
    m_cells[size_t(row) * size_t(m_columns) + size_t(column)] = makeCell(value);
}

void RowStore::removeRow(int row)
{
    const auto first = m_cells.begin() + ptrdiff_t(size_t(row) * size_t(m_columns));
    m_cells.erase(first, first + m_columns);
}

void RowStore::appendRows(const RowStore& other)
{
    for (int row = 0; row < other.rowCount(); ++row) {
        for (int column = 0; column < other.columnCount(); ++column)
            appendVariant(other.value(row, column));
    }
}

} // namespace zx::db
