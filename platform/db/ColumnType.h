#pragma once

#include <QString>

namespace zx::db {

/// A result column as the server describes a statement: Oracle's type code (the code a describe
/// of the statement gives), and for a NUMBER its precision and scale.
struct ColumnType
{
    enum Code : int {
        Varchar2 = 1,
        Number = 2,
        Long = 8,
        Date = 12,
        Raw = 23,
        LongRaw = 24,
        Char = 96,
        BinaryFloat = 100,
        BinaryDouble = 101,
        RowId = 104,
        Clob = 112,
        Blob = 113,
        Bfile = 114,
        Timestamp = 187,
        TimestampTz = 188,
        IntervalYearToMonth = 189,
        IntervalDayToSecond = 190,
        TimestampLtz = 232,
    };
    int code = Varchar2;
    /// NUMBER(p,s); an unconstrained NUMBER (an expression such as COUNT(*)) has precision 0 and
    /// scale -127.
    int precision = 0;
    int scale = 0;

    static ColumnType number(int precision = 0, int scale = -127) { return {Number, precision, scale}; }
    bool operator==(const ColumnType&) const = default;
};

/// The binding's field type name for a described column: "ftString" (VARCHAR2, CHAR, ROWID),
/// "ftInteger" (NUMBER with scale 0 and a precision), "ftFloat" (other numbers), "ftDateTime" (DATE,
/// TIMESTAMP), "ftOraClob" (CLOB), and names no report column takes for the rest ("ftOraBlob",
/// "ftVarBytes", "ftBlob", "ftMemo", "ftUnknown").
QString describedTypeName(const ColumnType& type);

} // namespace zx::db
