#pragma once

// Sessions of the demo accounts on a private embedded database, each logged on at first use.
#include "platform/db/RowStore.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/RunCall.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

/// One step of a table of cases: the account that runs it and what it runs.
struct SessionStep
{
    const char* user;
    /// A procedure call "P_...;", a query (select/with: its rows) or a statement.
    const char* text;
};

class UserSessions : public ::testing::Test
{
protected:
    /// The demo password of an account (server/DEMO_ACCOUNTS.md).
    static QString passwordOf(const QString& user)
    {
        if (user == QLatin1String("SCOTT"))
            return QStringLiteral("tiger");
        if (user == QLatin1String("SYSTEM"))
            return QStringLiteral("manager");
        if (user.startsWith(QLatin1String("ZANTORIXTEST")))
            return QStringLiteral("Pelvida586");
        return user.toLower();
    }

    zx::db::Session& as(const QString& user)
    {
        auto& slot = m_sessions[user];
        if (!slot) {
            slot = zx::test::newSession(m_database.descriptor(), user, passwordOf(user));
            slot->logOn();
        }
        return *slot;
    }

    /// The rows of a query joined by "; " (cells by ","), or "ORA-nnnnn" when it fails.
    QString rows(const QString& user, const QString& sql)
    {
        try {
            auto cursor = as(user).connection().query(sql, {});
            zx::db::RowStore store(int(cursor->columnNames().size()));
            cursor->fetch(store, 1000);
            QStringList lines;
            for (int row = 0; row < store.rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < store.columnCount(); ++column)
                    cells.append(
                        store.isNull(row, column) ? QStringLiteral("null") : store.value(row, column).toString());
                lines.append(cells.join(QLatin1Char(',')));
            }
            return lines.join(QStringLiteral("; "));
        } catch (const zx::db::ServerError& error) {
            return error.message().left(9);
        }
    }

    /// 0 or the code of the error a statement ends with.
    int execute(const QString& user, const QString& sql)
    {
        try {
            as(user).connection().execute(sql, {});
        } catch (const zx::db::ServerError& error) {
            return error.code();
        }
        return 0;
    }

    zx::db::ScriptCommand call(const QString& user, const QString& line) { return zx::test::runCall(as(user), line); }

    static QString codeOf(int code)
    {
        return code == 0 ? QStringLiteral("0") : QStringLiteral("ORA-%1").arg(code, 5, 10, QLatin1Char('0'));
    }

    /// A step's answer: a call or a statement as "0" or "ORA-nnnnn", a query as its rows.
    QString answerOf(const QString& user, const QString& text)
    {
        if (text.startsWith(QLatin1String("P_")))
            return codeOf(call(user, text).errorCode);
        if (text.startsWith(QLatin1String("select")) || text.startsWith(QLatin1String("with")))
            return rows(user, text);
        return codeOf(execute(user, text));
    }

    /// Runs statements as the schema owner, committed.
    void asOwner(const QString& sql)
    {
        zx::embedded::SqliteDatabase db(m_database.filePath());
        db.exec(sql);
    }

    zx::test::EmbeddedDatabase m_database;
    std::map<QString, std::unique_ptr<zx::db::Session>> m_sessions;
};
