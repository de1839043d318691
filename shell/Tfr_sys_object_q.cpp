#include "Tfr_sys_object_q.h"

namespace zx::shell {

Tfr_sys_object_q* fr_sys_object_q = nullptr;

Tfr_sys_object_q::Tfr_sys_object_q(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fr_sys_object_q"));
}

} // namespace zx::shell
