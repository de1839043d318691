/*
 * Finds the benchmark's INI file and turns its client library and database entries into a connect
 * descriptor. A path given to setPath replaces the file beside the executable until an empty path
 * is set again.
 */
#include "BenchmarkIni.h"

#include "platform/db/ClientLibrary.h"
#include "platform/ui/IniFile.h"
#include "shell/Tfr_sec_ON_LOGIN.h"

#include <QCoreApplication>
#include <QDir>

namespace zx::benchmark {

namespace {
// A function-local static, so the override is created on first use and shared by path and setPath.
QString& overridePath()
{
    static QString path;
    return path;
}
} // namespace

QString BenchmarkIni::path()
{
    if (!overridePath().isEmpty())
        return overridePath();
    return QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
}

void BenchmarkIni::setPath(const QString& path)
{
    overridePath() = path;
}

QString BenchmarkIni::readDescriptor(QString& error)
{
    const zx::ui::IniFile ini(path());
    struct Key
    {
        QString section;
        QString key;
        QString shownAs;
    };
    // Read in this order, and values keeps the same order: index 0 is the library path and 1 to 4
    // are host, port, SID and service name. shownAs is the name used in the error message, which
    // reports SID as DB.
    const Key keys[] = {{QStringLiteral("Oracle_Client"), QStringLiteral("OCIDLL_Path"), QStringLiteral("OCIDLL_Path")},
        {QStringLiteral("ORA_DB"), QStringLiteral("HOST"), QStringLiteral("HOST")},
        {QStringLiteral("ORA_DB"), QStringLiteral("PORT"), QStringLiteral("PORT")},
        {QStringLiteral("ORA_DB"), QStringLiteral("SID"), QStringLiteral("DB")},
        {QStringLiteral("ORA_DB"), QStringLiteral("SERVICE_NAME"), QStringLiteral("SERVICE_NAME")}};
    QStringList values;
    for (const Key& key : keys) {
        const QString value = ini.readString(key.section, key.key);
        if (value == zx::ui::IniFile::Missing) {
            error = QStringLiteral("Error loading %1 parameter in %2 !").arg(key.shownAs, fileName);
            return {};
        }
        values.append(value);
    }
    error.clear();
    if (!zx::db::ClientLibrary::isLoaded() && !values.at(0).isEmpty())
        zx::db::ClientLibrary::setPath(values.at(0));
    return zx::shell::Tfr_sec_ON_LOGIN::connectDescriptor(values.at(1), values.at(2), values.at(3), values.at(4));
}

} // namespace zx::benchmark
