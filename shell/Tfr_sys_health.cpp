#include "Tfr_sys_health.h"

namespace zx::shell {

QPointer<Tfr_sys_health> fr_sys_health;

Tfr_sys_health::Tfr_sys_health(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fr_sys_health"));
    setWindowTitle(QStringLiteral("System Health"));
}

} // namespace zx::shell
