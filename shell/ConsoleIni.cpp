#include "ConsoleIni.h"

#include <QCoreApplication>
#include <QDir>

namespace zx::shell {

namespace {
QString& injected()
{
    static QString path;
    return path;
}
} // namespace

QString ConsoleIni::path()
{
    if (!injected().isEmpty())
        return injected();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Zantorix.ini"));
}

void ConsoleIni::setPath(const QString& path)
{
    injected() = path;
}

} // namespace zx::shell
