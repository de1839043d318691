#pragma once

#include "platform/ui/GridColumn.h"

#include <QString>

class QWidget;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class GridView;
}

namespace zx::shell {

/// A list window's grid as the conventions want it: DM's form style sheet, navigator and footer
/// shown, no group-by box, over the data set with the window's columns.
ui::GridView* list_grid(QWidget* parent, const QString& name, db::DataSet* dataSet, const ui::GridColumns& columns);

/// Opens the data set when it is not open (a window's activation).
void open_if_closed(db::DataSet* dataSet);

} // namespace zx::shell
