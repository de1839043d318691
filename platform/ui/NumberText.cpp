#include "NumberText.h"

#include <QLocale>

#include <cmath>

namespace zx::ui {

QString numberText(double number)
{
    if (number == 0)
        return QStringLiteral("0"); // a negative zero too, as a NUMBER knows none
    const double size = std::fabs(number);
    if (std::isfinite(number) && size >= 1e-5 && size < 1e17)
        return QString::number(number, 'f', QLocale::FloatingPointShortest);
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

} // namespace zx::ui
