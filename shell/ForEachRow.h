#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class GridView;
}

namespace zx::shell {

/// What a multi-row action does after a row whose call failed (each window says which).
enum class OnRowError { Stop, GoOn };

/// How a walk over rows ended.
struct RowWalk
{
    int succeeded = 0;
    int failed = 0;
    bool stopped = false; ///< a failure ended the walk before its last row
};

/// After a walk over several rows of which some failed (each has shown its own error), says what
/// was done, "2 of 3 Object Privileges revoked !" in an "Info" box, so that nothing is taken for
/// done that was not; says nothing otherwise. doneText is the end of that text.
void report_partial_walk(const RowWalk& walk, int rows, const QString& doneText);

/// The data set rows an action visits: with allRows, the rows passing the grid's own filter in
/// their display order (every row when no filter is active); otherwise the focused row, or none
/// when the filter leaves no row (the action then does nothing and says nothing).
std::vector<int> grid_action_rows(const ui::GridView* grid, bool allRows);

/// Runs the action once per row, making each the data set's current row (and so the grid's
/// focused row) first. The action makes one server call and returns false when it failed; the walk
/// then stops or goes on as told. The action should not re-read the data set (refresh after the walk).
///
///     const RowWalk walk = for_each_row(v_acm_priv_object, grid_action_rows(cxGrid1, CheckBox_All->isChecked()),
///                                       [&] { return run_server_procedure(revokeCall()); }, OnRowError::GoOn);
RowWalk for_each_row(
    db::DataSet* dataSet, const std::vector<int>& rows, const std::function<bool()>& action, OnRowError onError);

} // namespace zx::shell
