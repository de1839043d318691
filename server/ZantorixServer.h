#pragma once

#include "platform/db/embedded/ServerModel.h"

namespace zx::server {

/// The ZANTORIX schema as the embedded server runs it: the schema scripts, the data dictionary's
/// account rules and the P_ procedures.
class ZantorixServer : public zx::embedded::ServerModel
{
public:
    ZantorixServer();

    void prepare(zx::embedded::SqliteDatabase& db) override;
    QString authenticate(zx::embedded::SqliteDatabase& db, const QString& user, const QString& password) override;
    QString canonicalUser(const QString& user) const override;
    void changePassword(zx::embedded::SqliteDatabase& db, const QString& user, const QString& oldPassword,
        const QString& newPassword) override;
    const zx::embedded::ProcedureRegistry& procedures() const override { return m_procedures; }

private:
    zx::embedded::ProcedureRegistry m_procedures;
};

} // namespace zx::server
