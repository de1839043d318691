#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

/// Exported files read back as a user's program reads them: a real XML parser for Html and XML, the
/// workbook's sheet XML for Excel, a ';'-separated reader that honours quotes for Text.
namespace zx::test {

/// One entry of a zip archive (an .xlsx workbook).
QByteArray unzipEntry(const QString& archive, const QString& entry);

/// The texts of each element named in `cells` inside each element named `row`, in order.
std::vector<QStringList> readTable(const QByteArray& xml, const QString& row, const QStringList& cells);

/// An xlsx sheet as a spreadsheet reads it: shared strings resolved with their "_xHHHH_" escapes
/// decoded (as Excel decodes them), numbers and dates (serial numbers) as written, each number cell
/// passed through `number` when given.
std::vector<QStringList> readSheet(const QString& path, const std::function<QString(const QString&)>& number = nullptr);

/// A number cell as Excel shows it, then read as the console reads a number: the value rounded to
/// the 15 digits Excel keeps, in the console's text of a number.
QString excelShown(const QString& written);

/// A ';'-separated text: a field in double quotes may hold ";", line breaks and doubled quotes.
std::vector<QStringList> readSeparated(const QByteArray& bytes);

} // namespace zx::test
