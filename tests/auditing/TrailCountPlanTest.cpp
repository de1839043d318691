// The count of the trail window reads the trail table alone: the view's policy type and issue
// names cost nothing to a count, while the listed rows still carry them.

#include "TrailDatabase.h"
#include "platform/db/embedded/OracleTranslator.h"

#include <gtest/gtest.h>

namespace {

const QString day = QStringLiteral("where TIMESTAMP_STS between TO_TIMESTAMP('04-03-2026 14:30:00.000000000', "
                                   "'dd-mm-yyyy hh24:mi:ss.FF') and TO_TIMESTAMP('05-03-2026 14:30:00.999999999', "
                                   "'dd-mm-yyyy hh24:mi:ss.FF')");

class TrailCount : public ::testing::Test
{
protected:
    QString plan(const QString& oracleSql)
    {
        QString text;
        for (const QVariantList& row :
            trail.raw().rows("EXPLAIN QUERY PLAN " + zx::embedded::OracleTranslator::translate(oracleSql)))
            text += row.last().toString() + "\n";
        return text;
    }

    zx::test::TrailDatabase trail;
};

// Each filter the window offers, on the count the window sends.
TEST_F(TrailCount, CountThroughTheViewSearchesNoJoinedTable)
{
    const QStringList filters = {"", " and policy_type_id <> 3", " and issue_id = 0", " and issue_id <> 0",
        " and username like 'A%'", " and action_name <> 'LOGOFF' and returncode = 0", " and isdba = 'TRUE'",
        " and grantee_name is not null", " and sql_text like '%x%' and object_owner is null",
        " and sessionid > 10 and bg_job_id is null and fga_policy_name = 'P'"};
    for (const QString& filter : filters) {
        const QString where = day + filter;
        const QString count = "select Count(*) as TRAIL_CNT  from v_sys_unf_trail " + where;
        const QString shown = plan(count);
        // One step: the trail's time index. No search of a joined table, no subquery.
        const QStringList steps = shown.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(steps.size(), 1) << filter.toStdString() << "\n" << shown.toStdString();
        EXPECT_TRUE(steps[0].contains("INDEX sys_unf_trail_ts")) << shown.toStdString();
        // The same number as the trail table itself gives.
        const QString base = zx::embedded::OracleTranslator::translate(
            "select count(*) from sys_unf_trail t " + QString(where).replace("grantee_name", "grantee"));
        EXPECT_EQ(trail.raw().scalar(zx::embedded::OracleTranslator::translate(count)), trail.raw().scalar(base))
            << filter.toStdString();
    }
}

TEST_F(TrailCount, ListedRowsStillNameTheirPolicyTypeAndIssue)
{
    const QString listed = zx::embedded::OracleTranslator::translate(
        "select ROWIDTOCHAR(ROWID) as ROW_ID, POLICY_TYPE_CODE, ISSUE_NAME from v_sys_unf_trail " + day
        + " order by timestamp_sts");
    const auto rows = trail.raw().rows(listed);
    const auto joined = trail.raw().rows(
        "SELECT CAST(t.trail_id AS TEXT), p.policy_type_code, i.issue_name FROM sys_unf_trail t "
        "LEFT JOIN sys_pol_type p ON p.policy_type_id = t.policy_type_id "
        "LEFT JOIN its_issue i ON i.issue_id = t.issue_id "
        "WHERE t.timestamp_sts BETWEEN '2026-03-04 14:30:00.000000' AND '2026-03-05 14:30:00.999999' "
        "ORDER BY t.timestamp_sts");
    ASSERT_GT(rows.size(), 100u);
    ASSERT_EQ(rows.size(), joined.size());
    int marked = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].value(0).toString(), joined[i].value(0).toString());
        EXPECT_EQ(rows[i].value(1), joined[i].value(1)) << i;
        EXPECT_EQ(rows[i].value(2), joined[i].value(2)) << i;
        marked += rows[i].value(2).isNull() ? 0 : 1;
    }
    EXPECT_GT(marked, 0);
}

} // namespace
