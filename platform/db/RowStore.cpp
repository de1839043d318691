#include "RowStore.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zx::db {

namespace {
/// The blocks of a large result are mapped from the system one by one and go straight back to it
/// when freed. Left alone, glibc raises its mapping threshold after the first such free, and the
/// blocks of later results then stay in the heap, held by the process, after they are freed.
void mapLargeBlocks()
{
#if defined(__GLIBC__)
    static const int once = mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    Q_UNUSED(once);
#endif
}

/// The first cell block starts with room for this many rows and doubles until it is whole.
constexpr size_t firstBlockRows = 16;
/// The first text block starts this large and doubles until it is whole.
constexpr qsizetype firstTextBytes = 4096;
} // namespace

void RowStore::reset(int columnCount)
{
    mapLargeBlocks();
    m_columns = columnCount;
    m_rows = 0;
    m_pending = 0;
    m_textBytes = 0;
    m_reservedRows = 0;
    // Swapped out rather than cleared: clearing keeps the capacity.
    std::vector<std::vector<Cell>>().swap(m_blocks);
    std::vector<TextBlock>().swap(m_text);
}

void RowStore::reserveRows(int rows, qint64 textBytes)
{
    if (rows <= 0 || m_columns == 0 || m_rows > 0)
        return;
    m_reservedRows = size_t(rows);
    if (textBytes > 0 && m_text.empty()) {
        m_text.emplace_back();
        resize(m_text.back(), qsizetype(std::min<qint64>(textBytes, textBlockBytes)));
    }
}

void RowStore::startBlock()
{
    m_blocks.emplace_back();
    std::vector<Cell>& block = m_blocks.back();
    if (m_blocks.size() > 1) {
        // Rows beyond the first block: a whole block at once, never copied again.
        block.reserve(blockCells());
        return;
    }
    const size_t rows = m_reservedRows ? std::min(m_reservedRows, size_t(blockRows)) : firstBlockRows;
    block.reserve(rows * size_t(m_columns));
}

void RowStore::resize(TextBlock& block, qsizetype capacity)
{
    auto bytes = std::make_unique_for_overwrite<char[]>(size_t(capacity));
    if (block.size)
        std::memcpy(bytes.get(), block.bytes.get(), size_t(block.size));
    block.bytes = std::move(bytes);
    block.capacity = capacity;
}

RowStore::TextBlock& RowStore::textRoom(qsizetype length)
{
    if (!m_text.empty()) {
        TextBlock& last = m_text.back();
        if (last.size + length <= last.capacity)
            return last;
        // The first block grows with its texts up to a whole block.
        if (m_text.size() == 1 && last.size + length <= std::max(textBlockBytes, length)) {
            resize(last, std::min(std::max(last.capacity * 2, last.size + length), std::max(textBlockBytes, length)));
            return last;
        }
    }
    // A later block is taken whole; the first starts small.
    const qsizetype capacity = std::max(length, m_text.empty() ? firstTextBytes : textBlockBytes);
    m_text.emplace_back();
    resize(m_text.back(), capacity);
    return m_text.back();
}

qint64 RowStore::storeText(const char* utf8, qsizetype length)
{
    m_textBytes += length;
    TextBlock& block = textRoom(length);
    const qint64 place = block.size;
    if (length)
        std::memcpy(block.bytes.get() + place, utf8, size_t(length));
    block.size += length;
    return (qint64(m_text.size() - 1) << textBlockShift) | place;
}

void RowStore::appendInteger(qint64 value)
{
    push(Kind::Integer, 0, value);
}

void RowStore::appendDouble(double value)
{
    push(Kind::Double, 0, std::bit_cast<qint64>(value));
}

void RowStore::appendText(const char* utf8, int length)
{
    push(Kind::Text, uint32_t(length), storeText(utf8, length));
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
    push(Kind::DateTime, 0, julianDay * msecsPerDay + msecsOfDay);
}

RowStore::Cell RowStore::makeCell(const QVariant& value)
{
    Cell cell {Kind::Null, 0, {0}};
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
        cell.offset = storeText(utf8.constData(), utf8.size());
        break;
    }
    }
    return cell;
}

void RowStore::appendVariant(const QVariant& value)
{
    push(makeCell(value));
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
    case Kind::Text: {
        const TextBlock& block = m_text[size_t(c.offset >> textBlockShift)];
        const qint64 place = c.offset & ((qint64(1) << textBlockShift) - 1);
        return QVariant(QString::fromUtf8(block.bytes.get() + place, qsizetype(c.length)));
    }
    case Kind::DateTime:
        return QVariant(QDateTime(QDate::fromJulianDay(c.wallClock / msecsPerDay),
            QTime::fromMSecsSinceStartOfDay(int(c.wallClock % msecsPerDay))));
    }
    return {};
}

void RowStore::setValue(int row, int column, const QVariant& value)
{
    cellAt(row, column) = makeCell(value);
}

void RowStore::integerToText(int row, int column)
{
    Cell& c = cellAt(row, column);
    if (c.kind != Kind::Integer)
        return;
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, c.integer).ptr;
    const auto length = qsizetype(end - digits);
    c.offset = storeText(digits, length);
    c.kind = Kind::Text;
    c.length = uint32_t(length);
}

void RowStore::removeRow(int row)
{
    if (row < 0 || row >= m_rows)
        return;
    for (int r = row; r + 1 < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c)
            cellAt(r, c) = cellAt(r + 1, c);
    }
    std::vector<Cell>& last = m_blocks.back();
    last.resize(last.size() - size_t(m_columns));
    if (last.empty())
        m_blocks.pop_back();
    --m_rows;
}

void RowStore::appendRows(const RowStore& other)
{
    for (int row = 0; row < other.rowCount(); ++row) {
        for (int column = 0; column < other.columnCount(); ++column)
            appendVariant(other.value(row, column));
    }
}

size_t RowStore::memoryUsed() const
{
    size_t bytes = m_blocks.capacity() * sizeof(std::vector<Cell>) + m_text.capacity() * sizeof(TextBlock);
    for (const std::vector<Cell>& block : m_blocks)
        bytes += block.capacity() * sizeof(Cell);
    for (const TextBlock& block : m_text)
        bytes += size_t(block.capacity);
    return bytes;
}

} // namespace zx::db
