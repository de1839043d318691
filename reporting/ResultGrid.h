#pragma once

#include "ReportTypes.h"
#include "platform/ui/GridColumn.h"

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class GridView;
}

namespace zx::reporting {

/// The result grid of the reporting center and the wizard: the report grid style, navigator, footer
/// and group-by box, over the result data set.
void set_up_result_grid(zx::ui::GridView& grid, zx::db::DataSet* result);
/// Closes the result and removes its grid columns, fields and bind variables.
void clear_result(zx::ui::GridView& grid, zx::db::DataSet& result);
/// A result column: date-times shown with their time; the first column counts the rows in the
/// footer and in each group.
zx::ui::GridColumn result_column(const QString& field, const QString& caption, ReportType type, bool first);

/// The reporting windows' messages: an "Error" box, and a plain trace box while debug_mode is on.
void report_error(const QString& text);
void report_trace(const QString& text);

} // namespace zx::reporting
