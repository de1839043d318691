#pragma once

#include <QPointer>
#include <QWidget>

namespace zx::shell {

/// The object-query window: created at start-up with the others and never shown.
class Tfr_sys_object_q : public QWidget
{
    Q_OBJECT

public:
    explicit Tfr_sys_object_q(QWidget* parent = nullptr);
};

/// The one instance, nullptr before it is created.
extern QPointer<Tfr_sys_object_q> fr_sys_object_q;

} // namespace zx::shell
