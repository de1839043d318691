#pragma once

#include "UserField.h"
#include "administration/AdministrationWindows.h"
#include "administration/Tfr_acm_user.h"
#include "platform/db/Session.h"
#include "platform/ui/MessageBox.h"
#include "shell/UnitDM.h"
#include "tests/support/ConsoleWindowsFixture.h"
#include "tests/support/LogOnCode.h"

#include <QLineEdit>
#include <QPushButton>

namespace zx::test {

/// The console started as at start-up with the Users windows, DM logged on as ZANTORIX to a private
/// copy of the demo database, and the Users list shown.
class UsersFixture : public ConsoleWindowsFixture
{
protected:
    UsersFixture()
        : ConsoleWindowsFixture(&zx::administration::create_administration_windows)
    { }

    void SetUp() override
    {
        ConsoleWindowsFixture::SetUp();
        users = zx::administration::fr_acm_user;
        users->show();
    }

    /// The boxes since the last call with their texts as shown: server errors end in a line break.
    static QStringList takeBoxes() { return ConsoleWindowsFixture::takeBoxes(BoxText::AsShown); }

    /// Types the text into the Username field and searches.
    void search(const QString& text)
    {
        users->Edit1->setText(text);
        users->Button_Search->click();
    }

    /// Makes the user's row current in the list; false when the list does not hold it.
    bool select(const QString& user) { return users->v_acm_user->locate(QStringLiteral("USERNAME"), user); }

    using ConsoleWindowsFixture::column;
    /// A field of the user's row read afresh on DM's session: "" when there is none.
    static QString column(const QString& user, const QString& field)
    {
        return userField(zx::shell::DM->Zantorix, user, field);
    }

    /// The Oracle error code of a logon by a new session, 0 when it is accepted.
    int logOnCode(const QString& user, const QString& password) const
    {
        return zx::test::logOnCode(m_db->descriptor(), user, password);
    }

    zx::administration::Tfr_acm_user* users = nullptr;
};

} // namespace zx::test
