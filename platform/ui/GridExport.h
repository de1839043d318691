#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace zx::ui {

class GridModel;
class GridView;

/// Writes a grid's rows to a file: every row that passes the user's filters, in display order
/// (collapsed groups included), with the shown columns in their on-screen order and their captions.
/// Excel is a real .xlsx workbook; Text has ";" between fields (a value holding ";", a double quote or
/// a line break in double quotes, its quotes doubled); Html and Xml are well-formed tables.
class GridExport
{
public:
    enum class Kind { Excel, Text, Html, Xml };

    static QString defaultSuffix(Kind kind);
    /// The save dialog's filters: Excel, Text, Html and (withXml) Xml, in that order.
    static QStringList filters(bool withXml = true);
    static int filterIndex(Kind kind) { return int(kind); }

    /// Writes the file and returns what the format could not hold, one line each (Excel's limits on a
    /// cell's text, a sheet's rows and columns; characters Html and XML cannot carry): the file holds
    /// what fits and the rest is named here, never dropped unsaid. Empty when every value went in
    /// whole. Throws std::runtime_error when the file cannot be written (no such folder, a full
    /// disk); the file already there then stays as it was.
    [[nodiscard]] static QStringList write(
        const GridModel& model, const QList<int>& columns, Kind kind, const QString& path);
    [[nodiscard]] static QStringList write(const GridView& grid, Kind kind, const QString& path);
    /// Tells the user what a written file lacks (a "Warning" naming each loss); nothing when it lacks nothing.
    static void warnOfLosses(Kind kind, const QString& path, const QStringList& losses);
    /// Writes the file and warns of what it lacks; true when it holds every value whole.
    static bool save(const GridView& grid, Kind kind, const QString& path);

    /// Asks for the file through FileDialog (the kind's suffix and filter preselected), writes it and
    /// warns of what it lacks; false when the user cancels.
    static bool exportWithDialog(
        const GridView& grid, Kind kind, const QString& title, bool withXml = true, QWidget* parent = nullptr);
};

} // namespace zx::ui
