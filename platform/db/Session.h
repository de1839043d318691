#pragma once

#include "Driver.h"

#include <QObject>
#include <QString>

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
    /// read of a data set's rows still running on its worker.
    Connection& connection();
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

    QString m_username;
    QString m_password;
    QString m_database;
    QString m_logonWarning;
    std::unique_ptr<Connection> m_connection;
    QList<DataSet*> m_dataSets;
};

} // namespace zx::db
