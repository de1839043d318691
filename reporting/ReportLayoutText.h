#pragma once

#include <QList>
#include <QString>

namespace zx::ui {
class GridView;
struct GridPrintSetup;
} // namespace zx::ui

namespace zx::reporting {

/// The result grid's layout as the report keeps it: INI text naming the view and each column by its
/// component name under the window's name ("[fr_REP_CENTER.Grid_REP_DBTableView/USERNAME]"), with
/// each column's field, place, width, visibility, filter and summaries, and the view's sort and
/// grouping.
QString report_layout_text(const zx::ui::GridView& grid, const QString& windowName,
    const QString& viewName = QStringLiteral("Grid_REP_DBTableView"));

/// A column of a layout text that names no field of the grid: its place in the text and its name.
struct DroppedColumn
{
    int index = 0;
    QString name;
};

/// Restores a layout text on the grid: columns found by name under the window's name; columns the
/// text names but the grid lacks are dropped (the report no longer has them), grid columns the text
/// does not name keep their place after the named ones; foreign sections and keys are ignored.
/// Returns the dropped columns in the text's order.
QList<DroppedColumn> restore_report_layout(zx::ui::GridView& grid, const QString& text, const QString& windowName,
    const QString& viewName = QStringLiteral("Grid_REP_DBTableView"));

/// The print setup text: one section "<window>.Grid_Report_Link" with the 46 properties.
QString print_setup_text(const zx::ui::GridPrintSetup& setup, const QString& windowName);
zx::ui::GridPrintSetup print_setup_from_text(
    const QString& text, const QString& windowName, const zx::ui::GridPrintSetup& defaults);

} // namespace zx::reporting
