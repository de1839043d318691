#pragma once

#include "platform/db/embedded/SqliteDatabase.h"

#include <QString>

namespace zx::test {

/// Reads a user's dictionary row through a connection of its own, as another program would.
struct AccountState
{
    QString status;
    int failedLogins = -1;
};

inline AccountState accountState(const QString& file, const QString& user)
{
    zx::embedded::SqliteDatabase db(file);
    const auto rows = db.rows(QStringLiteral("SELECT s.status, u.failed_logins FROM sys_user u"
                                             " JOIN sys_account_status s ON s.status_id = u.status_id"
                                             " WHERE u.username = ?"),
        QVariantList {user});
    if (rows.empty())
        return {};
    return {rows.front().value(0).toString(), rows.front().value(1).toInt()};
}

} // namespace zx::test
