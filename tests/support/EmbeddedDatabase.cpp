#include "EmbeddedDatabase.h"

#include "platform/db/Session.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "server/ZantorixServer.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace zx::test {

namespace {
QString templateFile()
{
    static QTemporaryDir templateDir;
    static QString file;
    if (file.isEmpty()) {
        EmbeddedDatabase::registerDriver();
        file = templateDir.filePath(QStringLiteral("template.db"));
        // Opening the file through the driver creates and fills it.
        zx::embedded::EmbeddedDriver driver(std::make_shared<zx::server::ZantorixServer>(), templateDir.path());
        driver.openDatabase(zx::embedded::EmbeddedDriver::descriptorFor(file));
    }
    return file;
}
} // namespace

void EmbeddedDatabase::registerDriver()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    zx::db::Drivers::add(std::make_shared<zx::embedded::EmbeddedDriver>(
        std::make_shared<zx::server::ZantorixServer>(), QDir::tempPath()));
}

EmbeddedDatabase::EmbeddedDatabase()
{
    registerDriver();
    m_file = m_dir.filePath(QStringLiteral("zantorix.db"));
    const QString source = templateFile();
    // The template is closed and checkpointed, so the main file alone holds everything.
    if (!QFile::copy(source, m_file))
        ADD_FAILURE() << "cannot copy the template database to " << m_file.toStdString();
    m_descriptor = zx::embedded::EmbeddedDriver::descriptorFor(m_file);
}

} // namespace zx::test
