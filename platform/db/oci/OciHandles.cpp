#include "OciHandles.h"

#include "platform/db/ServerError.h"

#include <QByteArray>

namespace zx::oci {

OciHandles::OciHandles(const OciLibrary& library)
    : m_api(library)
{
    if (m_api.envNlsCreate(&m_env, OCI_THREADED, nullptr, nullptr, nullptr, nullptr, 0, nullptr, AL32UTF8, AL32UTF8)
        != OCI_SUCCESS)
        throw zx::db::ServerError(-1, QStringLiteral("The Oracle client library could not create its environment"));
    m_api.handleAlloc(m_env, &m_error, OCI_HTYPE_ERROR, 0, nullptr);
    m_api.handleAlloc(m_env, &m_breakError, OCI_HTYPE_ERROR, 0, nullptr);
    m_api.handleAlloc(m_env, &m_server, OCI_HTYPE_SERVER, 0, nullptr);
    m_api.handleAlloc(m_env, &m_service, OCI_HTYPE_SVCCTX, 0, nullptr);
    m_api.handleAlloc(m_env, &m_session, OCI_HTYPE_SESSION, 0, nullptr);
}

OciHandles::~OciHandles()
{
    try {
        end();
    } catch (...) {
        // A session that cannot end cleanly is freed all the same.
    }
    // Freeing the environment frees every handle allocated under it.
    m_api.handleFree(m_env, OCI_HTYPE_ENV);
}

void OciHandles::interrupt()
{
    // A break that comes when no call runs does nothing; its outcome is the running call's error.
    if (m_begun)
        m_api.breakCall(m_service, m_breakError);
}

void OciHandles::attach(const QString& database, const QString& user, const QString& password)
{
    const QByteArray link = database.toUtf8();
    check(m_api.serverAttach(
        m_server, m_error, reinterpret_cast<const OraText*>(link.constData()), sb4(link.size()), OCI_DEFAULT));
    m_attached = true;
    check(m_api.attrSet(m_service, OCI_HTYPE_SVCCTX, m_server, 0, OCI_ATTR_SERVER, m_error));
    QByteArray name = user.toUtf8();
    QByteArray secret = password.toUtf8();
    check(m_api.attrSet(m_session, OCI_HTYPE_SESSION, name.data(), ub4(name.size()), OCI_ATTR_USERNAME, m_error));
    check(m_api.attrSet(m_session, OCI_HTYPE_SESSION, secret.data(), ub4(secret.size()), OCI_ATTR_PASSWORD, m_error));
    check(m_api.attrSet(m_service, OCI_HTYPE_SVCCTX, m_session, 0, OCI_ATTR_SESSION, m_error));
}

QString OciHandles::beginSession()
{
    const sword rc = m_api.sessionBegin(m_service, m_error, m_session, OCI_CRED_RDBMS, OCI_DEFAULT);
    check(rc);
    m_begun = true;
    if (rc != OCI_SUCCESS_WITH_INFO)
        return {};
    sb4 code = 0;
    return errorText(&code);
}

void OciHandles::beginWithNewPassword(const QString& user, const QString& oldPassword, const QString& newPassword)
{
    const QByteArray name = user.toUtf8();
    const QByteArray oldSecret = oldPassword.toUtf8();
    const QByteArray newSecret = newPassword.toUtf8();
    check(m_api.passwordChange(m_service, m_error, reinterpret_cast<const OraText*>(name.constData()), ub4(name.size()),
        reinterpret_cast<const OraText*>(oldSecret.constData()), ub4(oldSecret.size()),
        reinterpret_cast<const OraText*>(newSecret.constData()), ub4(newSecret.size()), OCI_AUTH));
    m_begun = true;
}

void OciHandles::end()
{
    if (m_begun) {
        m_begun = false;
        check(m_api.sessionEnd(m_service, m_error, m_session, OCI_DEFAULT));
    }
    if (m_attached) {
        m_attached = false;
        check(m_api.serverDetach(m_server, m_error, OCI_DEFAULT));
    }
}

QString OciHandles::errorText(sb4* code) const
{
    OraText buffer[3072] = {0};
    *code = 0;
    if (m_api.errorGet(m_error, 1, nullptr, code, buffer, sizeof buffer, OCI_HTYPE_ERROR) != OCI_SUCCESS)
        return {};
    // Oracle ends the text with a line break.
    return QString::fromUtf8(reinterpret_cast<const char*>(buffer)).trimmed();
}

void OciHandles::check(sword rc) const
{
    if (rc == OCI_SUCCESS || rc == OCI_SUCCESS_WITH_INFO)
        return;
    if (rc == OCI_INVALID_HANDLE)
        throw zx::db::ServerError(-1, QStringLiteral("The Oracle client library was given an invalid handle"));
    sb4 code = 0;
    const QString text = errorText(&code);
    throw zx::db::ServerError(code, text.isEmpty() ? QStringLiteral("Oracle client error %1").arg(rc) : text);
}

} // namespace zx::oci
