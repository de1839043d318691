#pragma once

#include <QString>

namespace zx::embedded {

/// TO_CHAR of numbers: Oracle's default text of a number (".5", "12") and the masks made of 9, 0, the
/// group and decimal marks (",", "G", ".", "D"), "$" and the FM prefix. Throws ServerError (ORA-01481)
/// for other masks.
class OracleNumberFormat
{
public:
    static QString plain(double value);
    static QString format(double value, const QString& mask);
};

} // namespace zx::embedded
