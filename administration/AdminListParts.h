#pragma once

#include "platform/ui/GridColumn.h"

#include <QList>
#include <QString>
#include <QStringList>

class QGridLayout;
class QObject;
class QWidget;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class GridView;
class StatusBar;
} // namespace zx::ui

namespace zx::administration {

/// A read-only data set of DM's session with its component name and SQL lines.
db::DataSet* named_data_set(const QString& name, const QStringList& sql, QObject* parent);

/// Opens each data set that is not open yet (a window's lookups at its activation).
void open_closed(const QList<db::DataSet*>& dataSets);

/// A list grid as the administration windows show them: the grid style sheet, the navigator and
/// footer, no group-by box, the columns given, the first counted "Rec No = 0" in the footer and
/// the groups.
void set_up_list_grid(ui::GridView* grid, const QString& name, db::DataSet* dataSet, ui::GridColumns columns);

/// A list window's layout: the search panel "Search Options" with the criteria (label and input in
/// rows of the grid layout given, may be nullptr; a user header names its own caption), the grid under its caption, the
/// buttons beside it top to bottom, the status bar at the bottom.
void lay_out_list_window(QWidget* window, QGridLayout* criteria, const QString& gridCaption, QWidget* grid,
    const QList<QWidget*>& buttons, ui::StatusBar* statusBar,
    const QString& criteriaCaption = QStringLiteral("Search Options"));

/// A page of a page control: the grid or card taking the width, the buttons beside it top to bottom.
QWidget* page_with_buttons(QWidget* main, const QList<QWidget*>& side);

/// Adds a labelled input to a criteria layout at the row and column pair given.
void add_criterion(QGridLayout* criteria, int row, int pair, const QString& label, QWidget* input);

} // namespace zx::administration
