#include "Tfr_sys_object_q.h"

namespace zx::shell {

QPointer<Tfr_sys_object_q> fr_sys_object_q;

Tfr_sys_object_q::Tfr_sys_object_q(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fr_sys_object_q"));
}

} // namespace zx::shell
