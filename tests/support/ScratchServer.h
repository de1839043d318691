#pragma once

#include "platform/db/embedded/ServerModel.h"

#include <QString>
#include <QTemporaryDir>

namespace zx::test {

/// A tiny server of its own for testing the engine apart from the product schema: a table
/// items(id, name, created), a view v_items with ROWID, a detail table parts(item_id, part),
/// the account SCRATCH (password "pw") and the procedures P_ITEM_INS(id, name),
/// P_ITEM_FAIL(id) (inserts, then raises), P_ITEM_DDL(id) (inserts and commits, as DDL does) and
/// P_ARGS(a, b, c) (records its arguments).
class ScratchServer : public zx::embedded::ServerModel
{
public:
    ScratchServer();
    void prepare(zx::embedded::SqliteDatabase& db) override;
    QString authenticate(zx::embedded::SqliteDatabase& db, const QString& user, const QString& password) override;
    void changePassword(zx::embedded::SqliteDatabase& db, const QString& user, const QString& oldPassword,
        const QString& newPassword) override;
    const zx::embedded::ProcedureRegistry& procedures() const override { return m_procedures; }

    /// A descriptor for a new database file in a temporary folder, served by this model
    /// (registered once, under the host name "scratch").
    static QString newDatabase(const QTemporaryDir& dir, const QString& name = QStringLiteral("scratch.db"));

private:
    zx::embedded::ProcedureRegistry m_procedures;
    QString m_password = QStringLiteral("pw");
};

} // namespace zx::test
