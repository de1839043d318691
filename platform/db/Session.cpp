#include "Session.h"

#include "DataSet.h"
#include "ServerError.h"

#include <chrono>

namespace zx::db {

namespace {

struct LongCallSetting
{
    Session::LongCallWait wait;
    int afterMs = 500;
};

LongCallSetting& longCallSetting()
{
    static LongCallSetting setting;
    return setting;
}

} // namespace

Session::Session(QObject* parent)
    : QObject(parent)
{ }

Session::~Session()
{
    if (m_longCall) {
        if (m_connection)
            m_connection->cancel();
        m_longCall->wait();
    }
    // No statement of the connection may outlive it.
    for (DataSet* dataSet : std::as_const(m_dataSets)) {
        dataSet->stopFetch();
        dataSet->m_session = nullptr;
    }
    if (m_connection) {
        try {
            m_connection->close();
        } catch (const ServerError&) {
            // Nothing can be reported while the program ends.
        }
    }
}

void Session::logOn()
{
    if (m_connection)
        logOff();
    m_logonWarning.clear();
    Logon logon = Drivers::forDatabase(m_database).logOn(m_username, m_password, m_database);
    m_connection = std::move(logon.connection);
    m_logonWarning = logon.warning;
    Q_EMIT connectedChanged(true);
}

void Session::logOff()
{
    waitForLongCall();
    const auto dataSets = m_dataSets;
    for (DataSet* dataSet : dataSets)
        dataSet->close();
    if (!m_connection)
        return;
    auto connection = std::move(m_connection);
    try {
        connection->close();
    } catch (const ServerError&) {
        // The session is gone either way; the server keeps what it committed.
    }
    Q_EMIT connectedChanged(false);
}

void Session::setConnected(bool connected)
{
    if (connected && !m_connection)
        logOn();
    else if (!connected)
        logOff();
}

void Session::commit()
{
    finishFetches();
    connection().commit();
}

void Session::rollback()
{
    finishFetches();
    connection().rollback();
}

void Session::changePassword(const QString& newPassword)
{
    if (m_connection) {
        finishFetches(); // waits for a long call too
        m_connection->changePassword(m_password, newPassword);
    } else
        Drivers::forDatabase(m_database).changePassword(m_username, m_password, newPassword, m_database);
    m_password = newPassword;
}

Connection& Session::connection()
{
    if (!m_connection)
        throw ServerError::oracle(3114, QStringLiteral("not connected to ORACLE"));
    // A data set's first rows may be read on a worker: the connection serves one call at a time.
    for (DataSet* dataSet : std::as_const(m_dataSets))
        dataSet->waitFirstRead(false);
    waitForLongCall();
    return *m_connection;
}

void Session::setLongCallWait(LongCallWait wait, int afterMs)
{
    longCallSetting() = {std::move(wait), afterMs};
}

void Session::runLong(const std::function<void(Connection&)>& call)
{
    Connection& target = connection();
    if (!m_cancellable) {
        call(target);
        return;
    }
    const LongCallSetting setting = longCallSetting(); // a copy: a wait may be installed meanwhile
    if (!setting.wait) {
        call(target);
        return;
    }
    std::future<void> running = std::async(std::launch::async, [&call, &target] { call(target); });
    // A call the wait's event loop starts meanwhile finds this one over before it begins.
    std::future<void>* const outer = m_longCall;
    m_longCall = &running;
    const auto ended = [&running] { return running.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
    if (running.wait_for(std::chrono::milliseconds(setting.afterMs)) != std::future_status::ready) {
        try {
            setting.wait(ended, [&target] { target.cancel(); });
        } catch (...) {
            target.cancel();
            running.wait();
            m_longCall = outer;
            throw;
        }
    }
    running.wait();
    m_longCall = outer;
    running.get();
}

void Session::waitForLongCall()
{
    if (m_longCall)
        m_longCall->wait();
}

void Session::finishFetches()
{
    // The fetches read on the connection: a long call running there goes first.
    waitForLongCall();
    const auto dataSets = m_dataSets;
    for (DataSet* dataSet : dataSets)
        dataSet->finishFetch(false);
}

void Session::attach(DataSet* dataSet)
{
    if (!m_dataSets.contains(dataSet))
        m_dataSets.append(dataSet);
}

void Session::detach(DataSet* dataSet)
{
    m_dataSets.removeAll(dataSet);
}

} // namespace zx::db
