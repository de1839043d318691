#include "ConsoleFixture.h"

#include "platform/db/Session.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Ribbon.h"
#include "shell/ConsoleIni.h"
#include "shell/Tfr_MAIN.h"
#include "shell/Tfr_sec_ON_LOGIN.h"
#include "shell/UnitDM.h"
#include "shell/WindowRegistry.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zx::test {

using namespace zx::shell;

void ConsoleFixture::createConsole()
{
    writeIni(standardIni());
    ConsoleIni::setPath(iniPath());
    ConsoleWindowsFixture::createConsole();
}

void ConsoleFixture::destroyConsole()
{
    ConsoleWindowsFixture::destroyConsole();
    ConsoleIni::setPath(QString());
}

QString ConsoleFixture::standardIni()
{
    return QStringLiteral("[Oracle_Client]\nOCIDLL_Path=\n\n[Last_Entry]\nLast_DB=DEMO\n\n"
                          "[DEMO]\nHOST=embedded\nPORT=0\nSID=%DB%\nSERVICE_NAME=\n");
}

QString ConsoleFixture::iniPath() const
{
    return m_dir.filePath(QStringLiteral("Zantorix.ini"));
}

void ConsoleFixture::writeIni(const QString& text)
{
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QString(text).replace(QLatin1String("%DB%"), m_db->filePath()).toUtf8());
}

QString ConsoleFixture::readIni() const
{
    QFile file(iniPath());
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll()).replace(m_db->filePath(), QLatin1String("%DB%"));
}

void ConsoleFixture::logOn(const QString& user, const QString& password, int boxes)
{
    for (int i = 0; i < boxes; ++i)
        zx::ui::MessageBox::enqueueAnswer(zx::ui::MessageBox::Yes);
    fr_sec_ON_LOGIN->show();
    fr_sec_ON_LOGIN->Edit_User->clear();
    QTest::keyClicks(fr_sec_ON_LOGIN->Edit_User, user);
    fr_sec_ON_LOGIN->Edit_Pass->setText(password);
    QTest::mouseClick(fr_sec_ON_LOGIN->Button_Logon, Qt::LeftButton);
}

QStringList ConsoleFixture::visibleTabs()
{
    return fr_MAIN->ribbon()->visibleTabCaptions();
}

} // namespace zx::test
