#pragma once

#include <QList>
#include <QString>

namespace zx::ui {

class GridExportLosses;
class GridModel;

/// Writes a grid's rows as an .xlsx workbook: the captions' row, then one row per shown row; numbers
/// and dates as Excel's own, other values as their shown text. Every write is checked: what Excel's
/// limits cut (a cell's 32,767 characters, a sheet's 1,048,576 rows and 16,384 columns) is written as
/// far as it fits and goes to `losses`; any other failure throws std::runtime_error. The workbook is
/// made in a temporary file and saved over `path` whole, so a failed export leaves the file there as
/// it was.
void writeExcelWorkbook(
    const GridModel& model, const QList<int>& columns, const QString& path, GridExportLosses& losses);

} // namespace zx::ui
