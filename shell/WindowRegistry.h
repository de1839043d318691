#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace zx::db {
class DataSet;
}

namespace zx::shell {

/// Creates every window of the console once at start-up, in the order the console needs, and
/// frees them at exit. Each window keeps its global instance (fr_MAIN, fr_sec_ON_LOGIN, ...) and is
/// also registered here under that name, so the ribbon finds the windows that exist: a button whose
/// window is not registered stays disabled.
class WindowRegistry
{
public:
    /// The main window first, then DM, the logon and expired-password windows, then the feature
    /// windows and the About box.
    static void createAll();
    /// Frees every window and DM, the last created first.
    static void destroyAll();

    /// A feature area's maker of its windows: it creates each window once and registers it with
    /// add(). createAll() runs the makers after the logon windows, in the order they were added.
    using WindowMaker = void (*)();
    static void addWindowMaker(WindowMaker maker);

    /// Registers a window under its instance name ("fr_acm_user", "AboutBox").
    static void add(const QString& name, QWidget* window);
    /// nullptr when no window of that name exists.
    static QWidget* window(const QString& name);
    /// The names of the registered windows, in the order they were created.
    static QStringList names();

    /// Detail data sets of feature windows that the logout closes before it disconnects; a window
    /// registers each data set that shows the children of a row it opened itself.
    static void addDetailDataSet(zx::db::DataSet* dataSet);
    static QList<zx::db::DataSet*> detailDataSets();
};

} // namespace zx::shell
