#include "ConsoleWindowsFixture.h"

#include "platform/db/DataSet.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/DateText.h"
#include "platform/ui/DebugTextDisplay.h"
#include "shell/UnitDM.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace zx::test {

using zx::shell::DM;

ConsoleWindowsFixture::ConsoleWindowsFixture(zx::shell::WindowRegistry::WindowMaker windowMaker)
    : m_windowMaker(windowMaker)
{ }

void ConsoleWindowsFixture::SetUp()
{
    BoxFixture::SetUp();
    m_db = std::make_unique<EmbeddedDatabase>();
    zx::shell::WindowRegistry::addWindowMaker(m_windowMaker);
    zx::shell::WindowRegistry::createAll();
    DM->Zantorix->setLogonUsername(QStringLiteral("ZANTORIX"));
    DM->Zantorix->setLogonPassword(QStringLiteral("zantorix"));
    DM->Zantorix->setLogonDatabase(m_db->descriptor());
    DM->Zantorix->logOn();
}

void ConsoleWindowsFixture::TearDown()
{
    BoxFixture::TearDown();
    // What a test may have changed for the whole program goes back to the console's own.
    zx::embedded::Clock::setFixed({});
    zx::ui::DebugTextDisplay::install();
    zx::shell::set_debug_mode(false);
    if (DM)
        DM->Zantorix->logOff();
    zx::shell::WindowRegistry::destroyAll();
    m_db.reset();
}

QStringList ConsoleWindowsFixture::column(const QString& sql)
{
    zx::db::DataSet rows(DM->Zantorix);
    rows.setSqlText(sql);
    rows.open();
    QStringList values;
    for (int row = 0; row < rows.recordCount(); ++row)
        values.append(rows.value(row, 0).toString());
    return values;
}

QVariant ConsoleWindowsFixture::scalar(const QString& sql)
{
    zx::db::DataSet rows(DM->Zantorix);
    rows.setSqlText(sql);
    rows.open();
    return rows.recordCount() ? rows.value(0, 0) : QVariant();
}

QDialog* ConsoleWindowsFixture::whileModal(const std::function<void()>& open, const std::function<void(QDialog*)>& act)
{
    QDialog* seen = nullptr;
    // The timer fires inside the dialog's own loop; it is stopped when no dialog came up, so it
    // never fires later in another test.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        seen = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!seen)
            return;
        act(seen);
        // A dialog that closed itself keeps its own result.
        if (seen->isVisible())
            seen->reject();
    });
    timer.start(0);
    open();
    timer.stop();
    return seen;
}

bool ConsoleWindowsFixture::inModal(
    QDialog* dialog, const std::function<void()>& start, const std::function<void()>& work)
{
    bool stayedOpen = false;
    QDialog* shown = whileModal(start, [&](QDialog* open) {
        if (open != dialog)
            return;
        work();
        stayedOpen = dialog->isVisible();
    });
    EXPECT_EQ(shown, dialog) << "the dialog was not shown";
    return stayedOpen;
}

} // namespace zx::test
