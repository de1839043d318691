#include "ParamValueCheck.h"

#include "SearchCondition.h"
#include "shell/TextRoutines.h"

#include <QRegularExpression>
#include <QTime>

namespace zx::reporting {

bool is_report_date(const QString& value)
{
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{2})-([0-9]{2})-([0-9]{4})(?: ([0-9]{2}):([0-9]{2}):([0-9]{2}))?$"));
    const QRegularExpressionMatch parts = form.match(value);
    if (!parts.hasMatch() || !zx::shell::is_valid_date(parts.captured(1), parts.captured(2), parts.captured(3)))
        return false;
    return !parts.hasCaptured(4)
        || QTime::isValid(parts.captured(4).toInt(), parts.captured(5).toInt(), parts.captured(6).toInt());
}

QString param_value_error(
    const QString& name, const QString& dataType, const QString& displayType, const QString& value)
{
    const QString head = QStringLiteral("Base SQL parameter ") + name + QStringLiteral(" value ") + value;
    const QString text = value.trimmed();
    if (displayType == QLatin1String("ftDateTime") && !is_report_date(text))
        return head + QStringLiteral(" is not a valid date !");
    // A number parameter never takes a text the binding would turn into nothing or 0.
    const bool integer = dataType == QLatin1String("ftInteger");
    if ((integer || dataType == QLatin1String("ftFloat"))
        && (!is_numeric_literal(text) || (integer && text.contains(QLatin1Char('.')))))
        return head + QStringLiteral(" is not a number !");
    return {};
}

} // namespace zx::reporting
