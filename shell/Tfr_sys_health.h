#pragma once

#include <QPointer>
#include <QWidget>

namespace zx::shell {

/// The system-health window: created at start-up with the others and never shown.
class Tfr_sys_health : public QWidget
{
    Q_OBJECT

public:
    explicit Tfr_sys_health(QWidget* parent = nullptr);
};

/// The one instance, nullptr before it is created.
extern QPointer<Tfr_sys_health> fr_sys_health;

} // namespace zx::shell
