#include "ConnectDescriptor.h"

#include <QRegularExpression>

namespace zx::db {

ConnectDescriptor ConnectDescriptor::parse(const QString& text)
{
    static const QRegularExpression pair(QStringLiteral(R"(\(\s*([A-Za-z_]+)\s*=\s*([^()]*?)\s*\))"));
    ConnectDescriptor descriptor;
    for (auto it = pair.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        const QString key = match.captured(1).toUpper();
        const QString value = match.captured(2);
        if (key == QLatin1String("HOST"))
            descriptor.host = value;
        else if (key == QLatin1String("PORT"))
            descriptor.port = value;
        else if (key == QLatin1String("SID"))
            descriptor.sid = value;
        else if (key == QLatin1String("SERVICE_NAME"))
            descriptor.serviceName = value;
    }
    return descriptor;
}

} // namespace zx::db
