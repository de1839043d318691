#pragma once

#include "shell/ServerCall.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QStatusBar;

namespace zx::db {
class DataSet;
}
namespace zx::ui {
class GridView;
struct GridPrintSetup;
} // namespace zx::ui

namespace zx::reporting {

/// Inputs locked for a built-in report are pale pink.
inline const QColor nativeLockColour {0xFF, 0xEA, 0xEA};

/// An optional text argument: quoted, or NULL when empty.
zx::shell::ServerArg text_or_null(const QString& text);

/// Where the reporting center's temporary files go: beside the console's INI file.
QString report_temp_path(const QString& fileName);
/// Re-creates the file with the text; throws std::runtime_error when it cannot be written.
void write_temp_file(const QString& fileName, const QString& text);
/// Throws std::runtime_error when the file cannot be read.
QString read_temp_file(const QString& fileName);

/// The two texts that make a report's look, as the server keeps them.
struct ReportTexts
{
    QString layout; ///< through "Memo_Cfg_Comp.tmp"
    QString printSetup; ///< through "Memo_Cfg_Rep.tmp"
};

/// Captures the grid's layout (under the window's name) and the print setup through the two
/// temporary files; an "Error" and nothing when a file cannot be written or read.
std::optional<ReportTexts> capture_report_texts(
    const zx::ui::GridView& grid, const zx::ui::GridPrintSetup& setup, const QString& windowName);

/// The profile list the report name's profile is picked from (1 "Access Control" ... 5 "Others").
QStringList report_profile_sql();

/// Gives a data set the P_RPT_REP_CURRVAL block: opening it runs the call, and its integer
/// variable P_REPORT_ID then holds the id of the report the session inserted last.
void make_currval_call(zx::db::DataSet& currval);

/// What insert_report shows in debug once the new id is read: the CURRVAL data set's SQL text
/// first or not, then idTrace + id.
enum class CurrvalTrace { IdOnly, SqlThenId };

/// Inserts a report and its parts in one transaction: the insert call, the new id read through the
/// CURRVAL data set, then the calls made for that id; the first failure rolls everything back with
/// its "Error", success commits and shows the success text.
bool insert_report(const zx::shell::ServerCall& insert, zx::db::DataSet& currval,
    const std::function<QList<zx::shell::ServerCall>(const QVariant& newId)>& parts, QStatusBar* statusBar,
    const QString& idTrace, const QString& successText, CurrvalTrace trace = CurrvalTrace::IdOnly);

} // namespace zx::reporting
