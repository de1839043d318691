#pragma once

#include <QString>

#include <stdexcept>

namespace zx::ui {

/// Writing an INI file failed (a read-only folder or file, a path that is a folder).
class IniFileError : public std::runtime_error
{
public:
    explicit IniFileError(const QString& message)
        : std::runtime_error(message.toStdString())
    { }
};

} // namespace zx::ui
