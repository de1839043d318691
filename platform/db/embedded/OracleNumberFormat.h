#pragma once

#include <QString>

namespace zx::embedded {

/// Numbers as Oracle writes and rounds them. Values are doubles; their decimal value is taken to 15
/// significant digits (what a double holds exactly), so 4.35 truncates to 4.35 and 0.1 + 0.2 is 0.3.
///
/// TO_CHAR masks: 9, 0, the group and decimal marks (",", "G", ".", "D"), "$", B (blank for zero), S
/// (leading or trailing sign), MI (trailing minus), PR (angle brackets), EEEE (scientific) and the FM
/// prefix. Other masks throw ServerError
/// (ORA-01481).
class OracleNumberFormat
{
public:
    /// Oracle's default text of a number: ".5", "12", "-1.25", "1.5E+50".
    static QString plain(double value);
    static QString format(double value, const QString& mask);
    /// A text read by a model (TO_NUMBER with a format); MI and PR are understood as well. ORA-01722
    /// for a text that does not fit the model.
    static double parse(const QString& text, const QString& mask);
    /// Rounded half away from zero to `places` decimals (negative: left of the point), in decimal.
    static double round(double value, int places);
    /// Truncated towards zero to `places` decimals, in decimal.
    static double trunc(double value, int places);
    /// The value rounded to 15 significant digits.
    static double decimal(double value);
};

} // namespace zx::embedded
