#pragma once

#include "platform/db/Field.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zx::reporting {

/// The five data type names a report column is stored with (the binding's field type names).
enum class ReportType { String, Float, Integer, DateTime, OraClob };

/// "ftString", "ftFloat", "ftInteger", "ftDateTime", "ftOraClob"; nothing for any other text.
std::optional<ReportType> report_type(const QString& name);
QString report_type_name(ReportType type);
/// The five names in their usual order (the column dialogs' fixed list).
QStringList report_type_names();
/// The data set field a column of the type is read into (a CLOB reads as text).
zx::db::FieldType field_type(ReportType type);

/// Parameter types: data ("ftString", "ftFloat", "ftInteger") and display (those and "ftDateTime").
QStringList param_data_type_names();
QStringList param_display_type_names();
bool is_param_data_type(const QString& name);
bool is_param_display_type(const QString& name);

/// A column's component name: its name with every "$" and "#" replaced by "_" (AMOUNT$EUR#1 gives
/// AMOUNT_EUR_1); the field stays bound to the original name.
QString component_name(const QString& columnName);

} // namespace zx::reporting
