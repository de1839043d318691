#include "EmbeddedDriver.h"

#include "EmbeddedConnection.h"
#include "platform/db/ConnectDescriptor.h"

#include <QDir>
#include <QFileInfo>

namespace zx::embedded {

using zx::db::ServerError;

EmbeddedDriver::EmbeddedDriver(std::shared_ptr<ServerModel> model, QString baseFolder, QString host)
    : m_model(std::move(model))
    , m_baseFolder(std::move(baseFolder))
    , m_host(std::move(host))
{ }

bool EmbeddedDriver::serves(const QString& database) const
{
    return zx::db::ConnectDescriptor::parse(database).host.compare(m_host, Qt::CaseInsensitive) == 0;
}

QString EmbeddedDriver::filePath(const QString& database) const
{
    const QString name = zx::db::ConnectDescriptor::parse(database).databaseName();
    if (name.isEmpty())
        throw ServerError::oracle(12504, QStringLiteral("TNS:listener was not given the SID in CONNECT_DATA"));
    return QFileInfo(name).isAbsolute() ? name : QDir(m_baseFolder).filePath(name);
}

std::unique_ptr<SqliteDatabase> EmbeddedDriver::openDatabase(const QString& database)
{
    const QString path = filePath(database);
    auto db = std::make_unique<SqliteDatabase>(
        path, m_model->applicationId(), [this](SqliteDatabase& file) { m_model->checkFile(file); });
    db->setSecretColumns(m_model->secretColumns());
    m_model->registerFunctions(*db);
    if (!m_prepared.contains(path)) {
        m_model->prepare(*db);
        m_prepared.append(path);
    }
    return db;
}

zx::db::Logon EmbeddedDriver::logOn(const QString& user, const QString& password, const QString& database)
{
    auto db = openDatabase(database);
    const QString warning = m_model->authenticate(*db, user, password);
    zx::db::Logon logon;
    logon.connection = std::make_unique<EmbeddedConnection>(m_model, std::move(db), m_model->canonicalUser(user));
    logon.warning = warning;
    return logon;
}

void EmbeddedDriver::changePassword(
    const QString& user, const QString& oldPassword, const QString& newPassword, const QString& database)
{
    auto db = openDatabase(database);
    m_model->changePassword(*db, user, oldPassword, newPassword);
}

QString EmbeddedDriver::descriptorFor(const QString& file, const QString& host)
{
    return QStringLiteral("(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=%1)(PORT=0))(CONNECT_DATA=(SID=%2)))")
        .arg(host, file);
}

} // namespace zx::embedded
