// Rules the embedded server keeps whatever calls it: keys never reused, rows others name kept,
// audit settings that follow the standard audit policies, and every argument within its column.
#include "platform/db/Session.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "server/SchemaUpgrade.h"
#include "server/ZantorixServer.h"
#include "server/procedures/ArgumentColumns.h"
#include "tests/support/EmbeddedDatabase.h"
#include "tests/support/OwnerCalls.h"
#include "tests/support/RunCall.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

namespace {

class ServerRules : public zx::test::OwnerCalls
{
};

TEST_F(ServerRules, NoTableHandsOutADeletedKeyAgain)
{
    QStringList reusing;
    for (const QVariantList& table : rows("select name, sql from sqlite_master where type = 'table' and name not like "
                                          "'sqlite_%' and name <> 'sys_version'")) {
        const auto key
            = rows(QStringLiteral("select type from pragma_table_info('%1') where pk > 0").arg(table.at(0).toString()));
        const bool rowidKey
            = key.size() == 1 && key.front().at(0).toString().compare("INTEGER", Qt::CaseInsensitive) == 0;
        if (rowidKey && !table.at(1).toString().contains("AUTOINCREMENT"))
            reusing.append(table.at(0).toString());
    }
    EXPECT_EQ(reusing, QStringList());

    // The newest policy and its rule deleted, the next ones get new ids and codes.
    const qint64 last = scalar("select max(policy_id) from acc_pol").toLongLong();
    EXPECT_EQ(call(QStringLiteral("P_ACC_POL_INS('LAST', '', 0, 0, 1, 1, 0);")), "");
    const qint64 added = scalar("select max(policy_id) from acc_pol").toLongLong();
    EXPECT_EQ(call(QStringLiteral("P_ACC_POL_RULE_INS(%1, 'R', '', 1, 1);").arg(added)), "");
    const QString code = scalar("select max(rule_code) from acc_pol_rule").toString();
    EXPECT_EQ(call(QStringLiteral("P_ACC_POL_DEL(%1);").arg(added)), "");
    EXPECT_EQ(call(QStringLiteral("P_ACC_POL_INS('NEXT', '', 0, 0, 1, 1, 0);")), "");
    const qint64 next = scalar("select max(policy_id) from acc_pol").toLongLong();
    EXPECT_EQ(call(QStringLiteral("P_ACC_POL_RULE_INS(%1, 'R', '', 1, 1);").arg(next)), "");
    EXPECT_GT(added, last);
    EXPECT_GT(next, added);
    EXPECT_GT(scalar("select max(rule_code) from acc_pol_rule").toString(), code);
}

TEST_F(ServerRules, APolicyAnAlertWatchesIsNotDeleted)
{
    const struct
    {
        int type;
        const char* table;
        const char* procedure;
    } families[] = {{1, "acc_pol", "P_ACC_POL_DEL"}, {2, "aud_pol", "P_AUD_POL_DEL"},
        {3, "rtp_ddl_pol", "P_RTP_DDL_POL_DEL"}, {4, "rtp_dml_pol", "P_RTP_DML_POL_DEL"}};
    for (const auto& family : families) {
        const QVariantList watched = rows(QStringLiteral("select max(policy_id) from %1").arg(family.table)).front();
        {
            zx::embedded::SqliteDatabase db(database.filePath());
            db.execute(QStringLiteral("insert into aln_alert(alert_code, alert_name, type_id, risk_level_id, "
                                      "channel_id, policy_type_id, policy_id, threshold, acml_intv_id, acml_intv, "
                                      "date_created, user_created) select 'WATCH%1', 'w', type_id, 1, channel_id, %1, "
                                      "?, 1, 0, 0, '2026-01-01 00:00:00.000000', 'ZANTORIX' from aln_alert limit 1")
                           .arg(family.type),
                QVariantList {watched.at(0)});
        }
        EXPECT_EQ(call(QStringLiteral("%1(%2);").arg(family.procedure).arg(watched.at(0).toLongLong())),
            QStringLiteral("ORA-20010: Policy is watched by Alert WATCH%1: change or delete the alert first !")
                .arg(family.type))
            << family.procedure;
    }
}

TEST_F(ServerRules, ARuleOrConditionAFormulaNamesIsNotDeleted)
{
    zx::embedded::SqliteDatabase db(database.filePath());
    const qint64 policy = db.scalar("select policy_id from acc_pol where policy_name = 'HR_OFFICE_HOURS'").toLongLong();
    const QVariantList rule
        = db.rows(QStringLiteral("select rule_id, rule_code from acc_pol_rule where policy_id = %1 order by rule_id")
                      .arg(policy))
              .back();
    const QString formula
        = db.scalar(QStringLiteral("select formula from acc_pol where policy_id = %1").arg(policy)).toString();
    ASSERT_TRUE(formula.contains("[" + rule.at(1).toString() + "]"));
    EXPECT_EQ(call(QStringLiteral("P_ACC_POL_RULE_DEL(%1);").arg(rule.at(0).toLongLong())),
        QStringLiteral("ORA-20010: %1 is named in the formula of Policy HR_OFFICE_HOURS: %2 ! Change the formula "
                       "first.")
            .arg(rule.at(1).toString(), formula));

    // A rule's formula over its conditions keeps them the same way.
    db.execute(QStringLiteral("update acc_pol_rule set cond_eval = 3, formula = '[' || (select min(cond_code) from "
                              "acc_pol_cond c where c.rule_id = acc_pol_rule.rule_id) || ']' where rule_id = %1")
                   .arg(rule.at(0).toLongLong()));
    const qint64 cond
        = db.scalar(
                QStringLiteral("select min(cond_id) from acc_pol_cond where rule_id = %1").arg(rule.at(0).toLongLong()))
              .toLongLong();
    EXPECT_TRUE(call(QStringLiteral("P_ACC_POL_COND_DEL(%1);").arg(cond)).contains("is named in the formula of Rule"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from acc_pol_cond where cond_id = %1").arg(cond)).toInt(), 1);
}

TEST_F(ServerRules, AuditSettingsFollowTheActiveAuditsOfTheStandardAuditPolicies)
{
    const QString selectScott = "select success || '/' || failure || '/' || ifnull(kept_by, '-') from aud_stmt_setting "
                                "where audit_option = 'SELECT TABLE' and user_name = 'SCOTT'";
    const QString jobsSelect = "select ifnull(kept_by, '-') from aud_obj_setting where owner = 'HR' and "
                               "object_name = 'JOBS' and audit_option = 'SELECT'";
    // The demo policies' audits are in force from the start.
    EXPECT_EQ(scalar(jobsSelect).toString(), "AUDIT_HR");
    EXPECT_EQ(call("P_AUD_POL_STMT_INS(2, 'SELECT TABLE', 'SCOTT', 2, 1);"), "");
    EXPECT_EQ(scalar(selectScott).toString(), "BY ACCESS/NOT SET/Privileged Statements");
    const QString audit = scalar("select max(aud_stmt_id) from aud_pol_stmt").toString();
    EXPECT_EQ(call("P_AUD_POL_STMT_UPD(" + audit + ", 'SELECT TABLE', 'SCOTT', 3);"), "");
    EXPECT_EQ(scalar(selectScott).toString(), "NOT SET/BY ACCESS/Privileged Statements");
    EXPECT_EQ(call("P_AUD_POL_STMT_STAT(" + audit + ");"), "");
    EXPECT_TRUE(scalar(selectScott).isNull());
    EXPECT_EQ(call("P_AUD_POL_STMT_STAT(" + audit + ");"), "");
    EXPECT_FALSE(scalar(selectScott).isNull());
    EXPECT_EQ(call("P_AUD_POL_STMT_DEL(" + audit + ");"), "");
    EXPECT_TRUE(scalar(selectScott).isNull());

    // The database's own setting stays when the policy lets it go; its keepers are named as they are.
    EXPECT_EQ(scalar("select kept_by from aud_stmt_setting where audit_option = 'CREATE ANY TABLE'").toString(),
        "Oracle Default Audits, Privileged Statements");
    EXPECT_EQ(call("P_AUD_POL_COPY(1, 'AUDIT_HR_COPY', '');"), "");
    EXPECT_EQ(scalar(jobsSelect).toString(), "AUDIT_HR, AUDIT_HR_COPY");
    EXPECT_EQ(call("P_AUD_POL_UPD(1, 'AUDIT_HR_OLD', '', 0, 0);"), "");
    EXPECT_EQ(scalar(jobsSelect).toString(), "AUDIT_HR_COPY, AUDIT_HR_OLD");
    const QString copy = scalar("select policy_id from aud_pol where policy_name = 'AUDIT_HR_COPY'").toString();
    EXPECT_EQ(call("P_AUD_POL_DEL(" + copy + ");"), "");
    EXPECT_EQ(call("P_AUD_POL_STAT(1);"), "");
    EXPECT_TRUE(scalar(jobsSelect).isNull());
    EXPECT_EQ(call("P_AUD_POL_STAT(2);"), "");
    EXPECT_EQ(scalar("select kept_by || success || failure from aud_stmt_setting where audit_option = "
                     "'CREATE ANY TABLE'")
                  .toString(),
        "Oracle Default AuditsBY ACCESSBY ACCESS");
    EXPECT_EQ(scalar("select count(*) from aud_obj_setting where object_name = 'EMPLOYEES'").toInt(), 3);
}

TEST_F(ServerRules, TheDefaultsImportKeepsEachSettingsSuccessAndFailure)
{
    EXPECT_EQ(call("P_AUD_POL_ORA_DF_SYNC;"), "");
    const struct
    {
        const char* option;
        const char* user;
        int successFailure;
    } imports[] = {{"DELETE TABLE", "HR", 3}, {"EXECUTE PROCEDURE", "SCOTT", 2}, {"UPDATE TABLE", "SCOTT", 1},
        {"NOT EXISTS", "<*>", 3}, {"CREATE SESSION", "<*>", 1}};
    for (const auto& i : imports) {
        EXPECT_EQ(scalar(QStringLiteral("select success_failure from aud_pol_stmt where policy_id = 0 and "
                                        "audit_option = '%1' and audit_by_user = '%2'")
                             .arg(i.option, i.user))
                      .toInt(),
            i.successFailure)
            << i.option;
    }
    // Audits of other policies are no defaults of the database.
    EXPECT_EQ(
        scalar("select count(*) from aud_pol_stmt where policy_id = 0 and audit_option = 'SELECT ANY TABLE'").toInt(),
        0);
}

TEST_F(ServerRules, PolicyZeroKeepsItsNameAndStays)
{
    EXPECT_EQ(
        call("P_AUD_POL_UPD(0, 'OTHER', '', 0, 0);"), "ORA-20010: Standard Audit Policy UNDEFINED cannot be renamed !");
    EXPECT_EQ(call("P_AUD_POL_UPD(0, 'UNDEFINED', 'Defaults', 0, 1);"), "");
    EXPECT_EQ(call("P_AUD_POL_DEL(0);"), "ORA-20010: Standard Audit Policy UNDEFINED cannot be deleted !");
    EXPECT_EQ(scalar("select policy_name from aud_pol where policy_id = 0").toString(), "UNDEFINED");
}

TEST_F(ServerRules, AnActiveInConditionKeepsAnActiveOperand)
{
    const QString rule = scalar("select min(rule_id) from acc_pol_rule").toString();
    const QString factor = scalar("select min(factor_id) from acc_pol_cond").toString();
    const QString in = scalar("select code_id from sys_operation_code where code_symbol = 'IN'").toString();
    ASSERT_EQ(call("P_ACC_POL_COND_INS(" + rule + ", " + factor + ", 1, " + in + ", '', '', -1, '', '', 0);"), "");
    const QString cond = scalar("select max(cond_id) from acc_pol_cond").toString();
    ASSERT_EQ(call("P_ACC_POL_COND_LIST_INS(" + cond + ", 'A', 1);"), "");
    const QString first = scalar("select max(list_id) from acc_pol_cond_list").toString();
    ASSERT_EQ(call("P_ACC_POL_COND_STAT(" + cond + ");"), "");
    const QString refusal = "ORA-20010: The last active Operand of an active IN / NOT IN Condition stays: deactivate "
                            "the Condition first !";
    EXPECT_EQ(call("P_ACC_POL_COND_LIST_STAT(" + first + ");"), refusal);
    EXPECT_EQ(call("P_ACC_POL_COND_LIST_DEL(" + first + ");"), refusal);
    ASSERT_EQ(call("P_ACC_POL_COND_LIST_INS(" + cond + ", 'B', 0);"), "");
    const QString second = scalar("select max(list_id) from acc_pol_cond_list").toString();
    EXPECT_EQ(call("P_ACC_POL_COND_LIST_DEL(" + second + ");"), "");
    EXPECT_EQ(call("P_ACC_POL_COND_LIST_DEL(" + first + ");"), refusal);
    EXPECT_EQ(call("P_ACC_POL_COND_STAT(" + cond + ");"), "");
    EXPECT_EQ(call("P_ACC_POL_COND_LIST_DEL(" + first + ");"), "");
}

TEST_F(ServerRules, EveryArgumentOfEveryProcedureFitsItsColumn)
{
    zx::server::ZantorixServer server;
    QStringList missing;
    QStringList accepted;
    for (const QString& name : server.procedures().names()) {
        const zx::embedded::Procedure* procedure = server.procedures().find(name);
        for (qsizetype i = 0; i < procedure->parameters.size(); ++i) {
            const auto* column = zx::server::argumentColumn(name, procedure->parameters.at(i));
            if (!column) {
                missing.append(name + "." + procedure->parameters.at(i));
                continue;
            }
            // An out argument takes a variable, never a value.
            if (procedure->outParameters.contains(procedure->parameters.at(i), Qt::CaseInsensitive))
                continue;
            QString bad;
            if (column->kind == zx::server::ArgumentKind::Text)
                bad = "'" + QString(column->size + 1, 'X') + "'";
            else if (column->kind == zx::server::ArgumentKind::Integer)
                bad = "1.5";
            else if (column->kind == zx::server::ArgumentKind::Number)
                bad = "'X'";
            else
                continue;
            QStringList arguments(procedure->parameters.size(), "NULL");
            arguments[i] = bad;
            const QString error = call(name + "(" + arguments.join(", ") + ");");
            if (!error.startsWith("ORA-20010: " + column->label))
                accepted.append(name + "." + procedure->parameters.at(i) + ": " + error);
        }
    }
    EXPECT_EQ(missing, QStringList());
    EXPECT_EQ(accepted, QStringList());
}

TEST_F(ServerRules, LogDeletionsRefuseWhatTheirOptionDoesNotUse)
{
    const QString count = "select (select count(*) from sys_error_log) || '/' || (select count(*) from sys_pol_debug)";
    const QString before = scalar(count).toString();
    const struct
    {
        const char* line;
        const char* error;
    } cases[] = {
        {"P_SYS_ERROR_LOG_DEL(1, 'SCOTT', NULL, NULL);", "ORA-20010: The delete option 1 takes no Username !"},
        {"P_SYS_ERROR_LOG_DEL(2, 'SCOTT', TO_TIMESTAMP('01-02-2016 00:00:00.000000000', 'dd-mm-yyyy hh24:mi:ss.FF'), "
         "NULL);",
            "ORA-20010: The delete option 2 takes no Date Log From !"},
        {"P_SYS_ERROR_LOG_DEL(3, NULL, TO_TIMESTAMP('03-02-2016 00:00:00.000000000', 'dd-mm-yyyy hh24:mi:ss.FF'), "
         "TO_TIMESTAMP('01-02-2016 23:59:59.999999999', 'dd-mm-yyyy hh24:mi:ss.FF'));",
            "ORA-20010: Date Log From is after Date Log To !"},
        {"P_SYS_ERROR_LOG_DEL(4, NULL, NULL, NULL);", "ORA-20010: Unknown delete option 4 !"},
        {"P_SYS_POL_DEBUG_DEL(4, 'SCOTT', 1, 1, NULL, NULL);", "ORA-20010: The delete option 4 takes no Username !"},
        {"P_SYS_POL_DEBUG_DEL(2, 'SCOTT', 1, NULL, NULL, NULL);",
            "ORA-20010: The delete option 2 takes no Policy Type !"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(call(c.line), c.error) << c.line;
    EXPECT_EQ(scalar(count).toString(), before);
}

TEST_F(ServerRules, EveryTableTheObjectCatalogOffersHasItsColumns)
{
    QStringList withoutColumns;
    for (const QVariantList& object :
        rows("select o.owner || '.' || o.object_name from v_sys_objects o where o.object_type in ('TABLE', 'VIEW') "
             "and o.owner not in ('ZANTORIX', 'SYS', 'SYSTEM') and not exists (select 1 from v_sys_dba_tab_cols c "
             "where c.owner = o.owner and c.table_name = o.object_name) order by 1"))
        withoutColumns.append(object.at(0).toString());
    EXPECT_EQ(withoutColumns, QStringList());
    EXPECT_EQ(scalar("select group_concat(column_name || ':' || data_type, ' ') from (select * from v_sys_dba_tab_cols "
                     "where owner = 'ZANTORIXTESTAPP01' and table_name = 'DEPT' order by column_id)")
                  .toString(),
        "DEPT_ID:NUMBER DEPT_NAME:VARCHAR2 LOCATION:VARCHAR2");
}

// A file made before the audit settings followed the policies takes the change when it is opened.
TEST(ServerUpgrade, AnExistingFileTakesTheSettingsThatFollowThePolicies)
{
    QTemporaryDir folder;
    zx::embedded::SqliteDatabase db(folder.filePath("old.db"));
    std::vector<zx::server::SchemaScript> older;
    for (const zx::server::SchemaScript& script : zx::server::SchemaUpgrade::builtInScripts()) {
        if (script.name < "097_settings_and_columns.sql")
            older.push_back(script);
    }
    zx::server::SchemaUpgrade::apply(db, older);
    EXPECT_TRUE(db.scalar("select 1 from aud_stmt_setting where audit_option = 'SELECT ANY TABLE'").isNull());

    zx::server::ZantorixServer().prepare(db);
    EXPECT_EQ(db.scalar("select kept_by || '/' || success || '/' || failure from aud_stmt_setting where "
                        "audit_option = 'SELECT ANY TABLE' and user_name = 'SCOTT'")
                  .toString(),
        "Privileged Statements/NOT SET/BY ACCESS");
    EXPECT_EQ(db.scalar("select count(*) from sys_dict_tab_col where owner = 'ZANTORIXTESTAPP01'").toInt(), 9);
}

} // namespace
