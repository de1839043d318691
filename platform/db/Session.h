#pragma once

#include "Driver.h"

#include <QObject>
#include <QString>

#include <functional>
#include <future>
#include <memory>

namespace zx::db {

class DataSet;

/// One database session: logon values, connection state and the session's one transaction.
/// Every data set and script names its session; logging off closes all of them.
class Session : public QObject
{
    Q_OBJECT

public:
    explicit Session(QObject* parent = nullptr);
    ~Session() override;

    QString logonUsername() const { return m_username; }
    void setLogonUsername(const QString& username) { m_username = username; }
    QString logonPassword() const { return m_password; }
    void setLogonPassword(const QString& password) { m_password = password; }
    /// A full connect descriptor.
    QString logonDatabase() const { return m_database; }
    void setLogonDatabase(const QString& database) { m_database = database; }

    /// Connects; throws ServerError. A logon accepted with ORA-28002 or ORA-28011 keeps that
    /// message as the logon warning; any other logon leaves it empty.
    void logOn();
    /// Closes every data set of the session, then disconnects (the server commits).
    void logOff();
    bool isConnected() const { return m_connection != nullptr; }
    /// Setting false logs off; setting true logs on.
    void setConnected(bool connected);
    QString logonWarning() const { return m_logonWarning; }

    void commit();
    void rollback();
    /// Changes the logon user's password, also while not connected; afterwards the logon
    /// password is the new one. Throws ServerError.
    void changePassword(const QString& newPassword);

    /// The live connection; throws ServerError (ORA-03114) when not connected. Waits for a first
    /// read of a data set's rows and for a long call still running on their workers.
    Connection& connection();

    /// How the calling thread waits for a call that runs long: it returns once ended() holds and
    /// may call cancel() meanwhile (the call then ends with ORA-01013). The widget layer installs a
    /// box with a Stop button; without one, a call simply runs on the calling thread.
    using LongCallWait = std::function<void(const std::function<bool()>& ended, const std::function<void()>& cancel)>;
    /// Installs the wait, shown when a call has run for afterMs; done once at start-up.
    static void setLongCallWait(LongCallWait wait, int afterMs = 500);
    /// A cancellable session (the console's) runs its scripts' commands and its data sets' whole
    /// reads through the long-call wait, so that the user can stop one that runs long; off by
    /// default (each call then runs on the calling thread).
    bool isCancellable() const { return m_cancellable; }
    void setCancellable(bool cancellable) { m_cancellable = cancellable; }
    /// Runs a call with the connection. In a cancellable session with a wait installed it runs on
    /// a worker thread while the wait serves the user, so that a long call can be cancelled; any
    /// other use of the connection meanwhile waits for the call. Rethrows what the call threw;
    /// throws ServerError (ORA-03114) when not connected.
    void runLong(const std::function<void(Connection&)>& call);
    /// True while a call of runLong() runs on its worker (or has just ended there).
    bool isRunningLongCall() const { return m_longCall != nullptr; }
    /// Reads the rest of every progressive fetch of the session's data sets; an error ends that
    /// fetch (the data set keeps its rows and the error) and is not thrown here. Commit, rollback,
    /// a password change and a script's commands call it first: a query left open across a change
    /// of the transaction would see the session's own writes or not, as SQLite happens to step, and
    /// could keep a write from starting after another program has written since it opened.
    void finishFetches();

Q_SIGNALS:
    void connectedChanged(bool connected);

private:
    friend class DataSet;
    void attach(DataSet* dataSet);
    void detach(DataSet* dataSet);
    /// Waits for the long call running on its worker, if any.
    void waitForLongCall();

    QString m_username;
    QString m_password;
    QString m_database;
    QString m_logonWarning;
    std::unique_ptr<Connection> m_connection;
    QList<DataSet*> m_dataSets;
    bool m_cancellable = false;
    /// The call runLong() runs on its worker, null when none; the worker alone uses the
    /// connection until it is over.
    std::future<void>* m_longCall = nullptr;
};

} // namespace zx::db
