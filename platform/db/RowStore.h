#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace zx::db {

/// The rows of a result, row after row, in compact cells: numbers and date-times inline, texts as
/// UTF-8 in one shared arena. A result of many rows costs little more than its bytes.
class RowStore
{
public:
    explicit RowStore(int columnCount = 0) { reset(columnCount); }

    void reset(int columnCount);
    int columnCount() const { return m_columns; }
    int rowCount() const { return m_columns ? int(m_cells.size() / size_t(m_columns)) : 0; }
    void reserveRows(int rows) { m_cells.reserve(size_t(rows) * size_t(m_columns)); }

    // Appending: a row is complete once columnCount() values are appended.
    void appendNull() { m_cells.push_back(Cell{Kind::Null, 0, {0}}); }
    void appendInteger(qint64 value);
    void appendDouble(double value);
    void appendText(const char* utf8, int length);
    void appendDateTime(const QDateTime& value);
    /// A wall-clock moment given as its Julian day and milliseconds since midnight.
    void appendDateTime(qint64 julianDay, int msecsOfDay);
    void appendVariant(const QVariant& value);

    /// Null, qint64, double, QString or QDateTime.
    QVariant value(int row, int column) const;
    bool isNull(int row, int column) const { return cell(row, column).kind == Kind::Null; }
    /// A date-time cell's moment as Julian day * 86,400,000 + milliseconds of the day, without
    /// building a QDateTime (for sorting and grouping many rows); false for any other cell.
    bool wallClock(int row, int column, qint64& value) const
    {
        const Cell& c = cell(row, column);
        if (c.kind != Kind::DateTime)
            return false;
        value = c.wallClock;
        return true;
    }
    static constexpr qint64 msecsPerDay = 86400000;
    void setValue(int row, int column, const QVariant& value);
    void removeRow(int row);
    /// Rows of other into this store (same column count).
    void appendRows(const RowStore& other);
    /// Bytes held, for measuring.
    size_t memoryUsed() const { return m_cells.capacity() * sizeof(Cell) + size_t(m_text.capacity()); }

private:
    enum class Kind : uint8_t { Null, Integer, Double, Text, DateTime };
    struct Cell
    {
        Kind kind;
        uint32_t length;
        union {
            qint64 integer;
            double real;
            qint64 offset;
            qint64 wallClock; ///< Julian day * msecsPerDay + msecs of the day: no time zone involved
        };
    };
    const Cell& cell(int row, int column) const { return m_cells[size_t(row) * size_t(m_columns) + size_t(column)]; }
    Cell makeCell(const QVariant& value);

    int m_columns = 0;
    std::vector<Cell> m_cells;
    QByteArray m_text;
};

} // namespace zx::db
