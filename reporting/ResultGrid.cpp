#include "ResultGrid.h"

#include "platform/db/DataSet.h"
#include "platform/ui/GridView.h"
#include "platform/ui/MessageBox.h"
#include "shell/MsgDlg.h"
#include "shell/UnitDM.h"

namespace zx::reporting {

void set_up_result_grid(zx::ui::GridView& grid, zx::db::DataSet* result)
{
    grid.setObjectName(QStringLiteral("Grid_REP"));
    grid.setGridStyle(zx::shell::DM->Style_Report_Grid);
    grid.setNavigatorVisible(true);
    grid.setFooterVisible(true);
    grid.setGroupByBoxVisible(true);
    grid.setDataSet(result);
}

void clear_result(zx::ui::GridView& grid, zx::db::DataSet& result)
{
    result.close();
    grid.setColumns({});
    result.clearFields();
    result.deleteVariables();
}

zx::ui::GridColumn result_column(const QString& field, const QString& caption, ReportType type, bool first)
{
    zx::ui::GridColumn column {field, caption, 120};
    // A CLOB shows its start; its whole text opens in a memo.
    column.memo = type == ReportType::OraClob;
    if (type == ReportType::DateTime)
        column.format = zx::ui::GridColumn::dateTimeFormat;
    if (first) {
        column.footer = {zx::ui::GridSummary::Kind::Count, QStringLiteral("Rec No = 0")};
        column.group = {zx::ui::GridSummary::Kind::Count, QStringLiteral("Count = 0")};
    }
    return column;
}

void report_error(const QString& text)
{
    zx::shell::show_error(text);
}

void report_trace(const QString& text)
{
    if (zx::shell::debug_mode)
        zx::ui::MessageBox::plain(text);
}

} // namespace zx::reporting
