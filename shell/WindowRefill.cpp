#include "WindowRefill.h"

#include "UnitDM.h"
#include "WindowRegistry.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace zx::shell {

namespace {

QPointer<WindowRefill>& theInstance()
{
    static QPointer<WindowRefill> refill;
    return refill;
}

bool isRegistered(const QObject* object)
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (!widget || !widget->isWindow())
        return false;
    const QString name = widget->objectName();
    return !name.isEmpty() && WindowRegistry::window(name) == widget;
}

} // namespace

void WindowRefill::install()
{
    if (!theInstance()) {
        theInstance() = new WindowRefill(qApp);
        qApp->installEventFilter(theInstance());
    }
}

WindowRefill* WindowRefill::instance()
{
    install();
    return theInstance();
}

QList<db::DataSet*> WindowRefill::dataSetsOf(const QWidget* window)
{
    QList<db::DataSet*> list;
    for (const QPointer<db::DataSet>& dataSet : instance()->m_dataSets.value(window)) {
        if (dataSet)
            list.append(dataSet);
    }
    return list;
}

void WindowRefill::takeDataSets(QWidget* window)
{
    WindowRefill* self = instance();
    if (self->m_dataSets.contains(window))
        return;
    const QList<db::DataSet*> details = WindowRegistry::detailDataSets();
    QList<QPointer<db::DataSet>> open;
    for (db::DataSet* dataSet : window->findChildren<db::DataSet*>()) {
        if (dataSet->isActive() && !details.contains(dataSet))
            open.append(dataSet);
    }
    self->m_dataSets.insert(window, open);
    connect(window, &QObject::destroyed, self, [self, window] { self->m_dataSets.remove(window); });
}

void WindowRefill::refill(QWidget* window)
{
    if (!DM || !DM->Zantorix->isConnected())
        return;
    for (db::DataSet* dataSet : dataSetsOf(window)) {
        if (!dataSet->isActive())
            dataSet->open();
    }
}

bool WindowRefill::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::WindowActivate) && isRegistered(watched)) {
        auto* window = static_cast<QWidget*>(watched);
        if (type == QEvent::Show && !m_dataSets.contains(window)) {
            // After the window's own showing has opened what it opens.
            QTimer::singleShot(0, window, [window] { takeDataSets(window); });
        } else if (type == QEvent::WindowActivate) {
            refill(window);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zx::shell
