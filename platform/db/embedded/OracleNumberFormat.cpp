#include "OracleNumberFormat.h"

#include "platform/db/ServerError.h"

#include <cmath>

namespace zx::embedded {

QString OracleNumberFormat::plain(double value)
{
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    QString text = QString::number(value, 'g', 15);
    // Oracle writes no zero before the decimal point.
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

QString OracleNumberFormat::format(double value, const QString& mask)
{
    QString m = mask.toUpper();
    const bool fill = m.startsWith(QLatin1String("FM"));
    if (fill)
        m.remove(0, 2);
    const bool dollar = m.contains(QLatin1Char('$'));
    m.remove(QLatin1Char('$'));
    qsizetype point = m.indexOf(QLatin1Char('.'));
    if (point < 0)
        point = m.indexOf(QLatin1Char('D'));
    const QString integerMask = point < 0 ? m : m.left(point);
    const QString fractionMask = point < 0 ? QString() : m.mid(point + 1);
    for (const QChar c : integerMask) {
        if (!QStringLiteral("90,G").contains(c))
            throw zx::db::ServerError::oracle(1481, QStringLiteral("invalid number format model"));
    }
    for (const QChar c : fractionMask) {
        if (c != QLatin1Char('9') && c != QLatin1Char('0'))
            throw zx::db::ServerError::oracle(1481, QStringLiteral("invalid number format model"));
    }
    const auto decimals = int(fractionMask.size());
    const QString number = QString::number(std::abs(value), 'f', decimals);
    QString integerDigits = number.section(QLatin1Char('.'), 0, 0);
    QString fractionDigits = number.section(QLatin1Char('.'), 1, 1);
    const qsizetype zeroFrom = integerMask.indexOf(QLatin1Char('0'));
    if (integerDigits == QLatin1String("0") && zeroFrom < 0 && decimals > 0)
        integerDigits.clear();
    const auto positions = integerMask.count(QLatin1Char('9')) + integerMask.count(QLatin1Char('0'));
    if (integerDigits.size() > positions)
        return QString(mask.size() + 1, QLatin1Char('#'));

    // The integer part, from the right: digits, padding zeros from the leftmost 0, group marks between digits.
    QString integer;
    qsizetype digit = integerDigits.size() - 1;
    for (qsizetype i = integerMask.size() - 1; i >= 0; --i) {
        const QChar c = integerMask[i];
        if (c == QLatin1Char(',') || c == QLatin1Char('G')) {
            integer.prepend(digit >= 0 || (zeroFrom >= 0 && i > zeroFrom) ? QLatin1Char(',') : QLatin1Char(' '));
        } else if (digit >= 0) {
            integer.prepend(integerDigits[digit--]);
        } else {
            integer.prepend(zeroFrom >= 0 && i >= zeroFrom ? QLatin1Char('0') : QLatin1Char(' '));
        }
    }
    qsizetype firstDigit = 0;
    while (firstDigit < integer.size() && integer[firstDigit] == QLatin1Char(' '))
        ++firstDigit;
    const QString sign = value < 0 ? QStringLiteral("-") : QStringLiteral(" ");
    integer.insert(firstDigit, sign + (dollar ? QStringLiteral("$") : QString()));
    if (fill) {
        // Fill mode drops the padding and the trailing zeros of 9 positions.
        integer = integer.trimmed();
        for (qsizetype i = fractionDigits.size() - 1; i >= 0 && fractionMask[i] == QLatin1Char('9')
             && fractionDigits[i] == QLatin1Char('0');
             --i)
            fractionDigits.chop(1);
    }
    return point < 0 ? integer : integer + QLatin1Char('.') + fractionDigits;
}

} // namespace zx::embedded
