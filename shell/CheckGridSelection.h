#pragma once

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class GridView;
}

namespace zx::shell {

/// The guard before acting on a grid's row, each failing check shown as an "Error" that ends the
/// action: the data set is open ("Data not opened !"), it has rows ("No record[s] found !"), a row
/// is focused ("Select a record !"). True when all three hold.
bool check_grid_selection(const ui::GridView* grid);
/// The same over a data set and the data set row the grid focuses (-1 for none).
bool check_grid_selection(const db::DataSet* dataSet, int focusedRow);
/// The guard before an action over the rows the grid's own filter lets through (a revoke, a grant,
/// a cache deletion): as check_grid_selection, except that a filter leaving no row passes, as the
/// action then visits no row and says nothing.
bool check_grid_action(const ui::GridView* grid);

/// The guard of a Refresh button: refreshes the data set when it is open (its current SQL and
/// variables, keeping the current record by its key), else shows "Data not opened !". True when it
/// refreshed.
bool refresh_if_open(db::DataSet* dataSet);

} // namespace zx::shell
