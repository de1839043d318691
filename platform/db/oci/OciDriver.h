#pragma once

#include "platform/db/Driver.h"

#include <QString>

namespace zx::oci {

/// A real Oracle server through the Oracle client library, loaded at the first logon. Serves every
/// connect descriptor whose HOST is not one of the embedded servers' names.
class OciDriver : public zx::db::Driver
{
public:
    /// embeddedHosts: the HOST values another driver answers to.
    explicit OciDriver(QStringList embeddedHosts = {QStringLiteral("embedded")});

    bool serves(const QString& database) const override;
    zx::db::Logon logOn(const QString& user, const QString& password, const QString& database) override;
    void changePassword(
        const QString& user, const QString& oldPassword, const QString& newPassword, const QString& database) override;

private:
    QStringList m_embeddedHosts;
};

} // namespace zx::oci
