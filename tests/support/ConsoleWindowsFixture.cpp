#include "ConsoleWindowsFixture.h"

#include "platform/db/embedded/SqliteDatabase.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace zx::test {

ConsoleWindowsFixture::ConsoleWindowsFixture(zx::shell::WindowRegistry::WindowMaker windowMaker, Start start)
    : m_windowMaker(windowMaker)
    , m_start(start)
{ }

void ConsoleWindowsFixture::SetUp()
{
    m_db = std::make_unique<EmbeddedDatabase>();
    DmFixture::SetUp();
    if (m_start == Start::LoggedOn)
        logOn(m_db->descriptor());
}

void ConsoleWindowsFixture::TearDown()
{
    DmFixture::TearDown();
    m_db.reset();
}

void ConsoleWindowsFixture::createConsole()
{
    if (m_windowMaker)
        zx::shell::WindowRegistry::addWindowMaker(m_windowMaker);
    zx::shell::WindowRegistry::createAll();
}

void ConsoleWindowsFixture::destroyConsole()
{
    zx::shell::WindowRegistry::destroyAll();
}

void ConsoleWindowsFixture::execOnFile(const QString& sql) const
{
    zx::embedded::SqliteDatabase file(m_db->filePath());
    file.exec(sql);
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
