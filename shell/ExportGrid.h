#pragma once

#include "ServerCallOptions.h"
#include "platform/ui/GridExport.h"

#include <QString>

class QMenu;
class QPushButton;

namespace zx::ui {
class GridView;
}

namespace zx::shell {

/// Which words the export dialogs and status texts use: most windows the English set, a few the
/// second set.
enum class ExportWording { English, Second };

/// How a window's Export... button behaves.
struct ExportGridOptions
{
    ExportWording wording = ExportWording::English;
    /// The windows without an XML export also caption their items "Save as Excel" and so on.
    bool withXml = true;
    /// The guard before exporting (a few windows export without it).
    bool checkSelection = true;
    /// The hidden "CFG" item with Save and Load of the grid configuration (*.tab).
    bool configurationItem = false;
    QString configurationCaption = QStringLiteral("CFG");
    /// Whether "CFG"'s Save and Load store and restore the layout, or only stand there.
    bool configurationActions = true;
    /// A hidden item "Export" that does nothing, before "CFG".
    bool hiddenExportItem = false;
    StatusText status;
};

/// Gives the button its popup menu ("Excel", "Text", "Html", "XML") dropped under it, each item
/// exporting the grid; returns the menu (named "PopupMenu_Export").
QMenu* install_export_grid(QPushButton* button, ui::GridView* grid, const ExportGridOptions& options);

/// The same menu without a button to drop it from (a grid's right-click menu holds it).
QMenu* export_grid_menu(QWidget* parent, ui::GridView* grid, const ExportGridOptions& options);

/// One export: the guard, the save dialog (title, filter and suffix of the kind), the status text
/// while writing, then a "Warning" naming what the file could not hold (a cut text, rows past a
/// sheet's end). False when refused or cancelled. A file that cannot be written throws.
bool export_grid(ui::GridView* grid, ui::GridExport::Kind kind, const ExportGridOptions& options);

/// Stores the grid's layout in a *.tab file chosen in a save dialog; false on cancel.
bool grid_configuration_save(ui::GridView* grid, const StatusText& status = {});
/// Restores a grid's layout from a *.tab file chosen in an open dialog; false on cancel.
bool grid_configuration_load(ui::GridView* grid, const StatusText& status = {});

} // namespace zx::shell
