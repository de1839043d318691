#include "ColumnType.h"

namespace zx::db {

QString describedTypeName(const ColumnType& type)
{
    switch (type.code) {
    case ColumnType::Varchar2:
    case ColumnType::Char:
    case ColumnType::RowId:
        return QStringLiteral("ftString");
    case ColumnType::Number:
        // A whole-number NUMBER(p) reads as an integer; an unconstrained NUMBER may hold fractions.
        return type.scale == 0 && type.precision > 0 ? QStringLiteral("ftInteger") : QStringLiteral("ftFloat");
    case ColumnType::BinaryFloat:
    case ColumnType::BinaryDouble:
        return QStringLiteral("ftFloat");
    case ColumnType::Date:
    case ColumnType::Timestamp:
    case ColumnType::TimestampTz:
    case ColumnType::TimestampLtz:
        return QStringLiteral("ftDateTime");
    case ColumnType::Clob:
        return QStringLiteral("ftOraClob");
    case ColumnType::Blob:
        return QStringLiteral("ftOraBlob");
    case ColumnType::Raw:
        return QStringLiteral("ftVarBytes");
    case ColumnType::LongRaw:
        return QStringLiteral("ftBlob");
    case ColumnType::Long:
        return QStringLiteral("ftMemo");
    default:
        return QStringLiteral("ftUnknown");
    }
}

} // namespace zx::db
