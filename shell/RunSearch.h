#pragma once

#include "ServerCallOptions.h"

#include <QString>

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class GridView;
}

namespace zx::shell {

/// What a search does beyond the common steps.
struct SearchOptions
{
    /// Fit the grid's columns to their contents after opening, showing fitStatus meanwhile.
    bool bestFit = false;
    QString fitStatus;
    /// Under debug_mode, also put the SQL on the clipboard (the trail searches).
    bool copySqlToClipboard = false;
};

/// The common steps of a Search button, once build_search_where() gave the WHERE part: the status
/// "Searching.....", the data set closed and its SQL replaced by the one line sql (select text,
/// WHERE part and order-by text), the SQL shown first under debug_mode, the data set opened, the
/// status cleared; when rows came back the grid takes the focus. An error while opening reaches
/// the central error display; the status text may then stay until the next action.
///
///     const auto where = build_search_where(criteria);
///     if (where)
///         run_search(v_acm_user, "select  t.* from v_acm_user t " + *where + " order by t.username ",
///                    statusBarText(StatusBar1), cxGrid1);
void run_search(db::DataSet* dataSet, const QString& sql, const StatusText& status, ui::GridView* grid,
    const SearchOptions& options = {});

} // namespace zx::shell
