#pragma once

#include "ServerModel.h"
#include "platform/db/Driver.h"

#include <QString>

#include <memory>

namespace zx::embedded {

/// Serves connect descriptors whose HOST is "embedded": the SID (or SERVICE_NAME) names the
/// database file, relative to the base folder; a new file is created and filled at its first use.
class EmbeddedDriver : public zx::db::Driver
{
public:
    /// host: the HOST value this driver answers to ("embedded" for the product's server).
    EmbeddedDriver(std::shared_ptr<ServerModel> model, QString baseFolder, QString host = QStringLiteral("embedded"));

    bool serves(const QString& database) const override;
    zx::db::Logon logOn(const QString& user, const QString& password, const QString& database) override;
    void changePassword(
        const QString& user, const QString& oldPassword, const QString& newPassword, const QString& database) override;

    /// The database file a descriptor names.
    QString filePath(const QString& database) const;
    /// Opens the file, preparing the schema the first time this process meets it.
    std::unique_ptr<SqliteDatabase> openDatabase(const QString& database);

    /// A descriptor for a file, in the form the INI entries produce.
    static QString descriptorFor(const QString& file, const QString& host = QStringLiteral("embedded"));

private:
    std::shared_ptr<ServerModel> m_model;
    QString m_baseFolder;
    QString m_host;
    QStringList m_prepared;
};

} // namespace zx::embedded
