#pragma once

#include <QString>

namespace zx::db {

/// The Oracle client library (OCI) that the OCI driver loads at its first use.
class ClientLibrary
{
public:
    static QString path();
    /// Takes effect only while the library is not loaded yet.
    static void setPath(const QString& path);
    static bool isLoaded();
    /// Called by the OCI driver once it has loaded the library.
    static void markLoaded();
};

} // namespace zx::db
