#include "DmFixture.h"

#include "platform/db/DataSet.h"
#include "platform/db/Script.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/DateText.h"
#include "platform/ui/DebugTextDisplay.h"
#include "shell/UnitDM.h"
#include "tests/support/RunCall.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace zx::test {

using zx::shell::DM;

namespace {
QStringList recordedCalls;

/// The call of a block as the debug display shows it: the lines between "-- Name = ..." and "END;".
QString callOfBlock(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && !lines.first().startsWith(QLatin1String("-- Name")))
        lines.removeFirst();
    if (!lines.isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().trimmed() != QLatin1String("END;"))
        lines.removeLast();
    if (!lines.isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n')).trimmed();
}

/// The console's calls run on a worker as in the program; the test waits for each without an
/// event loop of its own (the long-call box has tests of its own).
void waitPlainly(const std::function<bool()>& ended, const std::function<void()>&)
{
    while (!ended())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
} // namespace

void DmFixture::SetUp()
{
    BoxFixture::SetUp();
    recordedCalls.clear();
    zx::db::Session::setLongCallWait(&waitPlainly, 0);
    createConsole();
}

void DmFixture::TearDown()
{
    BoxFixture::TearDown();
    zx::embedded::Clock::setFixed({});
    zx::ui::DebugTextDisplay::install();
    zx::shell::set_debug_mode(false);
    if (DM)
        DM->Zantorix->logOff();
    destroyConsole();
    recordedCalls.clear();
    zx::db::Session::setLongCallWait({});
}

void DmFixture::createConsole()
{
    zx::shell::TDM::create();
}

void DmFixture::destroyConsole()
{
    zx::shell::TDM::destroy();
}

void DmFixture::logOn(const QString& descriptor, const QString& user, const QString& password)
{
    DM->Zantorix->setLogonUsername(user);
    DM->Zantorix->setLogonPassword(password);
    DM->Zantorix->setLogonDatabase(descriptor);
    DM->Zantorix->logOn();
}

QStringList DmFixture::column(const QString& sql)
{
    zx::db::DataSet rows(DM->Zantorix);
    rows.setSqlText(sql);
    rows.open();
    QStringList values;
    for (int row = 0; row < rows.recordCount(); ++row)
        values.append(rows.value(row, 0).toString());
    return values;
}

QVariant DmFixture::scalar(const QString& sql)
{
    zx::db::DataSet rows(DM->Zantorix);
    rows.setSqlText(sql);
    rows.open();
    return rows.recordCount() ? rows.value(0, 0) : QVariant();
}

void DmFixture::recordCalls()
{
    // The script shows each block before it runs while its debug property is set; the tear-down
    // gives the console its own display back.
    recordedCalls.clear();
    DM->p_exec->setDebug(true);
    zx::db::Script::setDebugDisplay([](const QString& text) { recordedCalls.append(callOfBlock(text)); });
}

QStringList DmFixture::takeCalls()
{
    const QStringList calls = recordedCalls;
    recordedCalls.clear();
    return calls;
}

void DmFixture::runCall(const QString& callLine)
{
    const zx::db::ScriptCommand outcome = zx::test::runCall(*DM->Zantorix, callLine);
    ASSERT_EQ(outcome.errorCode, 0) << outcome.errorMessage.toStdString();
    DM->Zantorix->commit();
}

} // namespace zx::test
