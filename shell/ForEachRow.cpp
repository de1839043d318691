#include "ForEachRow.h"

#include "MsgDlg.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"

namespace zx::shell {

std::vector<int> grid_action_rows(const ui::GridView* grid, bool allRows)
{
    if (allRows)
        return grid->visibleRows();
    const int focused = grid->focusedRow();
    return focused < 0 ? std::vector<int>() : std::vector<int> {focused};
}

RowWalk for_each_row(
    db::DataSet* dataSet, const std::vector<int>& rows, const std::function<bool()>& action, OnRowError onError)
{
    RowWalk walk;
    for (size_t i = 0; i < rows.size(); ++i) {
        dataSet->setCurrentRow(rows[i]);
        if (action()) {
            ++walk.succeeded;
            continue;
        }
        ++walk.failed;
        if (onError == OnRowError::Stop) {
            walk.stopped = i + 1 < rows.size();
            break;
        }
    }
    return walk;
}

void report_partial_walk(const RowWalk& walk, int rows, const QString& doneText)
{
    if (walk.failed == 0 || rows < 2)
        return;
    show_info(QStringLiteral("%1 of %2 %3").arg(walk.succeeded).arg(rows).arg(doneText));
}

} // namespace zx::shell
