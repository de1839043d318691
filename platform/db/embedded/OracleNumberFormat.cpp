#include "OracleNumberFormat.h"

#include "platform/db/ServerError.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zx::embedded {

namespace {

/// A number as decimal digits: sign, significant digits (no trailing zeros; none for zero) and the
/// power of ten of the first digit.
struct Decimal
{
    bool negative = false;
    QByteArray digits;
    int exponent = 0;
};

Decimal decompose(double value)
{
    Decimal d;
    if (value == 0 || !std::isfinite(value))
        return d;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::abs(value));
    d.negative = value < 0;
    // "d.dddddddddddddde+XX"
    const char* e = std::strchr(buffer, 'e');
    for (const char* c = buffer; c != e; ++c) {
        if (*c != '.')
            d.digits.append(*c);
    }
    d.exponent = std::atoi(e + 1);
    while (d.digits.endsWith('0'))
        d.digits.chop(1);
    return d;
}

/// sign * digits * 10^(power of the last digit), read back as the nearest double.
double compose(bool negative, const QByteArray& digits, int lastPower)
{
    if (digits.isEmpty())
        return 0;
    const QByteArray text = digits + 'e' + QByteArray::number(lastPower);
    const double value = std::strtod(text.constData(), nullptr);
    return negative ? -value : value;
}

/// Keeps the digits down to 10^-places, rounding half away from zero or truncating.
double shorten(double value, int places, bool rounding)
{
    const Decimal d = decompose(value);
    if (d.digits.isEmpty())
        return value == 0 || std::isfinite(value) ? 0 : value;
    const qsizetype keep = qsizetype(d.exponent) + places + 1;
    if (keep >= d.digits.size())
        return compose(d.negative, d.digits, d.exponent - int(d.digits.size()) + 1);
    if (keep < 0)
        return 0;
    QByteArray kept = d.digits.left(keep);
    if (rounding && d.digits[keep] >= '5') {
        qsizetype i = kept.size() - 1;
        while (i >= 0 && kept[i] == '9')
            kept[i--] = '0';
        if (i < 0)
            kept.prepend('1');
        else
            kept[i] = char(kept[i] + 1);
    }
    return compose(d.negative, kept, -places);
}

[[noreturn]] void invalidModel()
{
    throw zx::db::ServerError::oracle(1481, QStringLiteral("invalid number format model"));
}

/// "1.2E+03": the mantissa with `decimals` digits after the point, the exponent with a sign and two
/// digits at least.
QString scientific(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*E", decimals, std::abs(value));
    return QString::fromLatin1(buffer);
}

} // namespace

double OracleNumberFormat::round(double value, int places)
{
    return shorten(value, places, true);
}

double OracleNumberFormat::trunc(double value, int places)
{
    return shorten(value, places, false);
}

double OracleNumberFormat::decimal(double value)
{
    return shorten(value, 400, false);
}

QString OracleNumberFormat::plain(double value)
{
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    if (std::isnan(value))
        return QStringLiteral("Nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-~") : QStringLiteral("~");
    const Decimal d = decompose(value);
    const QString digits = QString::fromLatin1(d.digits);
    QString text;
    if (d.exponent >= 40 || d.exponent < -40) {
        // Oracle switches to scientific notation where the fixed text would pass 40 characters.
        text = digits.left(1) + (digits.size() > 1 ? QLatin1Char('.') + digits.mid(1) : QString())
            + (d.exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+"))
            + QStringLiteral("%1").arg(std::abs(d.exponent), 2, 10, QLatin1Char('0'));
    } else if (d.exponent < 0) {
        // No zero before the decimal point.
        text = QLatin1Char('.') + QString(-d.exponent - 1, QLatin1Char('0')) + digits;
    } else if (d.exponent + 1 >= digits.size()) {
        text = digits + QString(d.exponent + 1 - digits.size(), QLatin1Char('0'));
    } else {
        text = digits.left(d.exponent + 1) + QLatin1Char('.') + digits.mid(d.exponent + 1);
    }
    return d.negative ? QLatin1Char('-') + text : text;
}

QString OracleNumberFormat::format(double value, const QString& mask)
{
    QString m = mask.toUpper();
    const bool fill = m.startsWith(QLatin1String("FM"));
    if (fill)
        m.remove(0, 2);
    const bool blankZero = m.startsWith(QLatin1Char('B'));
    if (blankZero)
        m.remove(0, 1);
    const bool leadingSign = m.startsWith(QLatin1Char('S'));
    if (leadingSign)
        m.remove(0, 1);
    const bool trailingSign = !leadingSign && m.endsWith(QLatin1Char('S'));
    if (trailingSign)
        m.chop(1);
    // MI: a minus (or a blank) after the number; PR: a negative number in angle brackets.
    const bool minusAfter = !leadingSign && !trailingSign && m.endsWith(QLatin1String("MI"));
    const bool brackets = !leadingSign && !trailingSign && !minusAfter && m.endsWith(QLatin1String("PR"));
    if (minusAfter || brackets)
        m.chop(2);
    const bool exponent = m.endsWith(QLatin1String("EEEE"));
    if (exponent)
        m.chop(4);
    const bool dollar = m.contains(QLatin1Char('$'));
    m.remove(QLatin1Char('$'));
    qsizetype point = m.indexOf(QLatin1Char('.'));
    if (point < 0)
        point = m.indexOf(QLatin1Char('D'));
    const QString integerMask = point < 0 ? m : m.left(point);
    const QString fractionMask = point < 0 ? QString() : m.mid(point + 1);
    for (const QChar c : integerMask) {
        if (!QStringLiteral("90,G").contains(c))
            invalidModel();
    }
    for (const QChar c : fractionMask) {
        if (c != QLatin1Char('9') && c != QLatin1Char('0'))
            invalidModel();
    }
    const auto decimals = int(fractionMask.size());
    const QString signText = value < 0 ? QStringLiteral("-")
        : leadingSign || trailingSign  ? QStringLiteral("+")
                                       : QStringLiteral(" ");
    const auto signed_ = [&](QString digits) {
        if (leadingSign)
            return signText + digits;
        if (trailingSign)
            return digits + signText;
        if (minusAfter)
            return digits + (value < 0 ? QLatin1Char('-') : QLatin1Char(' '));
        if (brackets)
            return value < 0 ? QLatin1Char('<') + digits + QLatin1Char('>')
                             : QLatin1Char(' ') + digits + QLatin1Char(' ');
        return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
    };
    if (exponent) {
        if (integerMask.contains(QLatin1Char(',')) || integerMask.contains(QLatin1Char('G')))
            invalidModel();
        const QString text = signed_((dollar ? QStringLiteral("$") : QString()) + scientific(value, decimals));
        return fill ? text.trimmed() : text.rightJustified(m.size() + 6);
    }
    const double rounded = round(std::abs(value), decimals);
    if (blankZero && rounded == 0) {
        // As wide as the number would be, all blank.
        const qsizetype b = mask.indexOf(QLatin1Char('B'), 0, Qt::CaseInsensitive);
        return fill ? QString() : QString(format(0, mask.mid(b + 1)).size(), QLatin1Char(' '));
    }
    const QString number = QString::number(rounded, 'f', decimals);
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
    if (fill) {
        // Fill mode drops the padding and the trailing zeros of 9 positions.
        for (qsizetype i = fractionDigits.size() - 1;
             i >= 0 && fractionMask[i] == QLatin1Char('9') && fractionDigits[i] == QLatin1Char('0'); --i)
            fractionDigits.chop(1);
    }
    const QString digits = (dollar ? QStringLiteral("$") : QString()) + integer.mid(firstDigit)
        + (point < 0 ? QString() : QLatin1Char('.') + fractionDigits);
    const QString text = signed_(digits);
    return fill ? text.trimmed() : QString(firstDigit, QLatin1Char(' ')) + text;
}

double OracleNumberFormat::parse(const QString& text, const QString& mask)
{
    QString m = mask.toUpper();
    if (m.startsWith(QLatin1String("FM")))
        m.remove(0, 2);
    if (m.startsWith(QLatin1Char('B')))
        m.remove(0, 1);
    const auto invalidNumber = [] { return zx::db::ServerError::oracle(1722, QStringLiteral("invalid number")); };
    QString t = text.trimmed();
    bool negative = false;
    if (m.endsWith(QLatin1String("PR"))) {
        m.chop(2);
        if (t.startsWith(QLatin1Char('<')) && t.endsWith(QLatin1Char('>'))) {
            negative = true;
            t = t.mid(1, t.size() - 2).trimmed();
        }
    } else if (m.endsWith(QLatin1String("MI"))) {
        m.chop(2);
        if (t.endsWith(QLatin1Char('-')) || t.endsWith(QLatin1Char('+'))) {
            negative = t.endsWith(QLatin1Char('-'));
            t.chop(1);
        }
    } else if (m.startsWith(QLatin1Char('S')) || m.endsWith(QLatin1Char('S'))) {
        const bool leading = m.startsWith(QLatin1Char('S'));
        m = leading ? m.mid(1) : m.chopped(1);
        const QChar sign = t.isEmpty() ? QChar() : (leading ? t.front() : t.back());
        if (sign != QLatin1Char('-') && sign != QLatin1Char('+'))
            throw invalidNumber();
        negative = sign == QLatin1Char('-');
        t = leading ? t.mid(1) : t.chopped(1);
    } else if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t.remove(0, 1);
    }
    const bool exponent = m.endsWith(QLatin1String("EEEE"));
    if (exponent)
        m.chop(4);
    if (m.contains(QLatin1Char('$'))) {
        m.remove(QLatin1Char('$'));
        if (!t.startsWith(QLatin1Char('$')))
            throw invalidNumber();
        t.remove(0, 1);
    }
    qsizetype point = m.indexOf(QLatin1Char('.'));
    if (point < 0)
        point = m.indexOf(QLatin1Char('D'));
    const QString integerMask = point < 0 ? m : m.left(point);
    const QString fractionMask = point < 0 ? QString() : m.mid(point + 1);
    for (const QChar c : integerMask) {
        if (!QStringLiteral("90,G").contains(c))
            invalidModel();
    }
    for (const QChar c : fractionMask) {
        if (c != QLatin1Char('9') && c != QLatin1Char('0'))
            invalidModel();
    }
    bool ok = false;
    double value = 0;
    if (exponent) {
        value = t.toDouble(&ok);
    } else {
        // The group marks stand where the model has them; the digits fit its positions.
        const qsizetype textPoint = t.indexOf(QLatin1Char('.'));
        QString integer = textPoint < 0 ? t : t.left(textPoint);
        const QString fraction = textPoint < 0 ? QString() : t.mid(textPoint + 1);
        if (!integerMask.contains(QLatin1Char(',')) && !integerMask.contains(QLatin1Char('G'))
            && integer.contains(QLatin1Char(',')))
            throw invalidNumber();
        integer.remove(QLatin1Char(','));
        const qsizetype positions = integerMask.count(QLatin1Char('9')) + integerMask.count(QLatin1Char('0'));
        if (integer.size() > positions || fraction.size() > fractionMask.size() || (textPoint >= 0 && point < 0))
            throw invalidNumber();
        const bool digitsOnly = std::all_of(integer.begin(), integer.end(), [](QChar c) { return c.isDigit(); })
            && std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c.isDigit(); });
        if (digitsOnly && !(integer.isEmpty() && fraction.isEmpty()))
            value = (integer.isEmpty() ? QStringLiteral("0") : integer)
                        .append(QLatin1Char('.'))
                        .append(fraction)
                        .toDouble(&ok);
    }
    if (!ok || !std::isfinite(value))
        throw invalidNumber();
    return negative ? -value : value;
}

} // namespace zx::embedded
