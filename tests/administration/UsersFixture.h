#pragma once

#include "administration/AdministrationWindows.h"
#include "administration/Tfr_acm_user.h"
#include "platform/db/DataSet.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/ui/MessageBox.h"
#include "shell/UnitDM.h"
#include "shell/WindowRegistry.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace zx::test {

/// DM logged on as ZANTORIX to a private copy of the demo database, with the Users windows created
/// as at start-up. Message boxes are answered from the queue; a box nobody expected fails the test.
class UsersFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zx::ui::MessageBox::reset();
        zx::ui::MessageBox::setUnansweredHandler([](const zx::ui::MessageRecord& record) {
            ADD_FAILURE() << "unexpected box " << record.caption.toStdString() << ": " << record.text.toStdString();
        });
        zx::shell::TDM::create();
        auto* session = zx::shell::DM->Zantorix;
        session->setLogonUsername(QStringLiteral("ZANTORIX"));
        session->setLogonPassword(QStringLiteral("zantorix"));
        session->setLogonDatabase(m_db.descriptor());
        session->logOn();
        zx::administration::create_administration_windows();
        users = zx::administration::fr_acm_user;
        users->show();
    }

    void TearDown() override
    {
        EXPECT_EQ(zx::ui::MessageBox::pendingAnswers(), 0) << "answers left unused";
        zx::shell::set_debug_mode(false);
        // Frees the registered windows, then DM, and empties the registry for the next test.
        zx::shell::WindowRegistry::destroyAll();
        zx::ui::MessageBox::setUnansweredHandler({});
        zx::ui::MessageBox::reset();
    }

    /// "caption: text" of every box shown since the last call, oldest first.
    static QStringList takeBoxes()
    {
        QStringList shown;
        for (const zx::ui::MessageRecord& record : zx::ui::MessageBox::shown())
            shown.append(record.caption + QStringLiteral(": ") + record.text);
        zx::ui::MessageBox::reset();
        return shown;
    }

    static void answer(std::initializer_list<int> answers)
    {
        for (int result : answers)
            zx::ui::MessageBox::enqueueAnswer(result);
    }

    /// Types the text into the Username field and searches.
    void search(const QString& text)
    {
        users->Edit1->setText(text);
        users->Button_Search->click();
    }

    /// Makes the user's row current in the list; false when the list does not hold it.
    bool select(const QString& user) { return users->v_acm_user->locate(QStringLiteral("USERNAME"), user); }

    /// The user's row read afresh on a new query of DM's session: "" when there is none.
    QString column(const QString& user, const QString& field) const
    {
        zx::db::DataSet row(zx::shell::DM->Zantorix);
        row.setSql({QStringLiteral("select t.* from v_acm_user t where t.username = :u")});
        row.setVariable(QStringLiteral("u"), user);
        row.open();
        return row.isEmpty() ? QString() : row.fieldText(field);
    }

    /// The Oracle error code of a logon by a new session, 0 when it is accepted.
    int logOnCode(const QString& user, const QString& password) const
    {
        zx::db::Session session;
        session.setLogonUsername(user);
        session.setLogonPassword(password);
        session.setLogonDatabase(m_db.descriptor());
        try {
            session.logOn();
        } catch (const zx::db::ServerError& error) {
            return error.code();
        }
        return 0;
    }

    EmbeddedDatabase m_db;
    zx::administration::Tfr_acm_user* users = nullptr;
};

} // namespace zx::test
