#include "CheckGridSelection.h"

#include "MsgDlg.h"
#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"
#include "platform/ui/RefreshKeepingRecord.h"

namespace zx::shell {

namespace {

bool refuse(const QString& message)
{
    show_error(message);
    return false;
}

} // namespace

bool check_grid_selection(const ui::GridView* grid)
{
    return check_grid_selection(grid->dataSet(), grid->focusedRow());
}

bool check_grid_selection(const db::DataSet* dataSet, int focusedRow)
{
    if (!dataSet || !dataSet->isActive())
        return refuse(QStringLiteral("Data not opened !"));
    if (dataSet->recordCount() == 0)
        return refuse(QStringLiteral("No record[s] found !"));
    if (focusedRow < 0)
        return refuse(QStringLiteral("Select a record !"));
    return true;
}

bool check_grid_action(const ui::GridView* grid)
{
    const db::DataSet* dataSet = grid->dataSet();
    const bool filteredToNothing = dataSet && dataSet->isActive() && dataSet->recordCount() > 0 && grid->isFiltered()
        && grid->visibleRows().empty();
    return filteredToNothing || check_grid_selection(grid);
}

bool refresh_if_open(db::DataSet* dataSet)
{
    if (!dataSet || !dataSet->isActive())
        return refuse(QStringLiteral("Data not opened !"));
    ui::refresh_keeping_record(dataSet);
    return true;
}

} // namespace zx::shell
