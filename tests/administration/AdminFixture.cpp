#include "AdminFixture.h"

#include "platform/db/Script.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "shell/UnitDM.h"
#include "tests/support/RunCall.h"

#include <gtest/gtest.h>

namespace zx::test {

namespace {
QStringList recordedCalls;
} // namespace

void AdminFixture::SetUp()
{
    recordedCalls.clear();
    UsersFixture::SetUp();
}

void AdminFixture::recordCalls()
{
    shell::DM->p_exec->setDebug(true);
    zx::db::Script::setDebugDisplay([](const QString& text) {
        QStringList lines = text.split(QLatin1Char('\n'));
        while (!lines.isEmpty() && !lines.first().startsWith(QLatin1String("-- Name")))
            lines.removeFirst();
        if (!lines.isEmpty())
            lines.removeFirst();
        while (!lines.isEmpty() && lines.last().trimmed() != QLatin1String("END;"))
            lines.removeLast();
        if (!lines.isEmpty())
            lines.removeLast();
        recordedCalls.append(lines.join(QLatin1Char('\n')).trimmed());
    });
}

QStringList AdminFixture::takeCalls()
{
    const QStringList calls = recordedCalls;
    recordedCalls.clear();
    return calls;
}

void AdminFixture::runCall(const QString& callLine)
{
    const zx::db::ScriptCommand outcome = zx::test::runCall(*shell::DM->Zantorix, callLine);
    ASSERT_EQ(outcome.errorCode, 0) << outcome.errorMessage.toStdString();
    shell::DM->Zantorix->commit();
}

void AdminFixture::execOnFile(const QString& sql) const
{
    zx::embedded::SqliteDatabase file(m_db->filePath());
    file.exec(sql);
}

} // namespace zx::test
