#pragma once

#include "GridPrintSetup.h"

class QPrinter;
class QWidget;

namespace zx::ui {

class GridView;

/// Prints a grid as it stands: the shown columns in their on-screen order and widths (scaled down
/// with the font towards the page width when the setup says so, never below a readable size; the
/// columns that still do not fit continue on further pages), long texts wrapped inside their cells
/// so that no column paints over another, a row taller than a page going on over the next pages,
/// its rows in display order with the group rows of its grouping (a collapsed group prints its group
/// row only), the title on the first page, the column captions on every page, and the page header
/// (title) and footer (page number) of the setup.
class GridPrint
{
public:
    /// Prints on the printer after applying the setup's page; returns the number of pages.
    static int print(const GridView& grid, const GridPrintSetup& setup, QPrinter& printer);
    /// Prints to a PDF file (the printer as a file); returns the number of pages.
    static int printToPdf(const GridView& grid, const GridPrintSetup& setup, const QString& path);
    /// The modal print preview of the grid, with its own print and page setup buttons; the paper,
    /// orientation and margins chosen there stay in the setup.
    static void preview(const GridView& grid, GridPrintSetup& setup, QWidget* parent);
};

} // namespace zx::ui
