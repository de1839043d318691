#include "GridKeys.h"

#include "platform/db/DataSet.h"
#include "platform/db/RowStore.h"

namespace zx::ui {

GridKeys::Kind GridKeys::kindOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return GridKeys::Kind::Number;
    case QMetaType::QDateTime:
        return GridKeys::Kind::Time;
    default:
        return GridKeys::Kind::Text;
    }
}

GridKeys GridKeys::build(const db::DataSet& dataSet, int field, bool byDay)
{
    GridKeys keys;
    const int rows = dataSet.recordCount();
    keys.m_null.assign(size_t(rows), 1);
    if (field < 0)
        return keys;

    // The column's kind is that of its values; a column mixing kinds compares as text. Date-time cells
    // are read as numbers: building a QDateTime per row costs a time zone look-up each.
    bool first = true;
    for (int row = 0; row < rows; ++row) {
        qint64 wallClock = 0;
        Kind kind = Kind::Time;
        if (!dataSet.wallClock(row, field, wallClock)) {
            const QVariant value = dataSet.value(row, field);
            if (value.isNull())
                continue;
            kind = kindOf(value);
        }
        if (first)
            keys.m_kind = kind;
        else if (kind != keys.m_kind)
            keys.m_kind = Kind::Text;
        first = false;
        if (keys.m_kind == Kind::Text)
            break;
    }

    switch (keys.m_kind) {
    case Kind::Number:
        keys.m_number.resize(size_t(rows));
        break;
    case Kind::Time:
        keys.m_time.resize(size_t(rows));
        break;
    case Kind::Text:
        keys.m_text.resize(size_t(rows));
        break;
    }
    for (int row = 0; row < rows; ++row) {
        if (keys.m_kind == Kind::Time) {
            // Wall-clock time, as shown and as the server orders it; a day is a whole number of them.
            qint64 wallClock = 0;
            if (dataSet.wallClock(row, field, wallClock)) {
                keys.m_null[size_t(row)] = 0;
                keys.m_time[size_t(row)] = byDay ? wallClock / db::RowStore::msecsPerDay : wallClock;
            }
            continue;
        }
        const QVariant value = dataSet.value(row, field);
        if (value.isNull())
            continue;
        keys.m_null[size_t(row)] = 0;
        if (keys.m_kind == Kind::Number)
            keys.m_number[size_t(row)] = value.toDouble();
        else
            keys.m_text[size_t(row)] = value.toString().toCaseFolded();
    }
    return keys;
}

} // namespace zx::ui
