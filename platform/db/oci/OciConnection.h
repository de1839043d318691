#pragma once

#include "OciHandles.h"
#include "platform/db/Driver.h"

#include <memory>

namespace zx::oci {

/// A logged-on Oracle session. Each query or command prepares its own statement.
class OciConnection : public zx::db::Connection
{
public:
    OciConnection(std::unique_ptr<OciHandles> handles, QString user);
    ~OciConnection() override;

    std::unique_ptr<zx::db::Cursor> query(const QString& sql, const zx::db::BindValues& binds) override;
    void execute(const QString& command, const zx::db::BindValues& binds) override;
    void executeBlock(const QString& block, zx::db::BlockVariables& variables) override;
    void commit() override;
    void rollback() override;
    void changePassword(const QString& oldPassword, const QString& newPassword) override;
    void close() override;
    void cancel() override;

    /// Statements that make the session's texts what the driver reads: numbers with ".",
    /// timestamps as "YYYY-MM-DD HH24:MI:SS.FF6".
    static const QStringList& sessionSettings();

private:
    std::unique_ptr<OciHandles> m_handles;
    QString m_user;
};

} // namespace zx::oci
