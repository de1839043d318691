#include "ReportTypes.h"

namespace zx::reporting {

namespace {
const QStringList typeNames {QStringLiteral("ftString"), QStringLiteral("ftFloat"), QStringLiteral("ftInteger"),
    QStringLiteral("ftDateTime"), QStringLiteral("ftOraClob")};
} // namespace

std::optional<ReportType> report_type(const QString& name)
{
    const qsizetype index = typeNames.indexOf(name);
    if (index < 0)
        return std::nullopt;
    return ReportType(index);
}

QString report_type_name(ReportType type)
{
    return typeNames.at(int(type));
}

QStringList report_type_names()
{
    return typeNames;
}

zx::db::FieldType field_type(ReportType type)
{
    switch (type) {
    case ReportType::Float:
        return zx::db::FieldType::Float;
    case ReportType::Integer:
        return zx::db::FieldType::Integer;
    case ReportType::DateTime:
        return zx::db::FieldType::DateTime;
    case ReportType::String:
    case ReportType::OraClob:
        break;
    }
    return zx::db::FieldType::Text;
}

QStringList param_data_type_names()
{
    return typeNames.mid(0, 3);
}

QStringList param_display_type_names()
{
    return typeNames.mid(0, 4);
}

bool is_param_data_type(const QString& name)
{
    return param_data_type_names().contains(name);
}

bool is_param_display_type(const QString& name)
{
    return param_display_type_names().contains(name);
}

QString component_name(const QString& columnName)
{
    QString name = columnName;
    name.replace(QLatin1Char('$'), QLatin1Char('_'));
    name.replace(QLatin1Char('#'), QLatin1Char('_'));
    return name;
}

} // namespace zx::reporting
