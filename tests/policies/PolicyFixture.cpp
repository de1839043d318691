#include "PolicyFixture.h"

#include "platform/db/DataSet.h"
#include "platform/db/Script.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "platform/ui/MessageBox.h"
#include "policies/PolicyListWindow.h"
#include "shell/UnitDM.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

namespace zx::test {

using zx::shell::DM;

namespace {
qsizetype seenBoxes = 0;
QStringList recordedCalls;
} // namespace

void PolicyFixture::SetUp()
{
    zx::ui::MessageBox::reset();
    seenBoxes = 0;
    recordedCalls.clear();
    zx::ui::MessageBox::setUnansweredHandler([](const zx::ui::MessageRecord& record) {
        ADD_FAILURE() << "unexpected box " << record.caption.toStdString() << ": " << record.text.toStdString();
    });
    m_db = std::make_unique<EmbeddedDatabase>();
    zx::shell::WindowRegistry::addWindowMaker(&zx::policies::createWindows);
    zx::shell::WindowRegistry::createAll();
    DM->Zantorix->setLogonUsername(QStringLiteral("ZANTORIX"));
    DM->Zantorix->setLogonPassword(QStringLiteral("zantorix"));
    DM->Zantorix->setLogonDatabase(m_db->descriptor());
    DM->Zantorix->logOn();
}

void PolicyFixture::TearDown()
{
    EXPECT_EQ(zx::ui::MessageBox::pendingAnswers(), 0) << "answers left unused";
    zx::db::Script::setDebugDisplay({});
    zx::shell::set_debug_mode(false);
    if (DM)
        DM->Zantorix->logOff();
    zx::shell::WindowRegistry::destroyAll();
    zx::ui::MessageBox::setUnansweredHandler({});
    zx::ui::MessageBox::reset();
    m_db.reset();
}

QStringList PolicyFixture::takeBoxes()
{
    const QList<zx::ui::MessageRecord> records = zx::ui::MessageBox::shown();
    QStringList shown;
    for (qsizetype i = seenBoxes; i < records.size(); ++i)
        shown.append(records.at(i).caption + QStringLiteral(": ") + records.at(i).text.trimmed());
    seenBoxes = records.size();
    return shown;
}

void PolicyFixture::answer(std::initializer_list<int> answers)
{
    for (int each : answers)
        zx::ui::MessageBox::enqueueAnswer(each);
}

QStringList PolicyFixture::column(const QString& sql)
{
    zx::db::DataSet rows(DM->Zantorix);
    rows.setSqlText(sql);
    rows.open();
    QStringList values;
    for (int row = 0; row < rows.recordCount(); ++row)
        values.append(rows.value(row, 0).toString());
    return values;
}

QVariant PolicyFixture::scalar(const QString& sql)
{
    const QStringList values = column(sql);
    return values.isEmpty() ? QVariant() : QVariant(values.first());
}

void PolicyFixture::execOnFile(const QString& sql) const
{
    zx::embedded::SqliteDatabase file(m_db->filePath());
    file.exec(sql);
}

void PolicyFixture::recordCalls()
{
    // The script shows each block before it runs while its debug property is set.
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

QDialog* PolicyFixture::whileModal(const std::function<void()>& open, const std::function<void(QDialog*)>& act)
{
    QDialog* seen = nullptr;
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!seen)
            return;
        act(seen);
        seen->reject();
    });
    open();
    return seen;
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
