#include "PolicyFixture.h"
#include "platform/ui/MessageBox.h"
#include "shell/RunServerProcedure.h"

using namespace zx::shell;
using zx::test::PolicyFixture;
using zx::ui::MessageBox;

namespace {

struct Refusal
{
    const char* title;
    QString procedure;
    QStringList args; ///< as they stand in the call line
    QString message; ///< the server's message, as the Error box shows it
};

class PolicyRefusals : public zx::test::PolicyFixture, public ::testing::WithParamInterface<Refusal>
{
};

ServerCall callOf(const QString& procedure, const QStringList& args)
{
    QList<ServerArg> list;
    for (const QString& arg : args)
        list.append(ServerArg::expression(arg));
    return {procedure, list};
}

} // namespace

TEST_P(PolicyRefusals, TheServerRefusesAndNothingChanges)
{
    const Refusal& c = GetParam();
    const QString before = scalar("select count(*) from v_rtp_ddl_pol_area").toString()
        + scalar("select count(*) from v_acc_pol").toString();
    answer({MessageBox::Yes});
    EXPECT_FALSE(run_server_procedure(callOf(c.procedure, c.args)));
    EXPECT_EQ(takeBoxes(), QStringList {"Error: " + c.message});
    EXPECT_EQ(scalar("select count(*) from v_rtp_ddl_pol_area").toString()
            + scalar("select count(*) from v_acc_pol").toString(),
        before);
}

INSTANTIATE_TEST_SUITE_P(Checks, PolicyRefusals,
    ::testing::Values(Refusal {"name taken", "P_ACC_POL_INS", {"'HR_OFFICE_HOURS'", "''", "0", "0", "1", "1", "0"},
                          "Access Control Policy HR_OFFICE_HOURS already exists !"},
        Refusal {"empty name", "P_RTP_DML_POL_INS", {"''", "''", "0", "1", "0"}, "Policy Name must be entered !"},
        Refusal {"audit option out of range", "P_ACC_POL_INS", {"'X'", "''", "3", "0", "1", "1", "0"},
            "Audit Option must be between 0 and 2 !"},
        Refusal {"rule evaluation out of range", "P_RTP_DDL_POL_INS",
            {"'X'", "''", "0", "0", "0", "1", "1", "0", "0", "1"}, "Rule Evaluation must be between 1 and 3 !"},
        Refusal {"name taken by another on update", "P_ACC_POL_UPD",
            {"3", "'HR_OFFICE_HOURS'", "''", "0", "0", "1", "''", "1", "0"},
            "Access Control Policy HR_OFFICE_HOURS already exists !"},
        Refusal {"copy under the source's own name", "P_RTP_DDL_POL_COPY", {"1", "'PROTECT_HR_OBJECTS'", "''"},
            "Real-Time Protection DDL Policy PROTECT_HR_OBJECTS already exists !"},
        Refusal {"unknown policy", "P_RTP_DML_POL_STAT", {"99"}, "Real-Time Protection DML Policy 99 not found !"},
        Refusal {"unknown user", "P_ACC_POL_USER_INS", {"2", "'NOBODY'", "1"}, "User NOBODY does not exist !"},
        Refusal {"user on the other list", "P_ACC_POL_USER_INS", {"2", "'HR'", "2"},
            "User HR is already in the Users Apply list of this policy !"},
        Refusal {"list out of range", "P_RTP_DDL_POL_USER_INS", {"1", "'PUBLIC'", "3"},
            "User List must be between 1 and 2 !"},
        Refusal {"user not on the list", "P_RTP_DML_POL_USER_DEL", {"2", "'SCOTT'", "1"},
            "User SCOTT is not in the Users Apply list of this policy !"},
        Refusal {"area factor twice", "P_RTP_DDL_POL_AREA_INS", {"2", "1", "'OBJ_OWNER'", "'='", "'SYS'"},
            "Area Factor OBJ_OWNER is already in the Secured Area of this policy !"},
        Refusal {"operand missing", "P_RTP_DDL_POL_AREA_INS", {"2", "1", "'OBJ_TYPE'", "'LIKE'", "''"},
            "Operand must be completed for LIKE !"},
        Refusal {"operand with IS NULL", "P_RTP_DDL_POL_AREA_UPD", {"1", "'OBJ_OWNER'", "'IS NULL'", "'HR'"},
            "Operand must be empty for IS NULL !"},
        Refusal {"unknown operator", "P_RTP_DDL_POL_AREA_UPD", {"1", "'OBJ_OWNER'", "'=='", "'HR'"},
            "Operation Code == is not one of =, <>, LIKE, NOT LIKE, IN, NOT IN, IS NULL, IS NOT NULL !"},
        Refusal {"unknown factor", "P_RTP_DDL_POL_AREA_INS", {"2", "1", "'OBJ_SIZE'", "'='", "'1'"},
            "Area Factor OBJ_SIZE is not one of OBJ_OWNER, OBJ_TYPE, OBJ_NAME, DDL_EVENT !"},
        Refusal {"mode 1 without an insert", "P_RTP_DDL_POL_AREA_INS", {"1", "NULL", "'OBJ_TYPE'", "'='", "'TABLE'"},
            "No Real-Time Protection DDL Policy inserted in this session !"},
        Refusal {"unknown rule", "P_ACC_POL_RULE_STAT", {"77"}, "Rule 77 not found !"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::to_string(info.index); });

TEST_F(PolicyFixture, AuditColumnsCarryTheSessionsUserAndStatusSwitchesBothWays)
{
    answer({MessageBox::Yes, MessageBox::Yes});
    ASSERT_TRUE(run_server_procedure({"P_RTP_DML_POL_STAT", {ServerArg::number(2)}}, {.successText = "ok"}));
    EXPECT_EQ(column("select status_id || ' ' || user_upd from v_rtp_dml_pol where policy_id = 2"),
        QStringList {"0 ZANTORIX"});
    ASSERT_TRUE(run_server_procedure({"P_RTP_DML_POL_STAT", {ServerArg::number(2)}}, {.successText = "ok"}));
    EXPECT_EQ(column("select status_id from v_rtp_dml_pol where policy_id = 2"), QStringList {"1"});
    EXPECT_EQ(takeBoxes(), QStringList({"Info: ok", "Info: ok"}));
}
