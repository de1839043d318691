#pragma once

#include <QColor>

class QComboBox;

namespace zx::test {

/// The colour a drop-down box shows inside its frame, beside its text (from the painted box).
QColor fieldColour(QComboBox* box);

} // namespace zx::test
