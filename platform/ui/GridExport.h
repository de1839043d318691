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

    /// Throws std::runtime_error when the file cannot be written.
    static void write(const GridModel& model, const QList<int>& columns, Kind kind, const QString& path);
    static void write(const GridView& grid, Kind kind, const QString& path);

    /// Asks for the file through FileDialog (the kind's suffix and filter preselected) and writes
    /// it; false when the user cancels.
    static bool exportWithDialog(
        const GridView& grid, Kind kind, const QString& title, bool withXml = true, QWidget* parent = nullptr);
};

} // namespace zx::ui
