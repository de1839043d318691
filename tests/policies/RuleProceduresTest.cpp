#include "PolicyFixture.h"
#include "platform/ui/MessageBox.h"
#include "server/procedures/FormulaCheck.h"
#include "shell/RunServerProcedure.h"
#include "tests/support/CaseName.h"

using namespace zx::shell;
using zx::test::PolicyFixture;
using zx::ui::MessageBox;

namespace {

ServerCall callOf(const QString& procedure, const QStringList& args)
{
    QList<ServerArg> list;
    for (const QString& arg : args)
        list.append(ServerArg::expression(arg));
    return {procedure, list};
}

struct Refusal
{
    const char* title;
    QString procedure;
    QStringList args; ///< as they stand in the call line
    QString message; ///< the server's message, as the Error box shows it
};

class RuleRefusals : public PolicyFixture, public ::testing::WithParamInterface<Refusal>
{
protected:
    static QString counts()
    {
        QStringList parts;
        for (const char* table : {"acc_pol_rule", "acc_pol_cond", "acc_pol_cond_list", "rtp_ddl_pol_cond",
                 "rtp_dml_pol_cond", "sys_factor_identity"})
            parts << scalar(QStringLiteral("select count(*) || ':' || coalesce(max(date_upd), '-') from %1")
                                .arg(QLatin1String(table)))
                         .toString();
        return parts.join(QLatin1Char('/'));
    }
};

} // namespace

TEST_P(RuleRefusals, TheServerRefusesAndNothingChanges)
{
    const Refusal& c = GetParam();
    const QString before = counts();
    answer({MessageBox::Yes});
    EXPECT_FALSE(run_server_procedure(callOf(c.procedure, c.args)));
    EXPECT_EQ(takeBoxes(), QStringList {"Error: " + c.message});
    EXPECT_EQ(counts(), before);
}

INSTANTIATE_TEST_SUITE_P(Checks, RuleRefusals,
    ::testing::Values(
        Refusal {"rule name taken in the policy", "P_ACC_POL_RULE_INS", {"2", "'Office network'", "''", "1", "0"},
            "Rule Office network already exists in this policy !"},
        Refusal {"evaluation out of range", "P_RTP_DDL_POL_RULE_INS", {"1", "'X'", "''", "4", "0"},
            "Condition Evaluation must be between 1 and 3 !"},
        Refusal {"unknown policy", "P_ACC_POL_RULE_INS", {"99", "'X'", "''", "1", "0"},
            "Access Control Policy 99 not found !"},
        Refusal {"empty rule name", "P_ACC_POL_RULE_UPD", {"1", "''", "''", "1", "''"}, "Rule Name must be entered !"},
        Refusal {"unfinished formula", "P_ACC_POL_RULE_UPD", {"1", "'Office network'", "''", "3", "'[C000001] AND'"},
            "Formula: a code, NOT or ( expected instead of the end at position 14 !"},
        Refusal {"formula naming another rule's condition", "P_ACC_POL_RULE_UPD",
            {"1", "'Office network'", "''", "3", "'[C000001] OR [C000003]'"},
            "Formula: [C000003] is no code of this rule's conditions !"},
        Refusal {"policy formula naming another policy's rule", "P_ACC_POL_UPD",
            {"3", "'APP_SERVERS_ONLY'", "''", "0", "0", "3", "'[R000003] OR [R000001]'", "1", "0"},
            "Formula: [R000001] is no code of this policy's rules !"},
        Refusal {"unknown rule", "P_RTP_DDL_POL_RULE_UPD", {"7", "'X'", "''", "1", "''"}, "Rule 7 not found !"},
        Refusal {"factor of another policy type", "P_RTP_DDL_POL_COND_INS",
            {"1", "11", "1", "1", "'X'", "''", "-1", "NULL", "NULL", "0"},
            "Factor 11 does not apply to Real-Time Protection DDL Policy rules !"},
        Refusal {"active IN condition without a list", "P_ACC_POL_COND_INS",
            {"1", "3", "1", "9", "''", "''", "-1", "NULL", "NULL", "1"},
            "An IN / NOT IN Condition can be active only with an active Operand in its list !"},
        Refusal {"unknown operator", "P_RTP_DML_POL_COND_INS",
            {"1", "4", "1", "99", "'X'", "''", "-1", "NULL", "NULL", "0"}, "Operation Code 99 not found !"},
        Refusal {"comparison without operand", "P_ACC_POL_COND_UPD",
            {"1", "1", "1", "1", "''", "''", "-1", "NULL", "NULL"}, "Operand 1 must be completed for = !"},
        Refusal {"range without upper bound", "P_ACC_POL_COND_UPD",
            {"4", "8", "1", "11", "'07'", "''", "-1", "NULL", "NULL"}, "Operand 2 must be completed for BETWEEN !"},
        Refusal {"unknown trust level", "P_ACC_POL_COND_UPD",
            {"2", "1", "2", "NULL", "NULL", "NULL", "9", "NULL", "NULL"}, "Trust Level 9 not found !"},
        Refusal {"function that is no function", "P_ACC_POL_COND_UPD",
            {"6", "3", "3", "NULL", "NULL", "NULL", "-1", "'SCOTT'", "'EMP'"}, "Function SCOTT.EMP does not exist !"},
        Refusal {"unknown condition", "P_ACC_POL_COND_STAT", {"99"}, "Condition 99 not found !"},
        Refusal {"operand twice in a list", "P_ACC_POL_COND_LIST_INS", {"3", "'SAT'", "1"},
            "Operand SAT is already in the list of this Condition !"},
        Refusal {"empty list operand", "P_RTP_DML_POL_COND_LIST_UPD", {"1", "''"}, "Operand must be entered !"},
        Refusal {"unknown list entry", "P_RTP_DDL_POL_COND_LIST_STAT", {"1"}, "Operand in List 1 not found !"},
        Refusal {"identity twice for a factor", "P_SYS_FACTOR_IDENTITY_INS", {"3", "'APPSRV01'", "1"},
            "Factor Identity APPSRV01 already exists for this Factor !"},
        Refusal {"identity without value", "P_SYS_FACTOR_IDENTITY_UPD", {"1", "''", "1"},
            "Factor Identity Value must be entered !"},
        Refusal {"identity of an unknown trust level", "P_SYS_FACTOR_IDENTITY_INS", {"3", "'APPSRV09'", "8"},
            "Trust Level 8 not found !"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return zx::test::caseName(info.param.title); });

TEST_F(PolicyFixture, AnInListConditionIsActivatedOnlyWithAnActiveOperand)
{
    ASSERT_TRUE(run_server_procedure(
        callOf("P_ACC_POL_COND_INS", {"2", "5", "1", "10", "''", "''", "-1", "NULL", "NULL", "0"})));
    const QString cond = scalar("select max(cond_id) from acc_pol_cond").toString();
    answer({MessageBox::Yes});
    EXPECT_FALSE(run_server_procedure(callOf("P_ACC_POL_COND_STAT", {cond})));
    ASSERT_TRUE(run_server_procedure(callOf("P_ACC_POL_COND_LIST_INS", {cond, "'root'", "1"})));
    ASSERT_TRUE(run_server_procedure(callOf("P_ACC_POL_COND_STAT", {cond})));
    EXPECT_EQ(takeBoxes(),
        QStringList {"Error: An IN / NOT IN Condition can be active only with an active Operand in its list !"});
    EXPECT_EQ(scalar("select c.status_id || l.operand_1 || coalesce(c.operand_2, '-') from v_acc_pol_cond c "
                     "left join acc_pol_cond_list l using (cond_id) where cond_id = "
                  + cond),
        "1root-");
}

TEST_F(PolicyFixture, ARuleGoesWithItsConditionsAndTheirListsAndAFormulaOfItsCodesIsKept)
{
    const QString conds = "select count(*) from acc_pol_cond where rule_id = 3";
    const QString lists = "select count(*) from acc_pol_cond_list where cond_id in (5, 6)";
    ASSERT_EQ(scalar(conds), 2);
    ASSERT_EQ(scalar(lists), 3);
    ASSERT_TRUE(run_server_procedure(
        callOf("P_ACC_POL_RULE_UPD", {"3", "'Application hosts'", "'a\r\nb'", "3", "'NOT ([C000005] or [C000006])'"})));
    EXPECT_EQ(scalar("select formula || '|' || rule_desc from acc_pol_rule where rule_id = 3"),
        "NOT ([C000005] or [C000006])|a\r\nb");
    ASSERT_TRUE(run_server_procedure(callOf("P_ACC_POL_RULE_DEL", {"3"})));
    EXPECT_EQ(scalar(conds), 0);
    EXPECT_EQ(scalar(lists), 0);
    // A condition goes with its list.
    ASSERT_TRUE(run_server_procedure(callOf("P_RTP_DML_POL_COND_DEL", {"1"})));
    EXPECT_EQ(scalar("select count(*) from rtp_dml_pol_cond_list"), 0);
}

namespace {

struct FormulaCase
{
    const char* formula;
    const char* error; ///< empty when sound
};

class Formulas : public ::testing::TestWithParam<FormulaCase>
{
};

} // namespace

TEST_P(Formulas, AreCheckedForSyntaxAndKnownCodes)
{
    const FormulaCase& c = GetParam();
    EXPECT_EQ(zx::server::formulaError(QString::fromUtf8(c.formula), {"C1", "C2", "C3"}, "this rule's conditions"),
        QString::fromUtf8(c.error));
}

INSTANTIATE_TEST_SUITE_P(Cases, Formulas,
    ::testing::Values(FormulaCase {"[C1]", ""}, FormulaCase {"[C1] AND [C2] or not [C3]", ""},
        FormulaCase {"NOT (([C1] OR [C2]) AND NOT NOT [C3])", ""},
        FormulaCase {"[C1] [C2]", "Formula: C2 at position 6 follows a complete expression !"},
        FormulaCase {"[C1] AND", "Formula: a code, NOT or ( expected instead of the end at position 9 !"},
        FormulaCase {"([C1] OR [C2]", "Formula: ) expected instead of the end at position 14 !"},
        FormulaCase {"[C1]) ", "Formula: ) at position 5 follows a complete expression !"},
        FormulaCase {"C1 AND [C2]", "Formula: C at position 1 is neither AND, OR nor NOT (codes stand in brackets) !"},
        FormulaCase {"[C1] & [C2]", "Formula: unexpected & at position 6 !"},
        FormulaCase {"[C1 AND [C2]", "Formula: [C1 AND [C2] is no code of this rule's conditions !"},
        FormulaCase {"[]", "Formula: empty code at position 1 !"},
        FormulaCase {"[C1] OR [C9]", "Formula: [C9] is no code of this rule's conditions !"},
        FormulaCase {"[C1] OR [c1]", "Formula: [c1] is no code of this rule's conditions !"}),
    [](const ::testing::TestParamInfo<FormulaCase>& info) { return "case" + std::to_string(info.index); });
