#include "ItsFixture.h"

#include "alerts/AlertsWindows.h"
#include "platform/db/DataSet.h"

namespace zx::test {

QStringList shown(zx::db::DataSet* data, const QString& field)
{
    QStringList values;
    for (int row = 0; row < data->recordCount(); ++row)
        values << data->value(row, field).toString();
    return values;
}

QString callLine(const QList<zx::shell::ServerCall>& calls)
{
    return calls.size() == 1 ? calls.first().callLine() : QString();
}

ItsFixture::ItsFixture()
    : ConsoleWindowsFixture(&zx::alerts::create_alerts_windows)
{ }

} // namespace zx::test
