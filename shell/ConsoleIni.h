#pragma once

#include <QString>

namespace zx::shell {

/// Where the console's INI file is: "Zantorix.ini" beside the executable, or a path set by tests.
class ConsoleIni
{
public:
    static QString path();
    /// An empty path returns to the file beside the executable.
    static void setPath(const QString& path);
};

} // namespace zx::shell
