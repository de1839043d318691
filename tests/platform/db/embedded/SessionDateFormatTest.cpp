// ALTER SESSION SET NLS_DATE_FORMAT on the embedded server: dates written as text without a format
// and texts read as dates follow the session's format from then on, as on Oracle; a bad format is
// refused and leaves the session's format as it was.
#include "platform/db/DataSet.h"
#include "platform/db/Driver.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "tests/support/EmbeddedDatabase.h"

#include <gtest/gtest.h>

namespace {

class SessionDateFormat : public ::testing::Test
{
protected:
    SessionDateFormat()
    {
        m_session.setLogonUsername(QStringLiteral("ZANTORIX"));
        m_session.setLogonPassword(QStringLiteral("zantorix"));
        m_session.setLogonDatabase(m_database.descriptor());
        m_session.logOn();
    }

    void execute(const QString& statement) { m_session.connection().execute(statement, {}); }

    QString value(const QString& select)
    {
        zx::db::DataSet rows(&m_session);
        rows.setSql({select});
        rows.open();
        return rows.value(0, 0).toString();
    }

    zx::test::EmbeddedDatabase m_database;
    zx::db::Session m_session;
};

const QString dateText = QStringLiteral("select to_char(date '2024-02-01') from dual");
const QString concatenated = QStringLiteral("select 'Hired ' || date '2024-02-01' from dual");
const QString literalAsDate = QStringLiteral("select count(*) from dual where date '2024-02-01' = '%1'");

TEST_F(SessionDateFormat, DatesAsTextFollowTheSessionsFormat)
{
    EXPECT_EQ(value(dateText), QStringLiteral("01-FEB-24"));
    const struct
    {
        const char* statement;
        const char* text;
        const char* literal;
    } cases[] = {
        {"ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY-MM-DD'", "2024-02-01", "2024-02-01"},
        {"alter session set nls_date_format='DD.MM.YYYY HH24:MI'", "01.02.2024 00:00", "01.02.2024 00:00"},
        {"Alter Session Set NLS_DATE_FORMAT = 'fmDay, DD Month YYYY';", "Thursday, 1 February 2024",
            "Thursday, 1 February 2024"},
    };
    for (const auto& c : cases) {
        execute(QString::fromLatin1(c.statement));
        EXPECT_EQ(value(dateText), QString::fromLatin1(c.text)) << c.statement;
        EXPECT_EQ(value(concatenated), QStringLiteral("Hired ") + QString::fromLatin1(c.text)) << c.statement;
        EXPECT_EQ(value(literalAsDate.arg(QString::fromLatin1(c.literal))), QStringLiteral("1")) << c.statement;
    }
}

TEST_F(SessionDateFormat, AFormatOracleRefusesLeavesTheSessionsFormat)
{
    execute(QStringLiteral("ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY-MM-DD'"));
    try {
        execute(QStringLiteral("ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY-TZH'"));
        ADD_FAILURE() << "a format with TZH was taken";
    } catch (const zx::db::ServerError& error) {
        EXPECT_EQ(error.code(), 1821) << error.message().toStdString();
    }
    EXPECT_EQ(value(dateText), QStringLiteral("2024-02-01"));
}

TEST_F(SessionDateFormat, EachSessionHasItsOwnFormat)
{
    execute(QStringLiteral("ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY-MM-DD'"));
    zx::db::Session other;
    other.setLogonUsername(QStringLiteral("ZANTORIX"));
    other.setLogonPassword(QStringLiteral("zantorix"));
    other.setLogonDatabase(m_database.descriptor());
    other.logOn();
    zx::db::DataSet rows(&other);
    rows.setSql({dateText});
    rows.open();
    EXPECT_EQ(rows.value(0, 0).toString(), QStringLiteral("01-FEB-24"));
    EXPECT_EQ(value(dateText), QStringLiteral("2024-02-01"));
}

} // namespace
