#include "ServerArg.h"

#include "platform/ui/NumberText.h"

#include <QRegularExpression>

#include <stdexcept>

namespace zx::shell {

ServerArg::ServerArg(QString sql)
    : m_sql(std::move(sql))
{ }

ServerArg ServerArg::text(const QString& value)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return ServerArg(QLatin1Char('\'') + quoted + QLatin1Char('\''));
}

ServerArg ServerArg::number(const QVariant& value)
{
    if (value.isNull())
        return null();
    static const QRegularExpression numeric(QStringLiteral(R"(^[+-]?\d+(\.\d+)?([eE][+-]?\d+)?$)"));
    // A double goes as the shortest text that reads back as the same value, as the grids show it.
    const QString digits
        = value.typeId() == QMetaType::Double ? zx::ui::numberText(value.toDouble()) : value.toString().trimmed();
    if (!numeric.match(digits).hasMatch())
        throw std::invalid_argument("not a number: " + digits.toStdString());
    return ServerArg(digits);
}

ServerArg ServerArg::flag(bool value)
{
    return ServerArg(value ? QStringLiteral("1") : QStringLiteral("0"));
}

ServerArg ServerArg::quotedFlag(bool value)
{
    return ServerArg(value ? QStringLiteral("'1'") : QStringLiteral("'0'"));
}

ServerArg ServerArg::null()
{
    return ServerArg(QStringLiteral("NULL"));
}

ServerArg ServerArg::expression(const QString& sql)
{
    return ServerArg(sql);
}

} // namespace zx::shell
