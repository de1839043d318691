#include "OwnerCalls.h"

#include "platform/db/Script.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "tests/support/RunCall.h"

namespace zx::test {

void OwnerCalls::SetUp()
{
    session = newSession(database.descriptor(), QStringLiteral("ZANTORIX"), QStringLiteral("zantorix"));
    session->logOn();
}

void OwnerCalls::TearDown()
{
    session->logOff();
}

QString OwnerCalls::call(const QString& line)
{
    const zx::db::ScriptCommand outcome = runCall(*session, line);
    session->commit();
    return outcome.errorCode == 0 ? QString() : outcome.errorMessage.section(QLatin1Char('\n'), 0, 0);
}

QVariant OwnerCalls::scalar(const QString& sql)
{
    zx::embedded::SqliteDatabase db(database.filePath());
    return db.scalar(sql);
}

std::vector<QVariantList> OwnerCalls::rows(const QString& sql)
{
    zx::embedded::SqliteDatabase db(database.filePath());
    return db.rows(sql);
}

} // namespace zx::test
