#include "GridKeys.h"

#include "platform/db/DataSet.h"

#include <QDateTime>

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

    // The column's kind is that of its values; a column mixing kinds compares as text.
    bool first = true;
    for (int row = 0; row < rows; ++row) {
        const QVariant value = dataSet.value(row, field);
        if (value.isNull())
            continue;
        const Kind kind = kindOf(value);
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
        const QVariant value = dataSet.value(row, field);
        if (value.isNull())
            continue;
        keys.m_null[size_t(row)] = 0;
        switch (keys.m_kind) {
        case Kind::Number:
            keys.m_number[size_t(row)] = value.toDouble();
            break;
        case Kind::Time: {
            const QDateTime dateTime = value.toDateTime();
            keys.m_time[size_t(row)] = byDay ? dateTime.date().toJulianDay() : dateTime.toMSecsSinceEpoch();
            break;
        }
        case Kind::Text:
            keys.m_text[size_t(row)] = value.toString().toCaseFolded();
            break;
        }
    }
    return keys;
}

} // namespace zx::ui
