#pragma once

#include <QString>

class QSaveFile;

namespace zx::ui {

/// Throws std::runtime_error: the export file cannot be written, and why.
[[noreturn]] void exportFileFailed(const QString& path, const QString& why);
/// Opens the export file for writing: the file's new text goes to a temporary file beside it.
void openExportFile(QSaveFile& file, const QString& path);
/// Puts the written text in the file's place. A write that failed on the way (a full disk) fails
/// here, and the file already there stays as it was.
void commitExportFile(QSaveFile& file, const QString& path);

} // namespace zx::ui
