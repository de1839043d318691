#include "GridExportFile.h"

#include <QSaveFile>

#include <stdexcept>

namespace zx::ui {

void exportFileFailed(const QString& path, const QString& why)
{
    throw std::runtime_error(("Cannot write " + path + ": " + why).toStdString());
}

void openExportFile(QSaveFile& file, const QString& path)
{
    if (!file.open(QIODevice::WriteOnly))
        exportFileFailed(path, file.errorString());
}

void commitExportFile(QSaveFile& file, const QString& path)
{
    if (!file.commit())
        exportFileFailed(path, file.errorString());
}

} // namespace zx::ui
