#include "OciDriver.h"

#include "OciConnection.h"
#include "OciHandles.h"
#include "OciLibrary.h"
#include "platform/db/ConnectDescriptor.h"

namespace zx::oci {

OciDriver::OciDriver(QStringList embeddedHosts)
    : m_embeddedHosts(std::move(embeddedHosts))
{ }

bool OciDriver::serves(const QString& database) const
{
    return !m_embeddedHosts.contains(zx::db::ConnectDescriptor::parse(database).host, Qt::CaseInsensitive);
}

zx::db::Logon OciDriver::logOn(const QString& user, const QString& password, const QString& database)
{
    auto handles = std::make_unique<OciHandles>(OciLibrary::load());
    handles->attach(database, user, password);
    zx::db::Logon logon;
    logon.warning = handles->beginSession();
    logon.connection = std::make_unique<OciConnection>(std::move(handles), user);
    return logon;
}

void OciDriver::changePassword(
    const QString& user, const QString& oldPassword, const QString& newPassword, const QString& database)
{
    OciHandles handles(OciLibrary::load());
    handles.attach(database, user, oldPassword);
    handles.beginWithNewPassword(user, oldPassword, newPassword);
    handles.end();
}

} // namespace zx::oci
