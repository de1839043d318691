// Rules of ACC and DDL policies (insert, update), and the conditions and (NOT) IN lists of the
// rules of all three families.
#include "FormulaCheck.h"
#include "PolicyTables.h"
#include "RuleProcedures.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/Procedures.h"

namespace zx::server {

using zx::embedded::CallContext;
using zx::embedded::Clock;

namespace {

// Registers, for each policy family, stored procedures that insert and update rules, maintain a
// rule's conditions, and maintain the IN / NOT IN operand lists of those conditions. Each
// procedure is a lambda that captures the family and its table name. It checks its arguments
// through PolicyArgs and lookup queries, fails the call through context.fail when a check does not
// hold, and then writes one row stamped with Clock::now() and the calling user. conditionValues
// turns the shared block of eight condition arguments into the stored columns for one of three
// condition kinds. Several procedures keep one rule between them: an active IN / NOT IN condition
// keeps at least one active operand in its list, checked when conditions are inserted, updated or
// activated and when list entries are deleted or toggled.
constexpr int nameLength = 200;
constexpr int descLength = 1000;
constexpr int formulaLength = 1024;
constexpr int operandLength = 1024;
constexpr int objectNameLength = 128;

// These values match the cond_eval codes 1 to 3 that conditionValues accepts, and its switch uses
// them to pick which group of columns gets filled.
enum CondKind { Operand = 1, TrustLevel = 2, ValidateExpression = 3 };

// Maps a family to the policy_type_id looked up in sys_factor_pol_type: the acc_pol table gives 1,
// rtp_ddl_pol gives 3, and any other table gives 4.
int policyTypeOf(const PolicyTables& family)
{
    if (family.table == QLatin1String("acc_pol"))
        return 1;
    return family.table == QLatin1String("rtp_ddl_pol") ? 3 : 4;
}

// Optional text columns store NULL rather than an empty string, so an empty description or operand
// binds as a null QVariant.
QVariant nullIfEmpty(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

/// The rule's policy id; raises "Rule N not found !" when the family has no such rule.
qint64 requireRule(const CallContext& context, const PolicyTables& family, qint64 ruleId)
{
    // The query yields a null QVariant when the family's rule table has no row with this id, and
    // that null triggers the failure below.
    const QVariant policy = context.db().scalar(
        QStringLiteral("SELECT policy_id FROM %1 WHERE rule_id = ?").arg(family.table_(QStringLiteral("rule"))),
        QVariantList {ruleId});
    if (policy.isNull())
        context.fail(QStringLiteral("Rule %1 not found !").arg(ruleId));
    return policy.toLongLong();
}

/// The checked rule name, unique within its policy (exceptRule aside).
QString ruleName(
    const CallContext& context, const PolicyTables& family, const QVariant& value, qint64 policyId, qint64 exceptRule)
{
    const QString name = PolicyArgs::text(context, value, QStringLiteral("Rule Name"), nameLength, true);
    // rule_id <> exceptRule leaves out the row being saved. Insert passes 0, and update passes the
    // rule's own id, so keeping a rule's current name is not reported as a duplicate.
    const QVariant other
        = context.db().scalar(QStringLiteral("SELECT 1 FROM %1 WHERE policy_id = ? AND rule_name = ? AND rule_id <> ?")
                                  .arg(family.table_(QStringLiteral("rule"))),
            QVariantList {policyId, name, exceptRule});
    if (!other.isNull())
        context.fail(QStringLiteral("Rule %1 already exists in this policy !").arg(name));
    return name;
}

// Registers RULE_INS and RULE_UPD for one family. The rule table name is built once and captured
// by both lambdas.
void registerRuleWrites(zx::embedded::ProcedureRegistry& registry, const PolicyTables& family)
{
    const QString rules = family.table_(QStringLiteral("rule"));
    // The fifth argument is the new rule's active status.
    registry.add({family.procedure(QStringLiteral("RULE_INS")),
        {QStringLiteral("P_POLICY_ID"), QStringLiteral("P_RULE_NAME"), QStringLiteral("P_RULE_DESC"),
            QStringLiteral("P_COND_EVAL"), QStringLiteral("P_STATUS_ID")},
        [family, rules](CallContext& context, const QVariantList& arguments) {
            // The policy is checked first so that the name's uniqueness is tested against a policy
            // that exists.
            const qint64 policy = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Policy Id"));
            requirePolicy(context, family, policy);
            const QString name = ruleName(context, family, arguments.value(1), policy, 0);
            const QString desc
                = PolicyArgs::text(context, arguments.value(2), QStringLiteral("Rule Description"), descLength, false);
            // The evaluation code must lie in 1 to 3 and the active status in 0 to 1. No formula
            // is stored at insert; RULE_UPD sets it.
            const qint64 eval
                = PolicyArgs::code(context, arguments.value(3), QStringLiteral("Condition Evaluation"), 1, 3);
            const qint64 status = PolicyArgs::code(context, arguments.value(4), QStringLiteral("Active"), 0, 1);
            context.db().execute(QStringLiteral("INSERT INTO %1(policy_id, rule_name, rule_desc, status_id, cond_eval, "
                                                "date_created, user_created) VALUES (?, ?, ?, ?, ?, ?, ?)")
                                     .arg(rules),
                QVariantList {policy, name, nullIfEmpty(desc), status, eval, Clock::now(), context.user()});
        }});

    // A formula is checked whenever one is given: codes of this rule's conditions joined by AND,
    // OR, NOT and parentheses. A rule may choose Formula before its formula is written.
    registry.add({family.procedure(QStringLiteral("RULE_UPD")),
        {QStringLiteral("P_RULE_ID"), QStringLiteral("P_RULE_NAME"), QStringLiteral("P_RULE_DESC"),
            QStringLiteral("P_COND_EVAL"), QStringLiteral("P_FORMULA")},
        [family, rules](CallContext& context, const QVariantList& arguments) {
            // requireRule both checks the rule and returns its policy, and that policy scopes the
            // name's uniqueness check.
            const qint64 rule = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Rule Id"));
            const qint64 policy = requireRule(context, family, rule);
            const QString name = ruleName(context, family, arguments.value(1), policy, rule);
            const QString desc
                = PolicyArgs::text(context, arguments.value(2), QStringLiteral("Rule Description"), descLength, false);
            const qint64 eval
                = PolicyArgs::code(context, arguments.value(3), QStringLiteral("Condition Evaluation"), 1, 3);
            const QString formula
                = PolicyArgs::text(context, arguments.value(4), QStringLiteral("Formula"), formulaLength, false);
            // The formula is checked against the cond_code values this query returns for the given
            // rule id, which are the codes of this rule's own conditions.
            requireSoundFormula(context, formula,
                QStringLiteral("SELECT cond_code FROM %1 WHERE rule_id = ?").arg(family.table_(QStringLiteral("cond"))),
                rule, QStringLiteral("this rule's conditions"));
            // A formula made only of whitespace is stored as NULL; for example "   " becomes NULL,
            // while any other text is stored as given, untrimmed.
            context.db().execute(
                QStringLiteral("UPDATE %1 SET rule_name = ?, rule_desc = ?, cond_eval = ?, formula = ?, "
                               "date_upd = ?, user_upd = ? WHERE rule_id = ?")
                    .arg(rules),
                QVariantList {name, nullIfEmpty(desc), eval,
                    nullIfEmpty(formula.trimmed().isEmpty() ? QString() : formula), Clock::now(), context.user(),
                    rule});
        }});
}

/// A condition's arguments from the factor on, checked and in the form they are stored.
struct ConditionValues
{
    // Factor id, already confirmed to exist in sys_factor and to apply to the family's policy
    // type.
    qint64 factor = 0;
    // Condition kind, 1 to 3, as in CondKind.
    qint64 kind = 0;
    // Operation code id; it stays null unless the kind is Operand.
    QVariant opr;
    // Operands are null unless the kind is Operand and the text is non-empty.
    QVariant operand1;
    QVariant operand2;
    // Stays -1 for every kind but TrustLevel, and is stored as -1 in that case.
    qint64 minTrustLevel = -1;
    // Owner and function name of a validate expression; they stay null for the other two kinds.
    QVariant owner;
    QVariant function;
    bool listOperator = false; ///< IN or NOT IN: the operands come from the condition's list

    // The order of these binds must match conditionColumns and the SET list of COND_UPD; changing
    // one order without the others writes values into the wrong columns.
    QVariantList binds() const { return {factor, kind, opr, operand1, operand2, minTrustLevel, owner, function}; }
};

// Reads eight arguments starting at index first, which both callers set to 1, just after the rule
// or condition id. All text arguments are length-checked whatever the kind, but only the columns
// of the chosen kind are kept.
ConditionValues conditionValues(
    const CallContext& context, const PolicyTables& family, const QVariantList& arguments, int first)
{
    auto& db = context.db();
    ConditionValues values;
    values.factor = PolicyArgs::id(context, arguments.value(first), QStringLiteral("Factor Id"));
    if (db.scalar(QStringLiteral("SELECT 1 FROM sys_factor WHERE factor_id = ?"), QVariantList {values.factor})
            .isNull())
        context.fail(QStringLiteral("Factor %1 not found !").arg(values.factor));
    if (db.scalar(QStringLiteral("SELECT 1 FROM sys_factor_pol_type WHERE factor_id = ? AND policy_type_id = ?"),
              QVariantList {values.factor, policyTypeOf(family)})
            .isNull())
        context.fail(QStringLiteral("Factor %1 does not apply to %2 rules !").arg(values.factor).arg(family.title));
    values.kind
        = PolicyArgs::code(context, arguments.value(first + 1), QStringLiteral("Condition Evaluation Type"), 1, 3);
    // The operation code and trust level are kept raw because each is parsed only for its own
    // kind.
    const QVariant opr = arguments.value(first + 2);
    const QString operand1
        = PolicyArgs::text(context, arguments.value(first + 3), QStringLiteral("Operand 1"), operandLength, false);
    const QString operand2
        = PolicyArgs::text(context, arguments.value(first + 4), QStringLiteral("Operand 2"), operandLength, false);
    const QVariant level = arguments.value(first + 5);
    const QString owner = PolicyArgs::text(
        context, arguments.value(first + 6), QStringLiteral("Function Owner"), objectNameLength, false);
    const QString function = PolicyArgs::text(
        context, arguments.value(first + 7), QStringLiteral("Function Name"), objectNameLength, false);

    switch (values.kind) {
    case Operand: {
        const qint64 oprId = PolicyArgs::id(context, opr, QStringLiteral("Operation Code"));
        const QVariant symbol = db.scalar(
            QStringLiteral("SELECT code_symbol FROM sys_operation_code WHERE code_id = ?"), QVariantList {oprId});
        if (opr.isNull() || symbol.isNull())
            context.fail(QStringLiteral("Operation Code %1 not found !")
                             .arg(opr.isNull() ? QStringLiteral("NULL") : opr.toString()));
        const QString sym = symbol.toString();
        // The symbol decides which operands are needed. IN and NOT IN take their operands from the
        // list, so operand 1 may be empty. A symbol starting with "IS " needs no operand. A symbol
        // ending in BETWEEN, such as "NOT BETWEEN", needs both operands. Any other symbol needs
        // operand 1.
        values.listOperator = sym == QLatin1String("IN") || sym == QLatin1String("NOT IN");
        const bool nullTest = sym.startsWith(QLatin1String("IS "));
        const bool range = sym.endsWith(QLatin1String("BETWEEN"));
        if (!values.listOperator && !nullTest && operand1.isEmpty())
            context.fail(QStringLiteral("Operand 1 must be completed for %1 !").arg(sym));
        if (range && operand2.isEmpty())
            context.fail(QStringLiteral("Operand 2 must be completed for %1 !").arg(sym));
        values.opr = oprId;
        values.operand1 = nullIfEmpty(operand1);
        values.operand2 = nullIfEmpty(operand2);
        break;
    }
    case TrustLevel: {
        // The level must lie in -1 to 1000000 and must also exist as a trust_level_no in
        // sys_factor_trust_level.
        values.minTrustLevel = PolicyArgs::code(context, level, QStringLiteral("Min. Trust Level"), -1, 1000000);
        if (db.scalar(QStringLiteral("SELECT 1 FROM sys_factor_trust_level WHERE trust_level_no = ?"),
                  QVariantList {values.minTrustLevel})
                .isNull())
            context.fail(QStringLiteral("Trust Level %1 not found !").arg(values.minTrustLevel));
        break;
    }
    case ValidateExpression:
        // Both names are required, and the pair must be listed in sys_object as a FUNCTION under
        // that owner.
        if (owner.isEmpty())
            context.fail(QStringLiteral("Validate Expression Function Owner must be entered !"));
        if (function.isEmpty())
            context.fail(QStringLiteral("Validate Expression Function Name must be entered !"));
        if (db.scalar(QStringLiteral("SELECT 1 FROM sys_object WHERE owner = ? AND object_name = ? AND "
                                     "object_type = 'FUNCTION'"),
                  QVariantList {owner, function})
                .isNull())
            context.fail(QStringLiteral("Function %1.%2 does not exist !").arg(owner, function));
        values.owner = owner;
        values.function = function;
        break;
    }
    return values;
}

/// An active condition with IN or NOT IN has at least one active operand in its list.
void requireActiveList(const CallContext& context, const PolicyTables& family, qint64 condId)
{
    // Any active entry in the condition's list satisfies the rule. An empty list, or a list of
    // only inactive entries, fails.
    if (context.db()
            .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE cond_id = ? AND status_id = 1")
                        .arg(family.table_(QStringLiteral("cond_list"))),
                QVariantList {condId})
            .isNull())
        context.fail(
            QStringLiteral("An IN / NOT IN Condition can be active only with an active Operand in its list !"));
}

// Declared ahead because keepActiveOperand calls it before its definition.
bool isListCondition(const CallContext& context, const PolicyTables& family, qint64 condId);

/// Taking an active operand out of a list (delete or deactivate) leaves an active IN / NOT IN
/// condition with another active operand.
void keepActiveOperand(const CallContext& context, const PolicyTables& family, qint64 condId, qint64 listId)
{
    const QString list = family.table_(QStringLiteral("cond_list"));
    // Statuses are read with toInt, so a missing row reads as 0 and counts as inactive.
    const bool activeEntry
        = context.db()
              .scalar(QStringLiteral("SELECT status_id FROM %1 WHERE list_id = ?").arg(list), QVariantList {listId})
              .toInt()
        == 1;
    const bool activeCond = context.db()
                                .scalar(QStringLiteral("SELECT status_id FROM %1 WHERE cond_id = ?")
                                            .arg(family.table_(QStringLiteral("cond"))),
                                    QVariantList {condId})
                                .toInt()
        == 1;
    // The check applies only when the entry, its condition, and the condition's list operator are
    // all active and in place. Otherwise removing the entry cannot leave an active list condition
    // without an operand.
    if (!activeEntry || !activeCond || !isListCondition(context, family, condId))
        return;
    // Another active entry must remain. For example, if an active IN condition has entries 7
    // (active) and 8 (inactive), removing 7 fails, while removing 8 returns early above.
    if (context.db()
            .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE cond_id = ? AND status_id = 1 AND list_id <> ?").arg(list),
                QVariantList {condId, listId})
            .isNull())
        context.fail(QStringLiteral("The last active Operand of an active IN / NOT IN Condition stays: deactivate "
                                    "the Condition first !"));
}

bool isListCondition(const CallContext& context, const PolicyTables& family, qint64 condId)
{
    // A list condition is an Operand-kind condition (cond_eval 1) whose operation symbol is IN or
    // NOT IN.
    return !context.db()
                .scalar(QStringLiteral("SELECT 1 FROM %1 c JOIN sys_operation_code o ON o.code_id = c.opr_code_id "
                                       "WHERE c.cond_id = ? AND c.cond_eval = 1 AND o.code_symbol IN ('IN', 'NOT IN')")
                            .arg(family.table_(QStringLiteral("cond"))),
                    QVariantList {condId})
                .isNull();
}

void requireCondition(const CallContext& context, const PolicyTables& family, qint64 condId)
{
    if (context.db()
            .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE cond_id = ?").arg(family.table_(QStringLiteral("cond"))),
                QVariantList {condId})
            .isNull())
        context.fail(QStringLiteral("Condition %1 not found !").arg(condId));
}

// These columns are in the same order as ConditionValues::binds.
const QString conditionColumns = QStringLiteral("factor_id, cond_eval, opr_code_id, operand_1, operand_2, "
                                                "min_trust_level_no, validate_expr_owner, validate_expr_object");

// Registers COND_INS, COND_UPD, COND_DEL and COND_STAT for one family, with the condition table
// name captured by each lambda.
void registerConditions(zx::embedded::ProcedureRegistry& registry, const PolicyTables& family)
{
    const QString conds = family.table_(QStringLiteral("cond"));
    // These eight parameter names are shared by insert and update, and they line up with arguments
    // 1 to 8 that conditionValues reads.
    const QStringList kindParameters {QStringLiteral("P_FACTOR_ID"), QStringLiteral("P_COND_EVAL"),
        QStringLiteral("P_OPR_CODE_ID"), QStringLiteral("P_OPERAND_1"), QStringLiteral("P_OPERAND_2"),
        QStringLiteral("P_MIN_TRUST_LEVEL_NO"), QStringLiteral("P_VALIDATE_EXPR_OWNER"),
        QStringLiteral("P_VALIDATE_EXPR_OBJECT")};

    registry.add({family.procedure(QStringLiteral("COND_INS")),
        QStringList {QStringLiteral("P_RULE_ID")} + kindParameters + QStringList {QStringLiteral("P_STATUS_ID")},
        [family, conds](CallContext& context, const QVariantList& arguments) {
            const qint64 rule = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Rule Id"));
            requireRule(context, family, rule);
            const ConditionValues values = conditionValues(context, family, arguments, 1);
            // The status is argument 9, after the rule id and the eight kind parameters.
            const qint64 status = PolicyArgs::code(context, arguments.value(9), QStringLiteral("Active"), 0, 1);
            // A new condition has no list yet, so an IN / NOT IN condition must be inserted
            // inactive, given active operands, and then activated through COND_STAT.
            if (status == 1 && values.listOperator)
                context.fail(
                    QStringLiteral("An IN / NOT IN Condition can be active only with an active Operand in its list !"));
            // Twelve placeholders: the rule id, the eight condition values, the status, the date
            // and the user.
            context.db().execute(QStringLiteral("INSERT INTO %1(rule_id, %2, status_id, date_created, user_created) "
                                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                     .arg(conds, conditionColumns),
                QVariantList {rule} + values.binds() + QVariantList {status, Clock::now(), context.user()});
        }});

    registry.add(
        {family.procedure(QStringLiteral("COND_UPD")), QStringList {QStringLiteral("P_COND_ID")} + kindParameters,
            [family, conds](CallContext& context, const QVariantList& arguments) {
                const qint64 cond = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Condition Id"));
                requireCondition(context, family, cond);
                const ConditionValues values = conditionValues(context, family, arguments, 1);
                // Update leaves the status unchanged, so the list rule is checked against the
                // current status. For example, turning an active "=" condition into IN with an
                // empty list fails.
                const bool active = context.db()
                                        .scalar(QStringLiteral("SELECT status_id FROM %1 WHERE cond_id = ?").arg(conds),
                                            QVariantList {cond})
                                        .toInt()
                    == 1;
                if (active && values.listOperator)
                    requireActiveList(context, family, cond);
                context.db().execute(
                    QStringLiteral("UPDATE %1 SET factor_id = ?, cond_eval = ?, opr_code_id = ?, operand_1 = ?, "
                                   "operand_2 = ?, min_trust_level_no = ?, validate_expr_owner = ?, "
                                   "validate_expr_object = ?, date_upd = ?, user_upd = ? WHERE cond_id = ?")
                        .arg(conds),
                    values.binds() + QVariantList {Clock::now(), context.user(), cond});
            }});

    // Its list goes with the condition. A condition its rule's formula names stays.
    registry.add({family.procedure(QStringLiteral("COND_DEL")), {QStringLiteral("P_COND_ID")},
        [family, conds](CallContext& context, const QVariantList& arguments) {
            const qint64 cond = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Condition Id"));
            // The condition is passed with its table, id and code columns and with its rule table,
            // so a condition still named in its rule's formula is refused before the delete.
            requireUnnamedInFormula(context, conds, QStringLiteral("cond_id"), QStringLiteral("cond_code"), cond,
                family.table_(QStringLiteral("rule")), QStringLiteral("rule_id"), QStringLiteral("rule_name"),
                QStringLiteral("Rule"));
            // execute returns the number of rows deleted, so 0 means the condition did not exist.
            if (context.db().execute(QStringLiteral("DELETE FROM %1 WHERE cond_id = ?").arg(conds), QVariantList {cond})
                == 0)
                context.fail(QStringLiteral("Condition %1 not found !").arg(cond));
        }});

    registry.add({family.procedure(QStringLiteral("COND_STAT")), {QStringLiteral("P_COND_ID")},
        [family, conds](CallContext& context, const QVariantList& arguments) {
            const qint64 cond = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Condition Id"));
            requireCondition(context, family, cond);
            // status_id flips between 0 and 1. Only activation (current status 0) is checked;
            // deactivation always goes through.
            const int status = context.db()
                                   .scalar(QStringLiteral("SELECT status_id FROM %1 WHERE cond_id = ?").arg(conds),
                                       QVariantList {cond})
                                   .toInt();
            if (status == 0 && isListCondition(context, family, cond))
                requireActiveList(context, family, cond);
            context.db().execute(QStringLiteral("UPDATE %1 SET status_id = 1 - status_id, date_upd = ?, user_upd = ? "
                                                "WHERE cond_id = ?")
                                     .arg(conds),
                QVariantList {Clock::now(), context.user(), cond});
        }});
}

/// The checked operand of a list entry: required and not yet in the condition's list.
QString listOperand(
    const CallContext& context, const PolicyTables& family, const QVariant& value, qint64 condId, qint64 exceptList)
{
    // Duplicates are checked within one condition's list only. Insert passes 0 for exceptList, and
    // update passes the entry's own id, so saving an unchanged operand does not fail.
    const QString operand = PolicyArgs::text(context, value, QStringLiteral("Operand"), operandLength, true);
    if (!context.db()
             .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE cond_id = ? AND operand_1 = ? AND list_id <> ?")
                         .arg(family.table_(QStringLiteral("cond_list"))),
                 QVariantList {condId, operand, exceptList})
             .isNull())
        context.fail(QStringLiteral("Operand %1 is already in the list of this Condition !").arg(operand));
    return operand;
}

/// The condition of a list entry; raises "Operand in List N not found !" when there is none.
qint64 requireListEntry(const CallContext& context, const PolicyTables& family, qint64 listId)
{
    const QVariant cond = context.db().scalar(
        QStringLiteral("SELECT cond_id FROM %1 WHERE list_id = ?").arg(family.table_(QStringLiteral("cond_list"))),
        QVariantList {listId});
    if (cond.isNull())
        context.fail(QStringLiteral("Operand in List %1 not found !").arg(listId));
    return cond.toLongLong();
}

// Registers COND_LIST_INS, COND_LIST_UPD, COND_LIST_DEL and COND_LIST_STAT for one family, with
// the list table name captured.
void registerLists(zx::embedded::ProcedureRegistry& registry, const PolicyTables& family)
{
    const QString list = family.table_(QStringLiteral("cond_list"));
    registry.add({family.procedure(QStringLiteral("COND_LIST_INS")),
        {QStringLiteral("P_COND_ID"), QStringLiteral("P_OPERAND_1"), QStringLiteral("P_STATUS_ID")},
        [family, list](CallContext& context, const QVariantList& arguments) {
            const qint64 cond = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Condition Id"));
            // The condition must exist; its kind and operator are not looked at here.
            requireCondition(context, family, cond);
            const QString operand = listOperand(context, family, arguments.value(1), cond, 0);
            // Adding an entry never removes an active operand, so no list check is made here.
            const qint64 status = PolicyArgs::code(context, arguments.value(2), QStringLiteral("Active"), 0, 1);
            context.db().execute(
                QStringLiteral("INSERT INTO %1(cond_id, operand_1, status_id, date_created, user_created) "
                               "VALUES (?, ?, ?, ?, ?)")
                    .arg(list),
                QVariantList {cond, operand, status, Clock::now(), context.user()});
        }});
    registry.add({family.procedure(QStringLiteral("COND_LIST_UPD")),
        {QStringLiteral("P_LIST_ID"), QStringLiteral("P_OPERAND_1")},
        [family, list](CallContext& context, const QVariantList& arguments) {
            const qint64 id = PolicyArgs::id(context, arguments.value(0), QStringLiteral("List Id"));
            const qint64 cond = requireListEntry(context, family, id);
            const QString operand = listOperand(context, family, arguments.value(1), cond, id);
            // Only the operand text changes and the entry's status stays, so the active-operand
            // rule cannot be broken by this update.
            context.db().execute(
                QStringLiteral("UPDATE %1 SET operand_1 = ?, date_upd = ?, user_upd = ? WHERE list_id = ?").arg(list),
                QVariantList {operand, Clock::now(), context.user(), id});
        }});
    registry.add({family.procedure(QStringLiteral("COND_LIST_DEL")), {QStringLiteral("P_LIST_ID")},
        [family, list](CallContext& context, const QVariantList& arguments) {
            const qint64 id = PolicyArgs::id(context, arguments.value(0), QStringLiteral("List Id"));
            // requireListEntry fails for an unknown id and yields the entry's condition.
            // keepActiveOperand must run before the delete, while the entry is still there to be
            // read.
            keepActiveOperand(context, family, requireListEntry(context, family, id), id);
            context.db().execute(QStringLiteral("DELETE FROM %1 WHERE list_id = ?").arg(list), QVariantList {id});
        }});
    registry.add({family.procedure(QStringLiteral("COND_LIST_STAT")), {QStringLiteral("P_LIST_ID")},
        [family, list](CallContext& context, const QVariantList& arguments) {
            const qint64 id = PolicyArgs::id(context, arguments.value(0), QStringLiteral("List Id"));
            // When the entry is inactive, keepActiveOperand returns early, so activating an entry
            // is never blocked. Deactivating the last active entry of an active list condition is
            // refused.
            keepActiveOperand(context, family, requireListEntry(context, family, id), id);
            context.db().execute(QStringLiteral("UPDATE %1 SET status_id = 1 - status_id, date_upd = ?, user_upd = ? "
                                                "WHERE list_id = ?")
                                     .arg(list),
                QVariantList {Clock::now(), context.user(), id});
        }});
}

} // namespace

// Registers the rule, condition and list procedures for every family that policyFamilies returns,
// giving each family its own procedure names through family.procedure.
void registerRuleProcedures(zx::embedded::ProcedureRegistry& registry)
{
    for (const PolicyTables& family : policyFamilies()) {
        // DML rules carry their object and fine-grained audit settings and have procedures of their own.
        if (family.hasPolicyCache)
            registerRuleWrites(registry, family);
        registerConditions(registry, family);
        registerLists(registry, family);
    }
}

} // namespace zx::server
