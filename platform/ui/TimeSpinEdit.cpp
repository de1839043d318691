#include "TimeSpinEdit.h"

namespace zx::ui {

TimeSpinEdit::TimeSpinEdit(QWidget* parent)
    : TimeSpinEdit(QTime(0, 0), parent)
{ }

TimeSpinEdit::TimeSpinEdit(const QTime& time, QWidget* parent)
    : QTimeEdit(time, parent)
{
    setDisplayFormat(format);
    setWrapping(true);
}

} // namespace zx::ui
