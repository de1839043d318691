// What belongs to a security policy: its user lists, its rules' delete and status switch, its
// cached decisions and, for DDL policies, the secured area.
#include "AreaProcedures.h"
#include "FormulaCheck.h"
#include "PolicyTables.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/Procedures.h"

namespace zx::server {

using zx::embedded::CallContext;
using zx::embedded::Clock;

namespace {

// Registers the member procedures of each policy family: USER_INS and USER_DEL for the apply and
// exclude user lists, RULE_DEL and RULE_STAT for rules, CACHE_POL_DEL for families with a policy
// cache, and AREA_INS, AREA_UPD and AREA_DEL for families with a secured area. Each one is a
// lambda that captures the family or its table names and validates arguments through PolicyArgs
// and the local checkers before running one statement on a family table. Deletes and updates aimed
// at a single member use the affected row count to report it missing. AREA_INS in mode 1 depends
// on the session variable that the family's INS procedure stores, so it must follow that insert in
// the same session.
const QString publicUser = QStringLiteral("PUBLIC");
const QStringList areaFactors {
    QStringLiteral("OBJ_OWNER"), QStringLiteral("OBJ_TYPE"), QStringLiteral("OBJ_NAME"), QStringLiteral("DDL_EVENT")};
// Accepted area operators, matched exactly as written; the two that begin with "IS " take no
// operand.
const QStringList operators {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("LIKE"),
    QStringLiteral("NOT LIKE"), QStringLiteral("IN"), QStringLiteral("NOT IN"), QStringLiteral("IS NULL"),
    QStringLiteral("IS NOT NULL")};
constexpr int operandLength = 1024;

// List code 1 is named Users Apply and any other code Users Exclude; callers pass only 1 or 2.
QString listName(qint64 userApply)
{
    return userApply == 1 ? QStringLiteral("Users Apply") : QStringLiteral("Users Exclude");
}

/// A database user or PUBLIC, as the dictionary spells it.
QString userArgument(const CallContext& context, const QVariant& value)
{
    // Required and at most 128 characters. PUBLIC is accepted without a lookup; any other name
    // must match a sys_user username exactly.
    const QString user = PolicyArgs::text(context, value, QStringLiteral("User"), 128, true);
    if (user != publicUser
        && context.db()
               .scalar(QStringLiteral("SELECT 1 FROM sys_user WHERE username = ?"), QVariantList {user})
               .isNull())
        context.fail(QStringLiteral("User %1 does not exist !").arg(user));
    return user;
}

void registerUsers(zx::embedded::ProcedureRegistry& registry, const PolicyTables& family)
{
    // Both user procedures take the policy id, the user and the list code, in that order.
    const QStringList parameters {
        QStringLiteral("P_POLICY_ID"), QStringLiteral("P_USER_ID"), QStringLiteral("P_USER_APPLY")};
    // A user stands on one list of a policy at most: both at once would contradict each other.
    registry.add({family.procedure(QStringLiteral("USER_INS")), parameters,
        [family](CallContext& context, const QVariantList& arguments) {
            const qint64 id = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Policy Id"));
            requirePolicy(context, family, id);
            const QString user = userArgument(context, arguments.value(1));
            const qint64 apply = PolicyArgs::code(context, arguments.value(2), QStringLiteral("User List"), 1, 2);
            // Looks for the user on either list, so adding a user to one list is refused when they
            // already stand on the other. The message names the list where they were found.
            const QVariant present
                = context.db().scalar(QStringLiteral("SELECT user_apply FROM %1 WHERE policy_id = ? AND user_id = ?")
                                          .arg(family.table_(QStringLiteral("user"))),
                    QVariantList {id, user});
            if (!present.isNull())
                context.fail(QStringLiteral("User %1 is already in the %2 list of this policy !")
                                 .arg(user, listName(present.toLongLong())));
            context.db().execute(QStringLiteral("INSERT INTO %1(policy_id, user_id, user_apply, date_created, "
                                                "user_created) VALUES (?, ?, ?, ?, ?)")
                                     .arg(family.table_(QStringLiteral("user"))),
                QVariantList {id, user, apply, Clock::now(), context.user()});
        }});

    registry.add({family.procedure(QStringLiteral("USER_DEL")), parameters,
        [family](CallContext& context, const QVariantList& arguments) {
            const qint64 id = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Policy Id"));
            // Unlike insert, delete does not check the user against sys_user or check that the
            // policy exists. Any delete that matches no row fails with the not-in-list message.
            const QString user = PolicyArgs::text(context, arguments.value(1), QStringLiteral("User"), 128, true);
            const qint64 apply = PolicyArgs::code(context, arguments.value(2), QStringLiteral("User List"), 1, 2);
            const int removed = context.db().execute(
                QStringLiteral("DELETE FROM %1 WHERE policy_id = ? AND user_id = ? AND user_apply = ?")
                    .arg(family.table_(QStringLiteral("user"))),
                QVariantList {id, user, apply});
            // The row must match policy, user and list together, so removing a user from the wrong
            // list also fails.
            if (removed == 0)
                context.fail(
                    QStringLiteral("User %1 is not in the %2 list of this policy !").arg(user, listName(apply)));
        }});
}

void registerRules(zx::embedded::ProcedureRegistry& registry, const PolicyTables& family)
{
    const QString rules = family.table_(QStringLiteral("rule"));
    // Its conditions, their lists and (DML) its cached decisions go with the rule.
    const bool policyFormula = family.policyTypeId != 4;
    registry.add({family.procedure(QStringLiteral("RULE_DEL")), {QStringLiteral("P_RULE_ID")},
        [family, rules, policyFormula](CallContext& context, const QVariantList& arguments) {
            const qint64 id = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Rule Id"));
            // Given the rule table with its code column and the policy table with its name column,
            // so a rule still named in its policy's formula can be refused before the delete.
            if (policyFormula)
                requireUnnamedInFormula(context, rules, QStringLiteral("rule_id"), QStringLiteral("rule_code"), id,
                    family.table, QStringLiteral("policy_id"), QStringLiteral("policy_name"), QStringLiteral("Policy"));
            // The affected row count doubles as the existence check: zero rows means no rule has
            // that id.
            if (context.db().execute(QStringLiteral("DELETE FROM %1 WHERE rule_id = ?").arg(rules), QVariantList {id})
                == 0)
                context.fail(QStringLiteral("Rule %1 not found !").arg(id));
        }});
    registry.add({family.procedure(QStringLiteral("RULE_STAT")), {QStringLiteral("P_RULE_ID")},
        [rules](CallContext& context, const QVariantList& arguments) {
            const qint64 id = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Rule Id"));
            // Flips status_id between 1 and 0 and stamps the update columns. No family check is
            // needed, because the rule id alone selects the row.
            const int changed = context.db().execute(
                QStringLiteral("UPDATE %1 SET status_id = 1 - status_id, date_upd = ?, user_upd = ? WHERE rule_id = ?")
                    .arg(rules),
                QVariantList {Clock::now(), context.user(), id});
            if (changed == 0)
                context.fail(QStringLiteral("Rule %1 not found !").arg(id));
        }});
    // Families without a policy cache get no CACHE_POL_DEL procedure.
    if (!family.hasPolicyCache)
        return;
    registry.add({family.procedure(QStringLiteral("CACHE_POL_DEL")), {QStringLiteral("P_POLICY_ID")},
        [family](CallContext& context, const QVariantList& arguments) {
            const qint64 id = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Policy Id"));
            requirePolicy(context, family, id);
            // Removes every cached decision of the policy; an empty cache is not an error.
            context.db().execute(
                QStringLiteral("DELETE FROM %1 WHERE policy_id = ?").arg(family.table_(QStringLiteral("cache"))),
                QVariantList {id});
        }});
}

/// The operator and operand of an area factor, checked: the operand is required unless the
/// operator is IS [NOT] NULL, which takes none.
QVariantList areaTest(const CallContext& context, const QVariant& oprValue, const QVariant& operandValue)
{
    const QString opr = PolicyArgs::text(context, oprValue, QStringLiteral("Operation Code"), 20, true);
    if (!operators.contains(opr))
        context.fail(
            QStringLiteral("Operation Code %1 is not one of %2 !").arg(opr, operators.join(QStringLiteral(", "))));
    const QString operand = PolicyArgs::text(context, operandValue, QStringLiteral("Operand"), operandLength, false);
    // IS NULL and IS NOT NULL are the null tests. Examples: LIKE with "A%" passes, LIKE with an
    // empty operand fails, and IS NULL with "x" fails.
    const bool nullTest = opr.startsWith(QStringLiteral("IS "));
    if (nullTest && !operand.isEmpty())
        context.fail(QStringLiteral("Operand must be empty for %1 !").arg(opr));
    if (!nullTest && operand.isEmpty())
        context.fail(QStringLiteral("Operand must be completed for %1 !").arg(opr));
    // Returns the operator and the operand, with the operand as SQL NULL when empty, ready to bind
    // as opr_code and operand.
    return {opr, operand.isEmpty() ? QVariant() : QVariant(operand)};
}

QString areaFactor(const CallContext& context, const QVariant& value)
{
    // Required, at most 20 characters, and exactly one of the four names in areaFactors.
    const QString factor = PolicyArgs::text(context, value, QStringLiteral("Area Factor"), 20, true);
    if (!areaFactors.contains(factor))
        context.fail(
            QStringLiteral("Area Factor %1 is not one of %2 !").arg(factor, areaFactors.join(QStringLiteral(", "))));
    return factor;
}

void registerAreas(zx::embedded::ProcedureRegistry& registry, const PolicyTables& family)
{
    const QString areas = family.table_(QStringLiteral("area"));
    // Mode 1: the policy this session inserted last, in the same transaction; mode 2: the id given.
    registry.add({family.procedure(QStringLiteral("AREA_INS")),
        {QStringLiteral("P_MODE"), QStringLiteral("P_POLICY_ID"), QStringLiteral("P_AREA_FACTOR"),
            QStringLiteral("P_OPR_CODE"), QStringLiteral("P_OPERAND")},
        [family, areas](CallContext& context, const QVariantList& arguments) {
            // Mode is 1 or 2; in mode 1 the P_POLICY_ID argument is never read.
            const qint64 mode = PolicyArgs::code(context, arguments.value(0), QStringLiteral("Mode"), 1, 2);
            qint64 id = 0;
            if (mode == 1) {
                // Set by the family's INS procedure in this session; if absent, no policy has been
                // inserted yet.
                const QVariant inserted = context.session().variables.value(family.insertedIdVariable());
                if (inserted.isNull())
                    context.fail(QStringLiteral("No %1 inserted in this session !").arg(family.title));
                id = inserted.toLongLong();
            } else {
                id = PolicyArgs::id(context, arguments.value(1), QStringLiteral("Policy Id"));
            }
            // In both modes the policy must exist in the family table.
            requirePolicy(context, family, id);
            const QString factor = areaFactor(context, arguments.value(2));
            const QVariantList test = areaTest(context, arguments.value(3), arguments.value(4));
            // A policy holds each area factor at most once, so a second insert for the same factor
            // is refused.
            const QVariant present = context.db().scalar(
                QStringLiteral("SELECT 1 FROM %1 WHERE policy_id = ? AND area_factor = ?").arg(areas),
                QVariantList {id, factor});
            if (!present.isNull())
                context.fail(
                    QStringLiteral("Area Factor %1 is already in the Secured Area of this policy !").arg(factor));
            context.db().execute(QStringLiteral("INSERT INTO %1(policy_id, area_factor, opr_code, operand, "
                                                "date_created, user_created) VALUES (?, ?, ?, ?, ?, ?)")
                                     .arg(areas),
                QVariantList {id, factor, test.value(0), test.value(1), Clock::now(), context.user()});
        }});

    registry.add({family.procedure(QStringLiteral("AREA_UPD")),
        {QStringLiteral("P_POLICY_ID"), QStringLiteral("P_AREA_FACTOR"), QStringLiteral("P_OPR_CODE"),
            QStringLiteral("P_OPERAND")},
        [areas](CallContext& context, const QVariantList& arguments) {
            // The policy is not checked separately; a zero row count covers both an unknown policy
            // and a factor the policy does not have.
            const qint64 id = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Policy Id"));
            const QString factor = areaFactor(context, arguments.value(1));
            const QVariantList test = areaTest(context, arguments.value(2), arguments.value(3));
            const int changed = context.db().execute(
                QStringLiteral("UPDATE %1 SET opr_code = ?, operand = ?, date_upd = ?, user_upd = ? "
                               "WHERE policy_id = ? AND area_factor = ?")
                    .arg(areas),
                QVariantList {test.value(0), test.value(1), Clock::now(), context.user(), id, factor});
            if (changed == 0)
                context.fail(
                    QStringLiteral("Area Factor %1 not found in the Secured Area of this policy !").arg(factor));
        }});

    registry.add(
        {family.procedure(QStringLiteral("AREA_DEL")), {QStringLiteral("P_POLICY_ID"), QStringLiteral("P_AREA_FACTOR")},
            [areas](CallContext& context, const QVariantList& arguments) {
                const qint64 id = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Policy Id"));
                const QString factor
                    = PolicyArgs::text(context, arguments.value(1), QStringLiteral("Area Factor"), 20, true);
                const int removed = context.db().execute(
                    QStringLiteral("DELETE FROM %1 WHERE policy_id = ? AND area_factor = ?").arg(areas),
                    QVariantList {id, factor});
                if (removed == 0)
                    context.fail(
                        QStringLiteral("Area Factor %1 not found in the Secured Area of this policy !").arg(factor));
            }});
}

} // namespace

void registerPolicyMemberProcedures(zx::embedded::ProcedureRegistry& registry)
{
    // Every family gets the user and rule procedures; only families with hasAreas also get the
    // area procedures.
    for (const PolicyTables& family : policyFamilies()) {
        registerUsers(registry, family);
        registerRules(registry, family);
        if (family.hasAreas)
            registerAreas(registry, family);
    }
}

} // namespace zx::server
