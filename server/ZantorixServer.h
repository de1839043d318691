#pragma once

#include "platform/db/embedded/ServerModel.h"

namespace zx::server {

/// The ZANTORIX schema as the embedded server runs it: the schema scripts, the data dictionary's
/// account rules and the P_ procedures.
class ZantorixServer : public zx::embedded::ServerModel
{
public:
    ZantorixServer();

    /// "ZNTX": the header mark of the files the server creates.
    static constexpr qint32 fileMark = 0x5A4E5458;
    qint32 applicationId() const override { return fileMark; }
    /// Refuses (ORA-01122) a file that is not a Zantorix database, empty files included.
    void checkFile(zx::embedded::SqliteDatabase& db) override;
    void prepare(zx::embedded::SqliteDatabase& db) override;
    /// zx_logon_lock (see LogonLockTable).
    void registerFunctions(zx::embedded::SqliteDatabase& db) override;
    QString authenticate(zx::embedded::SqliteDatabase& db, const QString& user, const QString& password) override;
    QString canonicalUser(const QString& user) const override;
    void changePassword(zx::embedded::SqliteDatabase& db, const QString& user, const QString& oldPassword,
        const QString& newPassword) override;
    const zx::embedded::ProcedureRegistry& procedures() const override { return m_procedures; }

    /// Every session but the schema owner's uses ZANTORIX's objects through grants only.
    bool restricts(const zx::embedded::SessionState& session) const override;
    void authorize(zx::embedded::SqliteDatabase& db, const zx::embedded::SessionState& session,
        const std::vector<zx::embedded::ObjectUse>& uses) override;
    bool mayExecute(
        zx::embedded::SqliteDatabase& db, const zx::embedded::SessionState& session, const QString& procedure) override;
    /// The privilege tables' generation (see Privileges::generation).
    std::optional<qint64> privilegeStamp(zx::embedded::SqliteDatabase& db) override;
    /// Password verifiers: only the account rules read and write them.
    std::vector<zx::embedded::ColumnName> secretColumns() const override;
    void schemaChanged(zx::embedded::SqliteDatabase& db) override;
    /// GRANT, REVOKE and ALTER ... COMPILE (see Statements).
    bool executeStatement(zx::embedded::CallContext& context, const QString& statement) override;

private:
    /// The password part of a logon: its warning, or its error thrown (see Accounts).
    static QString checkPassword(zx::embedded::SqliteDatabase& db, const QString& user, const QString& password);

    zx::embedded::ProcedureRegistry m_procedures;
};

} // namespace zx::server
