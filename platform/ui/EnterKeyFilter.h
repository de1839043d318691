#pragma once

#include <QObject>

#include <functional>
#include <initializer_list>

class QWidget;

namespace zx::ui {

/// Enter (or Return) in any of the watched fields runs one action, and the key goes no further,
/// so a dialog's default button does not fire as well.
class EnterKeyFilter : public QObject
{
    Q_OBJECT

public:
    /// The filter belongs to owner.
    static void install(std::initializer_list<QWidget*> fields, std::function<void()> action, QObject* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EnterKeyFilter(std::function<void()> action, QObject* owner);
    std::function<void()> m_action;
};

} // namespace zx::ui
