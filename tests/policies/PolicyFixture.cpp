#include "PolicyFixture.h"

#include "platform/db/DataSet.h"
#include "platform/db/Script.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "policies/PolicyListWindow.h"
#include "shell/UnitDM.h"

#include <QLineEdit>

namespace zx::test {

using zx::shell::DM;

namespace {
QStringList recordedCalls;
} // namespace

PolicyFixture::PolicyFixture()
    : ConsoleWindowsFixture(&zx::policies::createWindows)
{ }

void PolicyFixture::SetUp()
{
    recordedCalls.clear();
    ConsoleWindowsFixture::SetUp();
}

void PolicyFixture::execOnFile(const QString& sql) const
{
    zx::embedded::SqliteDatabase file(m_db->filePath());
    file.exec(sql);
}

void PolicyFixture::recordCalls()
{
    // The script shows each block before it runs while its debug property is set; the fixture's
    // tear-down gives the console its own display back.
    DM->p_exec->setDebug(true);
    zx::db::Script::setDebugDisplay([](const QString& text) {
        // The block's lines between "-- Name = RUN1" and "END;" hold the call, which may span lines.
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

QStringList PolicyFixture::takeCalls()
{
    const QStringList calls = recordedCalls;
    recordedCalls.clear();
    return calls;
}

void PolicyFixture::searchAndLocate(const policies::PolicyFamily& family, const QString& policyName)
{
    policies::PolicyListWindow* list = policies::windowsOf(family).list;
    list->Edit1->clear();
    list->Edit2->clear();
    list->Button_SearchClick();
    ASSERT_TRUE(list->dataSet()->locate(QStringLiteral("POLICY_NAME"), policyName)) << policyName.toStdString();
}

} // namespace zx::test
