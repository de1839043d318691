#pragma once

#include <QString>

namespace zx::ui {

/// A double as the console shows it: the shortest text that reads back as the same double, without
/// an exponent while its digits stand within a double's 17 places (1234567890123456,
/// 10000000000000000, 0.000012), with one beyond (1e+20, 1e-07).
QString numberText(double number);

} // namespace zx::ui
