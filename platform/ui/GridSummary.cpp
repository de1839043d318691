#include "GridSummary.h"

#include <QDateTime>
#include <QRegularExpression>

namespace zx::ui {

namespace {
const char* const kindNames[] = {"None", "Count", "Sum", "Min", "Max", "Average"};
}

QString GridSummary::text(const QVariant& value) const
{
    static const QRegularExpression maskAtEnd(QStringLiteral("[0#][0#,]*(\\.[0#]+)?$"));
    const QRegularExpressionMatch match = maskAtEnd.match(format);
    const QString prefix = match.hasMatch() ? format.left(match.capturedStart()) : format;
    if (value.isNull())
        return prefix;
    if (value.metaType().id() == QMetaType::QDateTime)
        return prefix + value.toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
    if (value.metaType().id() == QMetaType::QString)
        return prefix + value.toString();
    const int decimals = match.hasMatch() && !match.captured(1).isEmpty() ? int(match.captured(1).size()) - 1 : 0;
    return prefix + QString::number(value.toDouble(), 'f', decimals);
}

QString GridSummary::kindName(Kind kind)
{
    return QString::fromLatin1(kindNames[int(kind)]);
}

GridSummary::Kind GridSummary::kindFromName(const QString& name)
{
    for (int i = 0; i < int(std::size(kindNames)); ++i) {
        if (name.compare(QLatin1String(kindNames[i]), Qt::CaseInsensitive) == 0)
            return Kind(i);
    }
    return Kind::None;
}

} // namespace zx::ui
