#include "ClientLibrary.h"

namespace zx::db {

namespace {
QString g_path;
bool g_loaded = false;
} // namespace

QString ClientLibrary::path()
{
    return g_path;
}

void ClientLibrary::setPath(const QString& path)
{
    if (!g_loaded)
        g_path = path;
}

bool ClientLibrary::isLoaded()
{
    return g_loaded;
}

void ClientLibrary::markLoaded()
{
    g_loaded = true;
}

} // namespace zx::db
