#pragma once

#include "OciLibrary.h"

#include <QString>

namespace zx::oci {

/// The environment, error, server, service-context and session handles of one logon, freed with
/// it. Calls go through check(), which turns an OCI failure into a ServerError with Oracle's code
/// and whole text.
class OciHandles
{
public:
    explicit OciHandles(const OciLibrary& library);
    ~OciHandles();
    OciHandles(const OciHandles&) = delete;
    OciHandles& operator=(const OciHandles&) = delete;

    const OciLibrary& api() const { return m_api; }
    Handle* env() const { return m_env; }
    Handle* error() const { return m_error; }
    Handle* server() const { return m_server; }
    Handle* service() const { return m_service; }
    Handle* session() const { return m_session; }

    /// Attaches the server of the connect descriptor and prepares a session for user and password.
    void attach(const QString& database, const QString& user, const QString& password);
    /// Begins the session; returns the text of a warning the server gave with it (empty when none).
    QString beginSession();
    /// Changes the password of the prepared session's user and begins the session with it, as
    /// for an expired password; the caller ends it.
    void beginWithNewPassword(const QString& user, const QString& oldPassword, const QString& newPassword);
    /// Ends the session (the server commits what is uncommitted) and detaches.
    void end();

    /// Asks the server to stop the call running on the service context (called from another
    /// thread, with an error handle of its own): that call ends with ORA-01013.
    void interrupt();

    /// Throws ServerError unless rc is OCI_SUCCESS or OCI_SUCCESS_WITH_INFO.
    void check(sword rc) const;
    /// The code and text of the error handle's first record.
    QString errorText(sb4* code) const;

private:
    const OciLibrary& m_api;
    Handle* m_env = nullptr;
    Handle* m_error = nullptr;
    Handle* m_breakError = nullptr; ///< for interrupt(), which runs beside a call using m_error
    Handle* m_server = nullptr;
    Handle* m_service = nullptr;
    Handle* m_session = nullptr;
    bool m_attached = false;
    bool m_begun = false;
};

} // namespace zx::oci
