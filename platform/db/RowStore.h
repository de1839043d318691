#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

namespace zx::db {

/// The rows of a result, row after row, in compact cells: numbers and date-times inline, texts as
/// UTF-8 in shared text blocks. A result of many rows costs little more than its bytes.
///
/// Cells live in blocks of whole rows and texts in blocks of a fixed size: growing never copies what
/// is stored, and what is held beyond the rows is at most one block of each. The first block grows
/// geometrically, so a small result takes little. reset() and release() give all of it back.
class RowStore
{
public:
    explicit RowStore(int columnCount = 0) { reset(columnCount); }

    /// Drops every row and returns the memory; the store then takes rows of columnCount values.
    void reset(int columnCount);
    void release() { reset(0); }
    int columnCount() const { return m_columns; }
    int rowCount() const { return m_rows; }
    /// Room for rows (holding about textBytes of text) taken at once, when the size is known
    /// beforehand (a search run again).
    void reserveRows(int rows, qint64 textBytes = 0);
    /// Text bytes stored, for reserving the same again.
    qint64 textBytes() const { return m_textBytes; }

    // Appending: a row is complete once columnCount() values are appended.
    void appendNull() { push(Kind::Null, 0, 0); }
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
    /// An integer cell becomes the text of its decimal digits (a declared text field read as a
    /// number), without going through QVariant and QString.
    void integerToText(int row, int column);
    void removeRow(int row);
    /// Rows of other into this store (same column count).
    void appendRows(const RowStore& other);
    /// Bytes held, for measuring.
    size_t memoryUsed() const;

    /// Rows per cell block (a power of two), and the bytes of a text block.
    static constexpr int blockRowsShift = 10;
    static constexpr int blockRows = 1 << blockRowsShift;
    static constexpr qsizetype textBlockBytes = qsizetype(1) << 20;

    /// What a cell holds.
    enum class Kind : uint8_t { Null, Integer, Double, Text, DateTime };
    Kind kind(int row, int column) const { return cell(row, column).kind; }

private:
    struct Cell
    {
        Kind kind;
        uint32_t length;
        union {
            qint64 integer;
            double real;
            qint64 offset; ///< text block << textBlockShift | place in the block
            qint64 wallClock; ///< Julian day * msecsPerDay + msecs of the day: no time zone involved
        };
    };
    static constexpr int textBlockShift = 40;

    Cell& cellAt(int row, int column)
    {
        return m_blocks[size_t(row >> blockRowsShift)]
                       [size_t(row & (blockRows - 1)) * size_t(m_columns) + size_t(column)];
    }
    const Cell& cell(int row, int column) const
    {
        return m_blocks[size_t(row >> blockRowsShift)]
                       [size_t(row & (blockRows - 1)) * size_t(m_columns) + size_t(column)];
    }
    /// A cell from its parts, written in general registers: a cell copied whole goes through a
    /// vector register, which waits on the vector unit after the C library's copies (once per cell).
    void push(Kind kind, uint32_t length, qint64 bits)
    {
        if (m_blocks.empty() || m_blocks.back().size() == blockCells())
            startBlock();
        Cell& cell = m_blocks.back().emplace_back();
        cell.kind = kind;
        cell.length = length;
        cell.integer = bits;
        if (++m_pending == m_columns) {
            m_pending = 0;
            ++m_rows;
        }
    }
    void push(const Cell& cell) { push(cell.kind, cell.length, cell.integer); }
    size_t blockCells() const { return size_t(blockRows) * size_t(m_columns); }
    void startBlock();
    qint64 storeText(const char* utf8, qsizetype length);
    Cell makeCell(const QVariant& value);

    int m_columns = 0;
    int m_rows = 0;
    int m_pending = 0; ///< values of the row being appended
    std::vector<std::vector<Cell>> m_blocks;
    /// A block of texts: plain bytes, appended to by copying (no QByteArray bookkeeping per text).
    struct TextBlock
    {
        std::unique_ptr<char[]> bytes;
        qsizetype size = 0;
        qsizetype capacity = 0;
    };
    /// Room for length more bytes in the last block, growing the first or starting another.
    TextBlock& textRoom(qsizetype length);
    static void resize(TextBlock& block, qsizetype capacity);

    std::vector<TextBlock> m_text;
    qint64 m_textBytes = 0;
    size_t m_reservedRows = 0;
};

} // namespace zx::db
