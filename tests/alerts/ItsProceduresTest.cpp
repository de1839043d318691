#include "ItsFixture.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"
#include "platform/db/embedded/DateText.h"
#include "platform/ui/MessageBox.h"
#include "shell/RunServerProcedure.h"
#include "shell/UnitDM.h"

using namespace zx::shell;
using zx::test::ItsFixture;
using zx::ui::MessageBox;

namespace {

ServerArg text(const QString& value)
{
    return ServerArg::text(value);
}

ServerArg id(qint64 value)
{
    return ServerArg::number(value);
}

/// A refused call: the message shown and a count that must not change.
struct Refusal
{
    const char* title;
    ServerCall call;
    QString message;
    QString countSql;
};

void PrintTo(const Refusal& c, std::ostream* os)
{
    *os << c.title;
}

class ItsRefusals : public ItsFixture, public ::testing::WithParamInterface<Refusal>
{
};

// Seeded: classes 1 Security Incident (groups 1, 2), 2 Compliance (3, 4), 3 Operations (5, 6); group 1
// Unauthorized Access holds issues 1 and 2; issue 7 is Planned Maintenance.
const QString classes = QStringLiteral("select count(*) from v_its_class");
const QString groups = QStringLiteral("select count(*) from v_its_group");
const QString issues = QStringLiteral("select count(*) from v_its_issue");
const QString tooLong = QString(101, QLatin1Char('n'));
const QString longDesc = QString(1001, QLatin1Char('d'));

} // namespace

TEST_P(ItsRefusals, TheServerRefusesWithAClearMessageAndChangesNothing)
{
    const Refusal& c = GetParam();
    const QVariant before = scalar(c.countSql);
    answer({MessageBox::Yes});
    EXPECT_FALSE(run_server_procedure(c.call));
    EXPECT_EQ(takeBoxes(), QStringList {"Error: " + c.message});
    EXPECT_EQ(scalar(c.countSql), before);
}

INSTANTIATE_TEST_SUITE_P(Its, ItsRefusals,
    ::testing::Values(
        Refusal {"class without name", {"P_ITS_CLASS_INS", {text(" "), text("d")}}, "Enter Class Name !", classes},
        Refusal {"class name too long", {"P_ITS_CLASS_INS", {text(tooLong), text("")}},
            "Class Name longer than 100 characters !", classes},
        Refusal {"description too long", {"P_ITS_CLASS_INS", {text("New"), text(longDesc)}},
            "Class Description longer than 1000 characters !", classes},
        Refusal {"second class of a name", {"P_ITS_CLASS_INS", {text("Compliance"), text("")}},
            "Class Name Compliance already exists !", classes},
        Refusal {"class renamed onto another", {"P_ITS_CLASS_UPD", {id(1), text("Compliance"), text("")}},
            "Class Name Compliance already exists !",
            "select count(*) from v_its_class where class_name = 'Security Incident'"},
        Refusal {"class still used", {"P_ITS_CLASS_DEL", {id(1)}},
            "Class still holds 2 Group(s) and cannot be deleted !", classes},
        Refusal {"group of no class", {"P_ITS_GROUP_INS", {text("G"), text(""), id(99)}}, "Class 99 does not exist !",
            groups},
        Refusal {"group without class", {"P_ITS_GROUP_INS", {text("G"), text(""), ServerArg::null()}},
            "No valid Class id given !", groups},
        Refusal {"second group of a name in a class", {"P_ITS_GROUP_INS", {text("Maintenance"), text(""), id(3)}},
            "Group Name Maintenance already exists in this Class !", groups},
        Refusal {"group still used", {"P_ITS_GROUP_DEL", {id(1)}},
            "Group still holds 2 Issue(s) and cannot be deleted !", groups},
        Refusal {"second issue of a name, in another group",
            {"P_ITS_ISSUE_INS", {text("Planned Maintenance"), text(""), id(1)}},
            "Issue Name Planned Maintenance already exists !", issues},
        Refusal {"issue of no group", {"P_ITS_ISSUE_INS", {text("I"), text(""), id(99)}}, "Group 99 does not exist !",
            issues},
        Refusal {"issue id 0", {"P_ITS_ISSUE_DEL", {id(0)}}, "No valid Issue id given !", issues},
        Refusal {"issue that is gone", {"P_ITS_ISSUE_UPD", {id(99), text("I"), text(""), id(1)}},
            "Issue 99 does not exist !", issues}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return zx::test::caseName(info.param.title); });

TEST_F(ItsFixture, AuditColumnsAreTheServersAndDescriptionsStayWhole)
{
    zx::embedded::Clock::setFixed(QDateTime(QDate(2030, 5, 1), QTime(10, 20, 30)));
    const QString desc = QString(999, QLatin1Char('x')) + QLatin1Char('!');
    ASSERT_TRUE(run_server_procedure({"P_ITS_ISSUE_INS", {text("Long One"), text(desc), id(2)}}));
    EXPECT_EQ(scalar("select issue_desc from v_its_issue where issue_name = 'Long One'").toString(), desc);
    EXPECT_EQ(column("select user_created || ' ' || to_char(date_created, 'dd-mm-yyyy hh24:mi:ss') || ' ' || "
                     "nvl(user_upd, '-') || ' ' || class_name from v_its_issue where issue_name = 'Long One'"),
        QStringList {"ZANTORIX 01-05-2030 10:20:30 - Security Incident"});

    zx::embedded::Clock::setFixed(QDateTime(QDate(2030, 5, 2), QTime(8, 0, 0)));
    const QString issueId = scalar("select issue_id from v_its_issue where issue_name = 'Long One'").toString();
    ASSERT_TRUE(
        run_server_procedure({"P_ITS_ISSUE_UPD", {id(issueId.toLongLong()), text("Long One"), text(""), id(5)}}));
    EXPECT_EQ(column("select user_upd || ' ' || to_char(date_upd, 'dd-mm-yyyy hh24:mi:ss') || ' ' || "
                     "nvl(issue_desc, '-') || ' ' || class_name from v_its_issue where issue_name = 'Long One'"),
        QStringList {"ZANTORIX 02-05-2030 08:00:00 - Operations"})
        << "the issue's class is that of its new group";
    EXPECT_TRUE(takeBoxes().isEmpty());
}

TEST_F(ItsFixture, IssueIdsAreNeverZeroNorReused)
{
    EXPECT_EQ(scalar("select min(issue_id) from v_its_issue").toLongLong(), 1);
    ASSERT_TRUE(run_server_procedure({"P_ITS_ISSUE_INS", {text("Fresh"), text(""), id(1)}}));
    const qint64 highest = scalar("select max(issue_id) from v_its_issue").toLongLong();
    ASSERT_TRUE(run_server_procedure({"P_ITS_ISSUE_DEL", {id(highest)}}));
    ASSERT_TRUE(run_server_procedure({"P_ITS_ISSUE_INS", {text("After"), text(""), id(1)}}));
    EXPECT_GT(scalar("select issue_id from v_its_issue where issue_name = 'After'").toLongLong(), highest)
        << "a deleted issue's id, which marked trail rows may still hold, is not given again";
    EXPECT_TRUE(takeBoxes().isEmpty());
}

TEST_F(ItsFixture, AnIssueThatMarksTrailRowsIsNotDeleted)
{
    try {
        scalar("select count(*) from v_sys_unf_trail");
    } catch (const zx::db::ServerError&) {
        GTEST_SKIP() << "no audit trail in this schema";
    }
    auto& connection = zx::shell::DM->Zantorix->connection();
    const QString someRow = column("select trail_id from sys_unf_trail where rownum <= 1").value(0);
    ASSERT_FALSE(someRow.isEmpty());
    connection.execute("update sys_unf_trail set issue_id = 3 where trail_id = " + someRow, {});
    const QString marked = scalar("select count(*) from sys_unf_trail where issue_id = 3").toString();
    answer({MessageBox::Yes});
    EXPECT_FALSE(run_server_procedure({"P_ITS_ISSUE_DEL", {id(3)}}));
    EXPECT_EQ(
        takeBoxes(), QStringList {"Error: Issue still marks " + marked + " trail row(s) and cannot be deleted !"});
    EXPECT_EQ(scalar("select count(*) from v_its_issue where issue_id = 3").toInt(), 1);
}
