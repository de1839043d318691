#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

namespace zx::db {
class DataSet;
}

namespace zx::shell {

/// Activation opens what is not open, for every registered window, decided here once: the data sets
/// a window holds open once it has been shown (its lookups, and its list where the window fills when
/// shown) are opened again whenever it becomes active while the session is connected and they are
/// closed, as after a logout and a new logon. Searched lists and the detail data sets of a row are
/// not among them: they stay empty until searched or opened again.
class WindowRefill : public QObject
{
    Q_OBJECT

public:
    /// Installs the rule on the running application (WindowRegistry::createAll does).
    static void install();

    /// The data sets activation opens again for a window; empty before it was first shown.
    static QList<db::DataSet*> dataSetsOf(const QWidget* window);

    /// Takes the window's list of data sets now (it is taken once, just after the window's first
    /// showing; tests that show a window without running the event loop may take it themselves).
    static void takeDataSets(QWidget* window);

    /// Opens the window's data sets that are closed, when the session is connected.
    static void refill(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    static WindowRefill* instance();
    QHash<const QWidget*, QList<QPointer<db::DataSet>>> m_dataSets;
};

} // namespace zx::shell
