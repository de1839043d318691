// Security policies of the three families: insert, update, copy, delete and status switch.
#include "AreaProcedures.h"
#include "FormulaCheck.h"
#include "PolicyTables.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/Procedures.h"

#include <QHash>
#include <QRegularExpression>

namespace zx::server {

using zx::embedded::CallContext;
using zx::embedded::Clock;

namespace {

// Registers five procedures for each policy family that policyFamilies() lists, with the suffixes
// INS, UPD, COPY, DEL and STAT added through family.procedure; each one is a lambda that captures
// its PolicyTables by value. Every procedure checks its arguments through PolicyArgs and the
// require helpers before it writes, and stamps the audit columns with Clock::now() and the calling
// user. Table names, setting columns and flags all come from the family, so one body serves every
// family. Insert leaves the new policy id in a session variable for a later secured-area insert.
// Copy walks the policy, then its rules, conditions and condition lists from parent to child, so
// each level can point at the new keys of the level above.
constexpr int nameLength = 200;
constexpr int descLength = 1000;

// Procedure parameter name of a setting: a column "max_rows" gives "P_MAX_ROWS". Insert and update
// build their parameter lists from these in setting order, and that order fixes the argument
// positions their lambdas read.
QString parameterOf(const PolicySetting& setting)
{
    return QStringLiteral("P_") + setting.column.toUpper();
}

// Column names in setting order, so they line up with the values each procedure appends in the
// same loop order.
QStringList columnsOf(const std::vector<PolicySetting>& settings)
{
    QStringList columns;
    for (const PolicySetting& setting : settings)
        columns.append(setting.column);
    return columns;
}

/// The checked name; refused when another policy of the family (not exceptId) has it.
QString policyName(const CallContext& context, const PolicyTables& family, const QVariant& value, qint64 exceptId)
{
    // The name must be given and fit nameLength. The lookup then asks whether any other row of the
    // family table holds it. Insert and copy pass 0 as exceptId, while update passes the policy's
    // own id so the policy may keep its current name.
    const QString name = PolicyArgs::text(context, value, QStringLiteral("Policy Name"), nameLength, true);
    const QVariant other = context.db().scalar(
        QStringLiteral("SELECT 1 FROM %1 WHERE policy_name = ? AND policy_id <> ?").arg(family.table),
        QVariantList {name, exceptId});
    if (!other.isNull())
        context.fail(QStringLiteral("%1 %2 already exists !").arg(family.title, name));
    return name;
}

// Optional description of at most descLength characters; an empty text is stored as SQL NULL
// rather than as an empty string.
QVariant policyDesc(const CallContext& context, const QVariant& value)
{
    const QString desc = PolicyArgs::text(context, value, QStringLiteral("Policy Description"), descLength, false);
    return desc.isEmpty() ? QVariant() : QVariant(desc);
}

/// The columns of a table that a copy takes over: all but its key, its parent key, its code and
/// the audit columns, which the copy gets anew.
QStringList copiedColumns(const CallContext& context, const QString& table, const QStringList& skipped)
{
    // Audit columns are never copied: a copy gets its own date_created and user_created, and its
    // date_upd and user_upd stay null.
    static const QStringList audit {QStringLiteral("date_upd"), QStringLiteral("user_upd"),
        QStringLiteral("date_created"), QStringLiteral("user_created")};
    QStringList columns;
    for (const QVariantList& row : context.db().rows(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
        const QString column = row.value(1).toString();
        if (!skipped.contains(column) && !audit.contains(column))
            columns.append(column);
    }
    return columns;
}

/// Code renames of a copy: "[R000001]" becomes "[R000007]".
using CodeMap = QHash<QString, QString>;

QVariant renameCodes(const QVariant& formula, const CodeMap& codes)
{
    // A null formula stays null instead of becoming an empty string.
    if (formula.isNull())
        return formula;
    // Matches each bracketed token, brackets included, and captures what lies between them; nested
    // brackets are not recognised.
    static const QRegularExpression token(QStringLiteral(R"(\[([^\]]*)\])"));
    QString text = formula.toString();
    QString result;
    qsizetype last = 0;
    for (auto it = token.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        result += text.mid(last, match.capturedStart() - last);
        // A code missing from the map is written back unchanged. Example: "[R1] OR [R2]" with R1
        // mapped to R7 gives "[R7] OR [R2]". Text between and around the tokens is copied as is.
        result += QLatin1Char('[') + codes.value(match.captured(1), match.captured(1)) + QLatin1Char(']');
        last = match.capturedEnd();
    }
    // Appends the tail after the last token; with no token at all, the whole text comes back.
    return result + text.mid(last);
}

/// Copies the child rows of one parent to another; returns the new key of each old key and
/// the new code of each old code. reset columns are left null in the copies.
struct CopiedRows
{
    // Old primary key to the key the copy received; used to copy each row's own children.
    QHash<qint64, qint64> keys;
    // Old code to the code the database assigned to the copy; used to rewrite formulas.
    CodeMap codes;
};

CopiedRows copyChildren(const CallContext& context, const QString& table, const QString& key, const QString& parent,
    const QString& code, qint64 fromParent, qint64 toParent, const QStringList& reset = {})
{
    auto& db = context.db();
    // Key, parent key and code are left out. The parent is bound explicitly, and the key and code
    // are whatever the insert assigns, which is why the new code is read back after each insert.
    QStringList columns = copiedColumns(context, table, {key, parent, code});
    for (const QString& column : reset)
        columns.removeAll(column);
    // The column list carries its own trailing separator so the template can place it in front of
    // date_created. Columns a and b give "a, b, " and thus "a, b, date_created"; with no columns
    // only the audit pair remains.
    const QString list = columns.isEmpty() ? QString() : columns.join(QStringLiteral(", ")) + QStringLiteral(", ");
    const QString insert = QStringLiteral("INSERT INTO %1(%2, %3date_created, user_created) SELECT ?, %3?, ? FROM %1 "
                                          "WHERE %4 = ?")
                               .arg(table, parent, list, key);
    CopiedRows copied;
    // Rows are copied one at a time in key order, so new keys and codes are handed out in the
    // source's order. The result maps every copied row.
    const auto rows
        = db.rows(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? ORDER BY %1").arg(key, code, table, parent),
            QVariantList {fromParent});
    for (const QVariantList& row : rows) {
        // Binds, in order: the new parent, the creation time, the user, and the old key that
        // selects the source row.
        db.execute(insert, QVariantList {toParent, Clock::now(), context.user(), row.value(0)});
        const qint64 newKey = db.lastInsertRowId();
        copied.keys.insert(row.value(0).toLongLong(), newKey);
        const QVariant newCode
            = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(code, table, key), QVariantList {newKey});
        copied.codes.insert(row.value(1).toString(), newCode.toString());
    }
    return copied;
}

/// Rewrites the formula of a copied row with the codes of the copied children.
void renameFormula(
    const CallContext& context, const QString& table, const QString& key, qint64 id, const CodeMap& codes)
{
    // Reads the copy's formula, which still names the source's child codes, and writes it back
    // with renameCodes applied; a null formula stays null.
    const QVariant formula
        = context.db().scalar(QStringLiteral("SELECT formula FROM %1 WHERE %2 = ?").arg(table, key), QVariantList {id});
    context.db().execute(QStringLiteral("UPDATE %1 SET formula = ? WHERE %2 = ?").arg(table, key),
        QVariantList {renameCodes(formula, codes), id});
}

// Copies a policy with its children. Every refusal comes before the first write, because the
// source, name and description checks all run first.
void copyPolicy(CallContext& context, const PolicyTables& family, const QVariantList& arguments)
{
    auto& db = context.db();
    const qint64 source = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Policy Id"));
    requirePolicy(context, family, source);
    // The copy is a new policy: its name may be no other's, the source's included.
    const QString name = policyName(context, family, arguments.value(1), 0);
    const QVariant desc = policyDesc(context, arguments.value(2));

    // Copies the update settings plus status_id from the source, so the copy starts in the
    // source's state; policy_name and policy_desc come from the arguments instead.
    const QString settings
        = (columnsOf(family.updateSettings) << QStringLiteral("status_id")).join(QStringLiteral(", "));
    db.execute(QStringLiteral("INSERT INTO %1(policy_name, policy_desc, %2, date_created, user_created) "
                              "SELECT ?, ?, %2, ?, ? FROM %1 WHERE policy_id = ?")
                   .arg(family.table, settings),
        QVariantList {name, desc, Clock::now(), context.user(), source});
    // The copy's key, which becomes the parent of every child row copied below.
    const qint64 copy = db.lastInsertRowId();

    const QString rules = family.table_(QStringLiteral("rule"));
    const QString conds = family.table_(QStringLiteral("cond"));
    // A DML rule's fine-grained audit policy is the source rule's own; the copy gets its own later.
    const QStringList ruleReset
        = family.hasPolicyCache ? QStringList() : QStringList {QStringLiteral("fga_policy_name")};
    // Rules are copied first so that each condition can be attached to its new rule. Families with
    // a policy cache reset nothing; the other families leave fga_policy_name null on the copied
    // rules.
    const CopiedRows copiedRules = copyChildren(context, rules, QStringLiteral("rule_id"), QStringLiteral("policy_id"),
        QStringLiteral("rule_code"), source, copy, ruleReset);
    // For each old-to-new rule pair, the rule's conditions move to the new rule. The rule's own
    // formula is then renamed with the codes those conditions have just received.
    for (auto rule = copiedRules.keys.cbegin(); rule != copiedRules.keys.cend(); ++rule) {
        const CopiedRows copiedConds = copyChildren(context, conds, QStringLiteral("cond_id"),
            QStringLiteral("rule_id"), QStringLiteral("cond_code"), rule.key(), rule.value());
        for (auto cond = copiedConds.keys.cbegin(); cond != copiedConds.keys.cend(); ++cond) {
            // Condition list entries have no codes of their own, so they are copied by a plain
            // insert-select under the new condition id.
            db.execute(QStringLiteral("INSERT INTO %1(cond_id, operand_1, status_id, date_created, user_created) "
                                      "SELECT ?, operand_1, status_id, ?, ? FROM %1 WHERE cond_id = ? ORDER BY list_id")
                           .arg(family.table_(QStringLiteral("cond_list"))),
                QVariantList {cond.value(), Clock::now(), context.user(), cond.key()});
        }
        // Runs after this rule's conditions exist and uses only their codes.
        renameFormula(context, rules, QStringLiteral("rule_id"), rule.value(), copiedConds.codes);
    }
    // Only families whose update settings include formula have a policy-level formula. It is
    // renamed with the new rule codes once every rule has been copied.
    if (columnsOf(family.updateSettings).contains(QStringLiteral("formula")))
        renameFormula(context, family.table, QStringLiteral("policy_id"), copy, copiedRules.codes);

    // User rows are copied together with their apply flag, so both the apply and the exclude lists
    // carry over.
    db.execute(QStringLiteral("INSERT INTO %1(policy_id, user_id, user_apply, date_created, user_created) "
                              "SELECT ?, user_id, user_apply, ?, ? FROM %1 WHERE policy_id = ?")
                   .arg(family.table_(QStringLiteral("user"))),
        QVariantList {copy, Clock::now(), context.user(), source});
    // The secured area exists only for families with hasAreas.
    if (family.hasAreas) {
        db.execute(QStringLiteral("INSERT INTO %1(policy_id, area_factor, opr_code, operand, date_created, "
                                  "user_created) SELECT ?, area_factor, opr_code, operand, ?, ? FROM %1 "
                                  "WHERE policy_id = ?")
                       .arg(family.table_(QStringLiteral("area"))),
            QVariantList {copy, Clock::now(), context.user(), source});
    }
}

// Adds the family's five procedures. Each lambda holds its own copy of the family, so it outlives
// this call.
void registerFamily(zx::embedded::ProcedureRegistry& registry, const PolicyTables& family)
{
    // Argument order is name, description, then the insert settings, so setting i is read from
    // argument i + 2.
    QStringList insertParameters {QStringLiteral("P_POLICY_NAME"), QStringLiteral("P_POLICY_DESC")};
    for (const PolicySetting& setting : family.insertSettings)
        insertParameters.append(parameterOf(setting));
    // The new policy is active. Nothing commits: the DDL add inserts the secured area in the same
    // transaction, finding the policy through the id remembered for the session.
    registry.add({family.procedure(QStringLiteral("INS")), insertParameters,
        [family](CallContext& context, const QVariantList& arguments) {
            // Values are collected in the column order of the statement below: name, description,
            // settings, then creation time and user. status_id is the literal 1.
            QVariantList values {
                policyName(context, family, arguments.value(0), 0), policyDesc(context, arguments.value(1))};
            for (size_t i = 0; i < family.insertSettings.size(); ++i)
                values.append(PolicyArgs::setting(context, arguments.value(int(i) + 2), family.insertSettings[i]));
            values << Clock::now() << context.user();
            // One placeholder is generated per setting: two settings give "?, ?".
            const QStringList columns = columnsOf(family.insertSettings);
            context.db().execute(
                QStringLiteral("INSERT INTO %1(policy_name, policy_desc, %2, status_id, date_created, user_created) "
                               "VALUES (?, ?, %3, 1, ?, ?)")
                    .arg(family.table, columns.join(QStringLiteral(", ")),
                        QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                values);
            // Stored per session under the family's variable so that AREA_INS in mode 1 can find
            // this policy without its id. A later insert in the same session overwrites it.
            context.session().variables.insert(family.insertedIdVariable(), context.db().lastInsertRowId());
        }});

    QStringList updateParameters {
        QStringLiteral("P_POLICY_ID"), QStringLiteral("P_POLICY_NAME"), QStringLiteral("P_POLICY_DESC")};
    for (const PolicySetting& setting : family.updateSettings)
        updateParameters.append(parameterOf(setting));
    registry.add({family.procedure(QStringLiteral("UPD")), updateParameters,
        [family](CallContext& context, const QVariantList& arguments) {
            // The id is read and checked first; after that, argument i + 3 feeds setting i.
            const qint64 id = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Policy Id"));
            requirePolicy(context, family, id);
            QVariantList values {
                policyName(context, family, arguments.value(1), id), policyDesc(context, arguments.value(2))};
            QStringList assignments;
            for (size_t i = 0; i < family.updateSettings.size(); ++i) {
                // The formula check that follows runs on the value just appended and compares it
                // with the rule codes currently stored for this policy.
                values.append(PolicyArgs::setting(context, arguments.value(int(i) + 3), family.updateSettings[i]));
                assignments.append(family.updateSettings[i].column + QStringLiteral(" = ?"));
                // A policy formula names the policy's rules.
                if (family.updateSettings[i].column == QLatin1String("formula"))
                    requireSoundFormula(context, values.last(),
                        QStringLiteral("SELECT rule_code FROM %1 WHERE policy_id = ?")
                            .arg(family.table_(QStringLiteral("rule"))),
                        id, QStringLiteral("this policy's rules"));
            }
            // Bind order follows the SET list: name, description, settings, date_upd and user_upd,
            // with the id last for WHERE.
            values << Clock::now() << context.user() << id;
            context.db().execute(QStringLiteral("UPDATE %1 SET policy_name = ?, policy_desc = ?, %2, date_upd = ?, "
                                                "user_upd = ? WHERE policy_id = ?")
                                     .arg(family.table, assignments.join(QStringLiteral(", "))),
                values);
        }});

    // The copy takes the settings, rules with their conditions and lists, users and secured area,
    // with new codes; formulas name the new codes. Cached decisions stay with the source.
    registry.add({family.procedure(QStringLiteral("COPY")),
        {QStringLiteral("P_POLICY_ID"), QStringLiteral("P_POLICY_NAME"), QStringLiteral("P_POLICY_DESC")},
        [family](CallContext& context, const QVariantList& arguments) { copyPolicy(context, family, arguments); }});

    // Everything that belongs to the policy goes with it (the foreign keys cascade).
    registry.add({family.procedure(QStringLiteral("DEL")), {QStringLiteral("P_POLICY_ID")},
        [family](CallContext& context, const QVariantList& arguments) {
            const qint64 id = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Policy Id"));
            requirePolicy(context, family, id);
            // requireUnwatched receives the family's policy type id and this policy's id, and runs
            // before anything is deleted.
            requireUnwatched(context, family.policyTypeId, id);
            context.db().execute(
                QStringLiteral("DELETE FROM %1 WHERE policy_id = ?").arg(family.table), QVariantList {id});
        }});

    registry.add({family.procedure(QStringLiteral("STAT")), {QStringLiteral("P_POLICY_ID")},
        [family](CallContext& context, const QVariantList& arguments) {
            const qint64 id = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Policy Id"));
            requirePolicy(context, family, id);
            // Toggles the status between 1 and 0: 1 becomes 0 and 0 becomes 1.
            context.db().execute(QStringLiteral("UPDATE %1 SET status_id = 1 - status_id, date_upd = ?, user_upd = ? "
                                                "WHERE policy_id = ?")
                                     .arg(family.table),
                QVariantList {Clock::now(), context.user(), id});
        }});
}

} // namespace

void registerPolicyProcedures(zx::embedded::ProcedureRegistry& registry)
{
    // Each family from policyFamilies() gets its own set of five procedures.
    for (const PolicyTables& family : policyFamilies())
        registerFamily(registry, family);
}

} // namespace zx::server
