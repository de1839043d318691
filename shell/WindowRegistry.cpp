#include "WindowRegistry.h"

#include "TAboutBox.h"
#include "Tfr_MAIN.h"
#include "Tfr_sec_ON_LOGIN.h"
#include "Tfr_sec_ON_LOGIN_pass_expr.h"
#include "Tfr_sec_pass_own.h"
#include "Tfr_sys_health.h"
#include "Tfr_sys_object_q.h"
#include "Tfr_sys_version.h"
#include "Tfr_zantorix_user.h"
#include "UnitDM.h"
#include "WindowRefill.h"
#include "platform/db/DataSet.h"

#include <QPointer>
#include <QWidget>

namespace zx::shell {

namespace {

struct Entry
{
    QString name;
    QPointer<QWidget> window;
};

QList<Entry>& windows()
{
    static QList<Entry> list;
    return list;
}

QList<QPointer<zx::db::DataSet>>& detailSets()
{
    static QList<QPointer<zx::db::DataSet>> list;
    return list;
}

QList<WindowRegistry::WindowMaker>& windowMakers()
{
    static QList<WindowRegistry::WindowMaker> list;
    return list;
}

} // namespace

void WindowRegistry::addWindowMaker(WindowMaker maker)
{
    if (!windowMakers().contains(maker))
        windowMakers().append(maker);
}

void WindowRegistry::createAll()
{
    fr_MAIN = new Tfr_MAIN;
    add(QStringLiteral("fr_MAIN"), fr_MAIN);
    TDM::create();
    fr_sec_ON_LOGIN = new Tfr_sec_ON_LOGIN(fr_MAIN);
    add(QStringLiteral("fr_sec_ON_LOGIN"), fr_sec_ON_LOGIN);
    fr_sec_ON_LOGIN_pass_expr = new Tfr_sec_ON_LOGIN_pass_expr(fr_sec_ON_LOGIN);
    add(QStringLiteral("fr_sec_ON_LOGIN_pass_expr"), fr_sec_ON_LOGIN_pass_expr);
    // Two windows without behaviour: they exist, nothing shows them.
    fr_sys_health = new Tfr_sys_health;
    add(QStringLiteral("fr_sys_health"), fr_sys_health);
    fr_sys_object_q = new Tfr_sys_object_q;
    add(QStringLiteral("fr_sys_object_q"), fr_sys_object_q);

    // The shell's own feature windows and the About box.
    fr_sec_pass_own = new Tfr_sec_pass_own(fr_MAIN);
    add(QStringLiteral("fr_sec_pass_own"), fr_sec_pass_own);
    fr_sys_version = new Tfr_sys_version;
    add(QStringLiteral("fr_sys_version"), fr_sys_version);
    fr_zantorix_user = new Tfr_zantorix_user;
    add(QStringLiteral("fr_zantorix_user"), fr_zantorix_user);
    fr_zantorix_role = new Tfr_zantorix_role;
    add(QStringLiteral("fr_zantorix_role"), fr_zantorix_role);
    AboutBox = new TAboutBox(fr_MAIN);
    add(QStringLiteral("AboutBox"), AboutBox);

    // The feature windows of the areas are created here, each by its own area.
    for (WindowMaker maker : windowMakers())
        maker();

    fr_MAIN->windowsCreated();
    WindowRefill::install();
}

void WindowRegistry::destroyAll()
{
    QList<Entry>& list = windows();
    while (list.size() > 1) {
        delete list.takeLast().window.data();
    }
    TDM::destroy();
    if (!list.isEmpty())
        delete list.takeLast().window.data();
    detailSets().clear();
}

void WindowRegistry::add(const QString& name, QWidget* window)
{
    windows().append({name, window});
}

QWidget* WindowRegistry::window(const QString& name)
{
    for (const Entry& entry : windows()) {
        if (entry.name == name)
            return entry.window;
    }
    return nullptr;
}

QStringList WindowRegistry::names()
{
    QStringList list;
    for (const Entry& entry : windows())
        list.append(entry.name);
    return list;
}

void WindowRegistry::addDetailDataSet(zx::db::DataSet* dataSet)
{
    detailSets().append(dataSet);
}

QList<zx::db::DataSet*> WindowRegistry::detailDataSets()
{
    QList<zx::db::DataSet*> list;
    for (const QPointer<zx::db::DataSet>& dataSet : detailSets()) {
        if (dataSet)
            list.append(dataSet);
    }
    return list;
}

} // namespace zx::shell
