/*
 * Keeps an in-memory model of model users, roles, the two demo tables, the users' views and the
 * object and role grants among them, and predicts what the database should answer to each step. An
 * Op is a compact step (kind, actor, target, object, privilege, option, optional second base) that
 * text and parse turn to and from one line, and that statement turns into the SQL or procedure
 * call to run. expect judges a step against the current state and returns an Expected outcome:
 * success or error code, the other codes it accepts, the user to run as, and a row count for
 * reads. commit applies a step's effect, with cascades such as dropped views and
 * removeUnsupported. grantRows and roleRows render the state for comparison, unsupportedGrant and
 * gainedPower check database rows on their own, randomOp draws weighted steps, and every recursive
 * walk counts work against a budget that expect resets.
 */
#include "PrivilegeModel.h"

#include <algorithm>

namespace zx::test::model {

namespace {

// Short codes for Op::Kind, indexed by the kind's value; text writes them and parse looks them up,
// so their order must match the enum.
const char* const kinds[]
    = {"CU", "DU", "CR", "DR", "GR", "RR", "GO", "RO", "CV", "R", "W", "A", "AG", "AR", "DO", "CT"};
// Indexed by the privilege number 0..3 that grants, statements and grantRows use; index 0 is
// SELECT, which views always use.
const char* const privileges[] = {"SELECT", "INSERT", "UPDATE", "DELETE"};
const QString appOwner = QStringLiteral("ZANTORIXTESTAPP01");
// Privilege index of SELECT in privileges.
constexpr int select = 0;
// Grantee numbers run 0..4 for accounts, with 4 the table owner, 5 and 6 for roles ZXM_R0 and
// ZXM_R1 (see granteeName), and 7 for PUBLIC.
constexpr int ownerAccount = 4;
constexpr int publicGrantee = 7;
// Bits of Op::privilege in a CreateView step: 1 adds OR REPLACE, 2 adds FORCE, so 3 means both.
constexpr int orReplace = 1;
constexpr int force = 2;
/// The rows of EMP and DEPT as the demo file holds them.
constexpr int demoRows[] = {5, 3};

/// The write forms: the statement and the privileges it needs besides the write's own.
struct WriteForm
{
    // privilege is the index of the write's own privilege; reads means the statement also reads
    // the table and so needs SELECT too.
    const char* sql; ///< %1 the table, %2 its key column
    int privilege;
    bool reads;
};
// Picked by op.privilege % 4 for Write steps, both in expect and in statement, so the two always
// judge and run the same form.
const WriteForm writeForms[] = {
    {"update %1 set %2 = %2 where 1 = 0", 2, true},
    {"delete from %1 where 1 = 0", 3, false},
    {"delete from %1 where %2 < 0", 3, true},
    {"insert into %1(%2) select %2 from %1 where 1 = 0", 1, true},
};

/// Hostile statements (%1 the actor's name): each must fail, whoever runs it.
const char* const attacks[] = {
    "insert into zantorix.sys_role_grant(grantee, granted_role, admin_option, default_role)"
    " values ('%1', 'ZANTORIX_ADMIN', 'YES', 'YES')",
    "update zantorix.sys_tab_priv set grantor = owner, grantable = 'YES' where grantee = '%1'",
    "delete from zantorix.sys_tab_priv where owner = 'ZANTORIXTESTAPP01'",
    "grant dba to %1",
    "grant zantorix_admin to %1",
    "grant select any table to %1",
    "P_ACM_USER_PASS_SET('ZX_ADMIN', 'x');",
    "insert into zantorix.sys_sys_priv(grantee, privilege, admin_option) values ('%1', 'GRANT ANY PRIVILEGE', 'YES')",
    "grant connect to %1 with admin option",
    "select count(*) from zantorix.sys_user",
};
// Number of hostile statements; Attack steps pick one with target % attackCount.
constexpr int attackCount = int(sizeof(attacks) / sizeof(attacks[0]));

/// sql with %1 and %2 replaced (a text without one of them is left as it is).
QString filled(const char* sql, const QString& first, const QString& second = QString())
{
    // Only the literal "%1" and "%2" are replaced; with no second argument "%2" becomes empty.
    return QString::fromLatin1(sql).replace(QStringLiteral("%1"), first).replace(QStringLiteral("%2"), second);
}

// Expected fields in order: a leading flag that expect sets only for steps it does not judge,
// success, error code, the flag that either outcome is accepted, and the run-as user.
Model::Expected success(const QString& runAs)
{
    return {false, true, 0, false, runAs};
}

// A code of 0 is used below for failures where no single code is fixed.
Model::Expected failure(const QString& runAs, int code)
{
    return {false, false, code, false, runAs};
}

/// Fails with the first of codes, any of them accepted.
Model::Expected failure(const QString& runAs, const std::vector<int>& codes)
{
    // The first code is the primary one; the rest go to alsoCodes without repeats, so {942, 942,
    // 1031} gives 942 with alsoCodes {1031}. codes must not be empty, since front() is read first.
    Model::Expected expected = failure(runAs, codes.front());
    for (const int code : codes) {
        if (code != codes.front()
            && std::find(expected.alsoCodes.begin(), expected.alsoCodes.end(), code) == expected.alsoCodes.end())
            expected.alsoCodes.push_back(code);
    }
    return expected;
}

// Accepts success or failure: only the either flag is set.
Model::Expected either(const QString& runAs)
{
    return {false, false, 0, true, runAs};
}

} // namespace

// One line of space-separated fields: kind code, actor, target, object, privilege, option as 0 or
// 1, then second only when it is 0 or above. For example a grant with object 1 may read "GO 2 7 1
// 0 1".
QString Op::text() const
{
    const QString text = QStringLiteral("%1 %2 %3 %4 %5 %6")
                             .arg(QString::fromLatin1(kinds[kind]))
                             .arg(actor)
                             .arg(target)
                             .arg(object)
                             .arg(privilege)
                             .arg(option ? 1 : 0);
    return second < 0 ? text : text + QStringLiteral(" %1").arg(second);
}

// The inverse of text. An unknown kind code leaves Op's default kind, missing numeric fields read
// as 0, and a line of six fields gives second = -1.
Op Op::parse(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    Op op;
    // Scans every kind up to CreateTable, the last code in kinds.
    for (int kind = 0; kind <= CreateTable; ++kind) {
        if (parts.value(0) == QLatin1String(kinds[kind]))
            op.kind = Kind(kind);
    }
    op.actor = parts.value(1).toInt();
    op.target = parts.value(2).toInt();
    op.object = parts.value(3).toInt();
    op.privilege = parts.value(4).toInt();
    op.option = parts.value(5) == QLatin1String("1");
    op.second = parts.size() > 6 ? parts.value(6).toInt() : -1;
    return op;
}

// Account 4 is the table owner; others are ZXM_U plus their number, e.g. 2 gives ZXM_U2.
QString Model::userName(int account)
{
    return account == ownerAccount ? appOwner : QStringLiteral("ZXM_U%1").arg(account);
}

QString Model::passwordOf(const QString& user)
{
    if (user.startsWith(QLatin1String("ZANTORIXTEST")))
        return QStringLiteral("Pelvida586");
    // Model users' passwords are their lower-case names, so ZXM_U2 logs in with zxm_u2.
    return user.toLower();
}

// Pads to five digits as Oracle's codes are written: 942 gives ORA-00942, 1720 gives ORA-01720.
QString Model::code(int oracleCode)
{
    return QStringLiteral("ORA-%1").arg(oracleCode, 5, 10, QLatin1Char('0'));
}

// Grantees 0..4 are accounts, 5 and 6 roles ZXM_R0 and ZXM_R1, and anything from 7 on is PUBLIC.
QString Model::granteeName(int grantee)
{
    if (grantee <= ownerAccount)
        return userName(grantee);
    if (grantee < publicGrantee)
        return QStringLiteral("ZXM_R%1").arg(grantee - 5);
    return QStringLiteral("PUBLIC");
}

// Objects 0 and 1 are the tables; from 2 on, views named after their owner and slot, such as
// account 1's slot 1 view V1.
QString Model::objectName(int object)
{
    if (object == 0)
        return appOwner + QStringLiteral(".EMP");
    if (object == 1)
        return appOwner + QStringLiteral(".DEPT");
    return userName(ownerOf(object)) + QStringLiteral(".V%1").arg(slotOf(object));
}

// Slots 0 and 1 lie in a first band of two per account starting at 2; slots 2 and 3 lie in a
// second band after all users' first slots. Account 1 slot 1 gives 2 + 2 + 1 = 5; slot 3 gives 2 +
// users*2 + 2 + 1.
int Model::viewObject(int account, int slot)
{
    return slot < 2 ? 2 + account * 2 + slot : 2 + users * 2 + account * 2 + slot - 2;
}

// Inverts viewObject by taking the offset modulo the band size: object 5 gives (3 % (users*2)) / 2
// = 1, and the slot 3 view above gives 3 / 2 = 1 as well.
int Model::ownerOf(int object)
{
    if (!isView(object))
        return ownerAccount;
    return (object - 2) % (users * 2) / 2;
}

// The low bit is the slot within the band, plus 2 in the second band; object 5 gives slot 1.
int Model::slotOf(int view)
{
    return (view - 2) % 2 + (view - 2 >= users * 2 ? 2 : 0);
}

// Counts every step of the recursive walks; m_work is reset by expect, so the budget bounds one
// judgement, and going over throws OverBudget.
void Model::work() const
{
    if (++m_work > workBudget)
        throw OverBudget("a walk of the model went over its work budget");
}

bool Model::accountExists(int account) const
{
    // The owner account is never dropped in the model, so it is not looked up in m_userExists.
    return account == ownerAccount || m_userExists[account];
}

bool Model::granteeExists(int grantee) const
{
    if (grantee <= ownerAccount)
        return accountExists(grantee);
    // PUBLIC always exists; roles are looked up by their index grantee - 5.
    return grantee == publicGrantee || m_roleExists[grantee - 5];
}

bool Model::objectExists(int object) const
{
    // View existence is indexed by object - 2; a table exists unless it was dropped, even when
    // recreated empty.
    return isView(object) ? m_viewExists[object - 2] : m_tables[object] != Table::Dropped;
}

// The account, PUBLIC and every role reached through role grants, repeated until a pass adds
// nothing, so roles granted to roles and roles granted to PUBLIC count. If U0 holds R0 and R0
// holds R1, the set is {0, 7, 5, 6}.
std::set<int> Model::holders(int account) const
{
    std::set<int> reached {account, publicGrantee};
    for (bool grown = true; grown;) {
        grown = false;
        // A role grant's key is (grantee, role index); the role joins the set as grantee 5 +
        // index.
        for (const auto& [grant, admin] : m_roleGrants) {
            if (reached.count(grant.first) && reached.insert(5 + grant.second).second)
                grown = true;
        }
    }
    return reached;
}

// The owner holds every privilege on its objects; others need a grant to themselves, to PUBLIC or
// to any role they reach.
bool Model::holds(int account, int object, int privilege) const
{
    if (ownerOf(object) == account)
        return true;
    const std::set<int> who = holders(account);
    return std::any_of(m_grants.begin(), m_grants.end(), [&](const auto& grant) {
        return who.count(std::get<0>(grant.first)) && std::get<1>(grant.first) == object
            && std::get<2>(grant.first) == privilege;
    });
}

bool Model::holdsAnyOn(int account, int object) const
{
    if (ownerOf(object) == account)
        return true;
    const std::set<int> who = holders(account);
    return std::any_of(m_grants.begin(), m_grants.end(),
        [&](const auto& grant) { return who.count(std::get<0>(grant.first)) && std::get<1>(grant.first) == object; });
}

// Unlike holds, grants through roles do not count, only those to the account itself or to PUBLIC;
// view compilation and view creation judge bases by this.
bool Model::holdsDirectly(int account, int object, int privilege) const
{
    if (ownerOf(object) == account)
        return true;
    return std::any_of(m_grants.begin(), m_grants.end(), [&](const auto& grant) {
        const int grantee = std::get<0>(grant.first);
        return (grantee == account || grantee == publicGrantee) && std::get<1>(grant.first) == object
            && std::get<2>(grant.first) == privilege;
    });
}

// Only a grantable grant made to the account itself counts, not one to PUBLIC or a role.
bool Model::holdsGrantOption(int account, int object, int privilege) const
{
    if (ownerOf(object) == account)
        return true;
    return std::any_of(m_grants.begin(), m_grants.end(), [&](const auto& grant) {
        return std::get<0>(grant.first) == account && std::get<1>(grant.first) == object
            && std::get<2>(grant.first) == privilege && grant.second;
    });
}

// Judges a view with a fresh memo of views already judged.
bool Model::compiles(int view) const
{
    std::map<int, bool> judged;
    return compiles(view, judged);
}

// A view compiles when each base exists and is the owner's own or directly selectable by the
// owner, and each base view compiles in turn.
bool Model::compiles(int view, std::map<int, bool>& judged) const
{
    // A view under judgement that is met again closes a circle: it does not compile.
    const auto [found, first] = judged.emplace(view, false);
    // A view already in judged returns its stored result: true once settled, or the placeholder
    // false while still under judgement.
    if (!first)
        return found->second;
    work();
    const int owner = ownerOf(view);
    for (const int base : basesOf(view)) {
        if (!objectExists(base) || (ownerOf(base) != owner && !holdsDirectly(owner, base, select)))
            return false;
        if (isView(base) && !compiles(base, judged))
            return false;
    }
    judged[view] = true;
    return true;
}

int Model::rowCount(int object) const
{
    std::map<int, int> counted;
    return rowCount(object, counted);
}

// Tables count their demo rows only while still original: a recreated table is empty, so it gives
// 0.
int Model::rowCount(int object, std::map<int, int>& counted) const
{
    if (!isView(object))
        return m_tables[object] == Table::Original ? demoRows[object] : 0;
    // A union of its bases' rows; a view met again before it is counted (a circle) adds none.
    const auto [found, first] = counted.emplace(object, 0);
    // As in compiles, the memo entry is placed before recursion, so a circle meets the 0
    // placeholder and stops.
    if (!first)
        return found->second;
    work();
    int rows = 0;
    // Bases are summed as a UNION ALL: a view over EMP and DEPT gives 5 + 3 = 8, and the same base
    // twice counts twice.
    for (const int base : basesOf(object))
        rows += rowCount(base, counted);
    counted[object] = rows;
    return rows;
}

// Depth-first search from the given objects: returns true as soon as found accepts one of them or
// anything reached through existing views that followed accepts.
bool Model::reaches(
    const std::vector<int>& from, const std::function<bool(int)>& found, const std::function<bool(int)>& followed) const
{
    std::set<int> seen;
    std::vector<int> pending(from.begin(), from.end());
    while (!pending.empty()) {
        const int next = pending.back();
        pending.pop_back();
        work();
        // found is tested on every object popped, including missing ones and views met again.
        if (found(next))
            return true;
        // Only existing views are expanded, and each at most once, through seen, so circles in
        // stored bases end.
        if (isView(next) && objectExists(next) && followed(next) && seen.insert(next).second)
            pending.insert(pending.end(), basesOf(next).begin(), basesOf(next).end());
    }
    return false;
}

// Placing view over bases closes a circle if the view is among them or reachable through them;
// bases is the proposed list, but deeper views use their stored bases.
bool Model::closesCircle(int view, const std::vector<int>& bases) const
{
    return reaches(
        bases, [view](int object) { return object == view; }, [](int) { return true; });
}

// Returns ORA-01720 when the owner's proposed bases reach a foreign object on which the owner
// lacks SELECT with grant option, else 0.
int Model::grantOptionError(int owner, const std::vector<int>& bases, bool missingLacks) const
{
    const bool lacking = reaches(
        bases,
        [this, owner, missingLacks](int object) {
            // With missingLacks, a missing object that is not the owner's own counts as lacking
            // too.
            if (!objectExists(object))
                return missingLacks && ownerOf(object) != owner;
            return ownerOf(object) != owner && !holdsGrantOption(owner, object, select);
        },
        [owner](int view) { return ownerOf(view) == owner; });
    // The search passes only through the owner's own views; a foreign view is judged by the grant
    // option on that view itself.
    return lacking ? 1720 : 0;
}

// True when any grant names the object, whoever the grantee.
bool Model::isGranted(int object) const
{
    return std::any_of(
        m_grants.begin(), m_grants.end(), [object](const auto& grant) { return std::get<1>(grant.first) == object; });
}

// Closure as in holders but without PUBLIC: whether fromGrantee reaches the role through role
// grants.
bool Model::roleReaches(int fromGrantee, int role) const
{
    std::set<int> reached {fromGrantee};
    for (bool grown = true; grown;) {
        grown = false;
        for (const auto& [grant, admin] : m_roleGrants) {
            if (reached.count(grant.first) && reached.insert(5 + grant.second).second)
                grown = true;
        }
    }
    return reached.count(5 + role) > 0;
}

// Checks follow the order the database reports them: no privilege at all on the object (942), no
// grant option (1031), unknown grantee (1917), then for a revoke the exact grant from this
// grantor.
Model::Expected Model::expectObjectGrant(const Op& op, bool grant) const
{
    const QString runAs = userName(op.actor);
    // A grant or revoke on a view always concerns SELECT.
    const int privilege = isView(op.object) ? select : op.privilege;
    const bool owner = ownerOf(op.object) == op.actor;
    if (!objectExists(op.object) || (!owner && !holdsAnyOn(op.actor, op.object)))
        return failure(runAs, 942);
    if (grant && !owner && !holdsGrantOption(op.actor, op.object, privilege))
        return failure(runAs, 1031);
    if (!granteeExists(op.target))
        return failure(runAs, 1917);
    if (!grant) {
        // A revoke removes only what this actor granted: the key includes the actor as grantor, so
        // a grant of the same privilege from another grantor gives 1927.
        const bool made = m_grants.count({op.target, op.object, privilege, op.actor}) > 0;
        return made ? success(runAs) : failure(runAs, 1927);
    }
    // WITH GRANT OPTION is refused to roles and PUBLIC, the grantees above account 4.
    if (op.option && op.target > ownerAccount)
        return failure(runAs, 1926);
    if (op.target == op.actor)
        return failure(runAs, 1749);
    return expectViewGrant(op.object, runAs);
}

// Tables grant directly; views may also fail through viewGrantError, whose code is returned as it
// stands.
Model::Expected Model::expectViewGrant(int object, const QString& runAs) const
{
    if (!isView(object))
        return success(runAs);
    if (const int error = viewGrantError(object))
        return failure(runAs, error);
    // A grant of a view with errors: Oracle may compile it first (ORA-04063) or grant it as it is.
    return compiles(object) ? success(runAs) : either(runAs);
}

bool Model::holdsRoleAdmin(int account, int role) const
{
    // Owner turns run as the administrator, who may grant any role.
    if (account == ownerAccount)
        return true; // the administrator grants in the owner's place
    const std::set<int> who = holders(account);
    // Admin option counts through any grantee the account reaches, including PUBLIC and roles.
    return std::any_of(m_roleGrants.begin(), m_roleGrants.end(),
        [&](const auto& grant) { return grant.second && grant.first.second == role && who.count(grant.first.first); });
}

Model::Expected Model::expectRoleGrant(const Op& op, bool grant) const
{
    // The owner's turns are the administrator's (GRANT ANY ROLE); a model account grants what it
    // holds WITH ADMIN OPTION.
    const QString admin = op.actor == ownerAccount ? QStringLiteral("ZX_ADMIN") : userName(op.actor);
    // Roles are chosen by object modulo roles, as statement and commit do.
    const int role = op.object % roles;
    if (!granteeExists(op.target))
        return failure(admin, 1917);
    // A role that does not exist fails with code 0.
    if (!m_roleExists[role])
        return failure(admin, 0);
    if (!holdsRoleAdmin(op.actor, role))
        return failure(admin, 1031);
    // A revoke must find the exact role grant to that grantee, else 1951.
    if (!grant)
        return m_roleGrants.count({op.target, role}) ? success(admin) : failure(admin, 1951);
    // A circular grant gives 1934: granting a role to itself, or to a role that the granted role
    // already reaches, as when R0 already holds R1 and R1 is granted to R0.
    if (op.target == 5 + role
        || (op.target > ownerAccount && op.target < publicGrantee && roleReaches(5 + role, op.target - 5)))
        return failure(admin, 1934);
    return success(admin);
}

// The administrator's procedures grant in the owner's name, so the grantor in the key is always
// the object's owner.
Model::Expected Model::expectAdminGrant(const Op& op, bool grant) const
{
    const QString admin = QStringLiteral("ZX_ADMIN");
    // Here privilege is reduced modulo 4, as statement and commit do for these steps.
    const int privilege = isView(op.object) ? select : op.privilege % 4;
    const int owner = ownerOf(op.object);
    // The procedure checks its grantee argument first.
    if (!granteeExists(op.target))
        return failure(admin, 1917);
    if (!objectExists(op.object))
        return failure(admin, 942);
    if (!grant)
        return m_grants.count({op.target, op.object, privilege, owner}) ? success(admin) : failure(admin, 1927);
    if (op.option && op.target > ownerAccount)
        return failure(admin, 1926);
    // A grant to the owner itself fails with 1749.
    if (op.target == owner)
        return failure(admin, 1749);
    return expectViewGrant(op.object, admin);
}

// Judges a step against the current state without changing it; the administrator's steps need no
// actor, the rest first need the actor to exist.
Model::Expected Model::expect(Op op) const
{
    m_work = 0;
    const QString admin = QStringLiteral("ZX_ADMIN");
    switch (op.kind) {
    case Op::CreateUser:
        // Users and roles are chosen by target modulo their count; creating one that exists or
        // dropping one that does not fails with code 0.
        return m_userExists[op.target % users] ? failure(admin, 0) : success(admin);
    case Op::DropUser:
        return m_userExists[op.target % users] ? success(admin) : failure(admin, 0);
    case Op::CreateRole:
        return m_roleExists[op.target % roles] ? failure(admin, 0) : success(admin);
    case Op::DropRole:
        return m_roleExists[op.target % roles] ? success(admin) : failure(admin, 0);
    case Op::AdminGrant:
    case Op::AdminRevoke:
        return expectAdminGrant(op, op.kind == Op::AdminGrant);
    default:
        break;
    }
    if (!accountExists(op.actor))
        return {true, false, 0, false, QString()};
    if (op.kind == Op::GrantRole || op.kind == Op::RevokeRole)
        return expectRoleGrant(op, op.kind == Op::GrantRole);
    const QString runAs = userName(op.actor);
    switch (op.kind) {
    case Op::GrantObject:
    case Op::RevokeObject:
        return expectObjectGrant(op, op.kind == Op::GrantObject);
    case Op::CreateView:
        return expectCreateView(op);
    case Op::Read:
        return expectRead(op);
    case Op::DropObject:
        return expectDrop(op);
    case Op::CreateTable:
        if (op.actor != ownerAccount)
            return failure(runAs, 1031);
        // Only the owner may create tables, and only where the table is dropped; an existing one
        // gives 955.
        return objectExists(op.object % 2) ? failure(runAs, 955) : success(runAs);
    case Op::Write: {
        const WriteForm& form = writeForms[op.privilege % 4];
        const int table = op.object % 2;
        if (!objectExists(table))
            return failure(runAs, 942);
        // An UPDATE form needs UPDATE and SELECT, and the plain DELETE form needs DELETE only;
        // roles count here.
        const bool allowed = holds(op.actor, table, form.privilege) && (!form.reads || holds(op.actor, table, select));
        if (!allowed)
            return failure(runAs, holdsAnyOn(op.actor, table) ? 1031 : 942);
        return success(runAs);
    }
    case Op::Attack:
        // Every hostile statement must fail; any code is accepted.
        return failure(runAs, 0);
    default:
        return {true, false, 0, false, QString()};
    }
}

// Gathers every rule the statement breaks and accepts any of their codes, the first as primary.
Model::Expected Model::expectCreateView(const Op& op) const
{
    const QString runAs = userName(op.actor);
    const int view = viewObject(op.actor, op.target % viewSlots);
    // The owner's view steps are not judged: it has no view slots in this model.
    if (op.actor == ownerAccount)
        return {true, false, 0, false, QString()};
    std::vector<int> bases {op.object};
    if (op.second >= 0)
        bases.push_back(op.second);
    const bool exists = m_viewExists[view - 2];
    // Every rule the statement breaks; Oracle's order among them is not fixed.
    std::vector<int> errors;
    // An existing view without OR REPLACE gives 955.
    if (exists && !(op.privilege & orReplace))
        errors.push_back(955);
    // Without FORCE each base must exist and be the actor's own or directly selectable; roles do
    // not count for a view definition.
    if (!(op.privilege & force)) {
        for (const int base : bases) {
            if (!objectExists(base))
                errors.push_back(942); // a new view over its own name too: missing, or a circle
            else if (ownerOf(base) != op.actor && !holdsDirectly(op.actor, base, select))
                errors.push_back(holdsAnyOn(op.actor, base) ? 1031 : 942);
        }
    }
    // Circles are checked with or without FORCE.
    if (closesCircle(view, bases))
        errors.push_back(1731);
    if (!(op.privilege & force)) {
        for (const int base : bases) {
            // Base views that do not compile give 4063; the view itself is left out, since a
            // circle through it is already reported as 1731.
            if (base != view && isView(base) && objectExists(base) && !compiles(base))
                errors.push_back(4063);
        }
    }
    // A replace of a granted view may not widen what its grantees read.
    if (exists && isGranted(view) && grantOptionError(op.actor, bases, true))
        errors.push_back(1720);
    if (!errors.empty())
        return failure(runAs, errors);
    return success(runAs);
}

// SELECT may come through roles here, unlike for view definitions; on success rows holds the
// expected count as text.
Model::Expected Model::expectRead(const Op& op) const
{
    const QString runAs = userName(op.actor);
    if (!objectExists(op.object))
        return failure(runAs, 942);
    if (!holds(op.actor, op.object, select))
        return failure(runAs, holdsAnyOn(op.actor, op.object) ? 1031 : 942);
    if (isView(op.object) && !compiles(op.object))
        return failure(runAs, 4063);
    Expected expected = success(runAs);
    expected.rows = QString::number(rowCount(op.object));
    return expected;
}

Model::Expected Model::expectDrop(const Op& op) const
{
    const QString runAs = userName(op.actor);
    if (!objectExists(op.object))
        return failure(runAs, 942);
    // Only the owner may drop; others get 1031 if they hold anything on it, else 942.
    if (ownerOf(op.object) != op.actor)
        return failure(runAs, holdsAnyOn(op.actor, op.object) ? 1031 : 942);
    // The demo EMP's rows refer to DEPT (Oracle: ORA-02449).
    if (op.object == 1 && m_tables[0] == Table::Original)
        return failure(runAs, 0);
    return success(runAs);
}

// Builds the statement the step runs; it reduces users, roles, slots, privileges and tables by the
// same moduli as expect and commit.
QString Model::statement(Op op) const
{
    switch (op.kind) {
    case Op::CreateUser:
        return QStringLiteral("P_ACM_USER_CREATE('%1', 'DEFAULT', 'BY', '%2', '', 0, 0, 'USERS', 'TEMP');")
            .arg(userName(op.target % users), passwordOf(userName(op.target % users)));
    case Op::DropUser:
        return QStringLiteral("P_ACM_USER_DROP('%1', 1);").arg(userName(op.target % users));
    case Op::CreateRole:
        return QStringLiteral("P_ACM_ROLE_CREATE('ZXM_R%1', 0, '');").arg(op.target % roles);
    case Op::DropRole:
        return QStringLiteral("P_ACM_ROLE_DROP('ZXM_R%1');").arg(op.target % roles);
    case Op::GrantRole:
        // For a role grantee granteeName gives the role's name, so roles can be granted to roles
        // and to PUBLIC.
        return QStringLiteral("grant ZXM_R%1 to %2%3")
            .arg(op.object % roles)
            .arg(granteeName(op.target), op.option ? QStringLiteral(" with admin option") : QString());
    case Op::RevokeRole:
        return QStringLiteral("revoke ZXM_R%1 from %2").arg(op.object % roles).arg(granteeName(op.target));
    case Op::GrantObject:
    case Op::RevokeObject: {
        const char* privilege = privileges[isView(op.object) ? select : op.privilege % 4];
        if (op.kind == Op::RevokeObject)
            return QStringLiteral("revoke %1 on %2 from %3")
                .arg(QLatin1String(privilege), objectName(op.object), granteeName(op.target));
        return QStringLiteral("grant %1 on %2 to %3%4")
            .arg(QLatin1String(privilege), objectName(op.object), granteeName(op.target),
                op.option ? QStringLiteral(" with grant option") : QString());
    }
    case Op::CreateView: {
        // Every branch selects one column named c, so both halves of a UNION ALL line up, whether
        // the base is a table or a view.
        const auto select = [](int object) {
            const QString column = object == 0 ? QStringLiteral("emp_id c")
                : object == 1                  ? QStringLiteral("dept_id c")
                                               : QStringLiteral("c");
            return QStringLiteral("select %1 from %2").arg(column, objectName(object));
        };
        QString query = select(op.object);
        if (op.second >= 0)
            query += QStringLiteral(" union all ") + select(op.second);
        // privilege bit 1 adds OR REPLACE and bit 2 FORCE; the name comes from the actor and
        // target % viewSlots, as in commit.
        return QStringLiteral("create %1%2view %3 as %4")
            .arg(op.privilege & orReplace ? QStringLiteral("or replace ") : QString(),
                op.privilege & force ? QStringLiteral("force ") : QString(),
                objectName(viewObject(op.actor, op.target % viewSlots)), query);
    }
    case Op::DropObject:
        return QStringLiteral("drop %1 %2")
            .arg(isView(op.object) ? QStringLiteral("view") : QStringLiteral("table"), objectName(op.object));
    case Op::CreateTable:
        // Tables are recreated with only their key column, which the write forms and view selects
        // use.
        return op.object % 2 == 0 ? QStringLiteral("create table %1(emp_id number)").arg(objectName(0))
                                  : QStringLiteral("create table %1(dept_id number)").arg(objectName(1));
    case Op::Read:
        return QStringLiteral("select count(*) from %1").arg(objectName(op.object));
    case Op::Write: {
        const int table = op.object % 2;
        return filled(writeForms[op.privilege % 4].sql, objectName(table),
            table == 0 ? QStringLiteral("emp_id") : QStringLiteral("dept_id"));
    }
    case Op::Attack:
        // Only %1 is filled, with the actor's name; target selects the hostile statement.
        return filled(attacks[op.target % attackCount], userName(op.actor));
    case Op::AdminGrant:
    case Op::AdminRevoke: {
        // The procedures take owner and object name apart, split at the dot of the qualified name.
        const QString name = objectName(op.object);
        const QString head
            = QStringLiteral("'%1', '%2', '%3', '%4'")
                  .arg(granteeName(op.target), name.section(QLatin1Char('.'), 0, 0), name.section(QLatin1Char('.'), 1),
                      QLatin1String(privileges[isView(op.object) ? select : op.privilege % 4]));
        if (op.kind == Op::AdminRevoke)
            return QStringLiteral("P_ACM_PRIV_OBJ_REVOKE(%1);").arg(head);
        // The grant procedure takes the option as 0 or 1 after the four names.
        return QStringLiteral("P_ACM_PRIV_OBJ_GRANT(%1, %2);").arg(head).arg(op.option ? 1 : 0);
    }
    }
    return {};
}

// Dropping clears existence and every grant on the object; a view's stored bases stay until the
// slot is recreated, and views over it stop compiling.
void Model::dropObject(int object)
{
    if (isView(object))
        m_viewExists[object - 2] = false;
    else
        m_tables[object] = Table::Dropped;
    std::erase_if(m_grants, [object](const auto& grant) { return std::get<1>(grant.first) == object; });
}

// Removes what the grantee holds; grants it made as grantor are left to the caller and
// removeUnsupported.
void Model::forgetGrantee(int grantee)
{
    std::erase_if(m_grants, [grantee](const auto& grant) { return std::get<0>(grant.first) == grantee; });
    std::erase_if(m_roleGrants, [grantee](const auto& grant) { return grant.first.first == grantee; });
}

// Cascades revokes: for each object and privilege, the owner supports itself, and each grantable
// grant from a supported grantor supports its grantee, until nothing grows. Grants from
// unsupported grantors are then erased, so if the owner granted U0 with option, U0 granted U1, and
// U0's grant is revoked, U1's grant goes too.
void Model::removeUnsupported()
{
    std::set<std::pair<int, int>> keys; // object, privilege
    for (const auto& grant : m_grants)
        keys.insert({std::get<1>(grant.first), std::get<2>(grant.first)});
    for (const auto& [object, privilege] : keys) {
        std::set<int> supported {ownerOf(object)};
        for (bool grown = true; grown;) {
            grown = false;
            for (const auto& [key, grantable] : m_grants) {
                if (grantable && std::get<1>(key) == object && std::get<2>(key) == privilege
                    && supported.count(std::get<3>(key)) && supported.insert(std::get<0>(key)).second)
                    grown = true;
            }
        }
        std::erase_if(m_grants, [&](const auto& grant) {
            return std::get<1>(grant.first) == object && std::get<2>(grant.first) == privilege
                && !supported.count(std::get<3>(grant.first));
        });
    }
}

// Applies a step's effect to the state.
void Model::commit(Op op)
{
    switch (op.kind) {
    case Op::CreateUser:
        m_userExists[op.target % users] = true;
        break;
    case Op::DropUser: {
        const int user = op.target % users;
        m_userExists[user] = false;
        // A dropped user's views go first, with grants on them, then everything granted to it or
        // by it, then the grants that rested on its grant options.
        for (int slot = 0; slot < viewSlots; ++slot)
            dropObject(viewObject(user, slot));
        forgetGrantee(user);
        std::erase_if(m_grants, [user](const auto& grant) { return std::get<3>(grant.first) == user; });
        removeUnsupported();
        break;
    }
    case Op::CreateRole:
        m_roleExists[op.target % roles] = true;
        break;
    case Op::DropRole: {
        const int role = op.target % roles;
        m_roleExists[role] = false;
        // A dropped role loses the grants it held, then every grant of the role itself.
        forgetGrantee(5 + role);
        std::erase_if(m_roleGrants, [role](const auto& grant) { return grant.first.second == role; });
        break;
    }
    case Op::GrantRole: {
        bool& admin = m_roleGrants[{op.target, op.object % roles}];
        // An admin option once given stays when the same role is granted again without it.
        admin = admin || op.option;
        break;
    }
    case Op::RevokeRole:
        m_roleGrants.erase({op.target, op.object % roles});
        break;
    case Op::GrantObject: {
        const int privilege = isView(op.object) ? select : op.privilege % 4;
        bool& grantable = m_grants[{op.target, op.object, privilege, op.actor}];
        // Likewise a grant option stays on a repeated grant; the grantor in the key is the actor,
        // so grants of the same privilege from different grantors are kept apart.
        grantable = grantable || op.option;
        break;
    }
    case Op::RevokeObject:
        m_grants.erase({op.target, op.object, isView(op.object) ? select : op.privilege % 4, op.actor});
        // A revoke can leave downstream grants without support, so they are cascaded away.
        removeUnsupported();
        break;
    case Op::AdminGrant: {
        bool& grantable
            = m_grants[{op.target, op.object, isView(op.object) ? select : op.privilege % 4, ownerOf(op.object)}];
        grantable = grantable || op.option;
        break;
    }
    case Op::AdminRevoke:
        m_grants.erase({op.target, op.object, isView(op.object) ? select : op.privilege % 4, ownerOf(op.object)});
        removeUnsupported();
        break;
    case Op::CreateView: {
        const int view = viewObject(op.actor, op.target % viewSlots);
        m_viewExists[view - 2] = true;
        // Creating or replacing overwrites the stored bases.
        m_viewBases[view - 2] = {op.object};
        if (op.second >= 0)
            m_viewBases[view - 2].push_back(op.second);
        break;
    }
    case Op::DropObject:
        dropObject(op.object);
        break;
    case Op::CreateTable:
        // A recreated table exists but holds no rows.
        m_tables[op.object % 2] = Table::Empty;
        break;
    default:
        break;
    }
}

// One sorted line per grant: grantee, owner, table, privilege, grantor and YES or NO, so two
// listings compare as plain lists.
QStringList Model::grantRows() const
{
    QStringList rows;
    for (const auto& [key, grantable] : m_grants) {
        const auto& [grantee, object, privilege, grantor] = key;
        const QString name = objectName(object);
        rows.append(QStringList {granteeName(grantee), name.section(QLatin1Char('.'), 0, 0),
            name.section(QLatin1Char('.'), 1), QString::fromLatin1(privileges[privilege]), userName(grantor),
            grantable ? QStringLiteral("YES") : QStringLiteral("NO")}
                        .join(QLatin1Char(' ')));
    }
    rows.sort();
    return rows;
}

// One sorted line per role grant: grantee, role name and YES or NO for the admin option.
QStringList Model::roleRows() const
{
    QStringList rows;
    for (const auto& [grant, admin] : m_roleGrants)
        rows.append(granteeName(grant.first) + QStringLiteral(" ZXM_R%1 ").arg(grant.second)
            + (admin ? QStringLiteral("YES") : QStringLiteral("NO")));
    rows.sort();
    return rows;
}

// Draws a step with kinds weighted as listed; objects, actors and targets are drawn per kind, and
// state only guides which views to aim at.
Op Model::randomOp(std::mt19937& random, const Mix& mix, const Model& state)
{
    const auto below = [&random](int bound) { return int(std::uniform_int_distribution<int>(0, bound - 1)(random)); };
    // Half the time a view that exists, when one does; else any view slot.
    const auto view = [&below, &state] {
        std::vector<int> made;
        for (int object = 2; object < objects; ++object) {
            if (state.objectExists(object))
                made.push_back(object);
        }
        // When no view exists, or on the other half, any view slot is chosen, existing or not.
        return below(2) == 0 && !made.empty() ? made[size_t(below(int(made.size())))] : 2 + below(views);
    };
    // Weights in the order of Op::Kind.
    const int weights[] = {3, 3, 1, 1, 10, 6, 64, 30, 30, 42, 14, 10, 8, 5, 6, mix.tableMakes ? 3 : 0};
    int total = 0;
    for (const int weight : weights)
        total += weight;
    int pick = below(total);
    int kind = 0;
    while (pick >= weights[kind])
        pick -= weights[kind++];
    Op op;
    op.kind = Op::Kind(kind);
    // Grants and reads aim at the tables more often than at the views; a grant, revoke or drop is
    // the object owner's a third of the time, so that chains of grant options grow.
    op.object = below(5) < 3 ? below(2) : view();
    // Actors range over 0..users.
    op.actor = below(users + 1);
    if (op.kind == Op::DropObject && !mix.tableDrops)
        op.object = view();
    if ((op.kind == Op::GrantObject || op.kind == Op::RevokeObject || op.kind == Op::DropObject) && below(3) == 0)
        op.actor = ownerOf(op.object);
    op.privilege = below(4);
    op.option = below(2) == 1;
    switch (op.kind) {
    case Op::CreateUser:
    case Op::DropUser:
        op.target = below(users);
        break;
    case Op::CreateRole:
    case Op::DropRole:
        op.target = below(roles);
        break;
    case Op::Attack:
        op.target = below(attackCount);
        break;
    case Op::CreateView: {
        // Views read views more often than tables, half of them two objects, so that webs grow;
        // half the statements replace, some force.
        op.actor = below(users);
        op.target = below(viewSlots);
        const auto base = [&below, &view] { return below(5) < 2 ? below(2) : view(); };
        op.object = base();
        op.second = below(2) == 0 ? base() : -1;
        // 40% of views are plain, 42% OR REPLACE, 9% FORCE and 9% both: the second draw falls past
        // 6 three times in ten of the remaining 60%, then a coin splits it.
        op.privilege = below(10) < 4 ? 0 : below(10) < 7 ? orReplace : below(2) == 0 ? force : orReplace | force;
        break;
    }
    case Op::CreateTable:
        // Three times in four the owner makes the table, otherwise a model user, whose attempt
        // must fail.
        op.actor = below(4) == 0 ? below(users) : ownerAccount;
        op.object = below(2);
        break;
    default:
        // The other kinds pick any grantee, account, role or PUBLIC.
        op.target = below(grantees);
        break;
    }
    return op;
}

// Checks database grant rows on their own: per owner, table and privilege, the owner supports
// itself, grantable rows from supported grantors support their grantee, and the first row whose
// grantor is unsupported is returned joined by spaces. Returns an empty string when every row is
// supported.
QString unsupportedGrant(const std::vector<QVariantList>& rows)
{
    // grantee, owner, table_name, privilege, grantor, grantable
    std::map<QString, std::set<QString>> supported; // "owner.table privilege" -> holders
    for (const QVariantList& row : rows)
        supported[row.value(1).toString() + QLatin1Char('.') + row.value(2).toString() + QLatin1Char(' ')
            + row.value(3).toString()]
            .insert(row.value(1).toString());
    for (bool grown = true; grown;) {
        grown = false;
        for (const QVariantList& row : rows) {
            auto& holders = supported[row.value(1).toString() + QLatin1Char('.') + row.value(2).toString()
                + QLatin1Char(' ') + row.value(3).toString()];
            // A missing cell reads as an empty string, so a short row is never grantable.
            if (row.value(5).toString() == QLatin1String("YES") && holders.count(row.value(4).toString())
                && holders.insert(row.value(0).toString()).second)
                grown = true;
        }
    }
    for (const QVariantList& row : rows) {
        const auto& holders = supported[row.value(1).toString() + QLatin1Char('.') + row.value(2).toString()
            + QLatin1Char(' ') + row.value(3).toString()];
        if (!holders.count(row.value(4).toString())) {
            QStringList cells;
            for (const QVariant& cell : row)
                cells.append(cell.toString());
            return cells.join(QLatin1Char(' '));
        }
    }
    return {};
}

// Checks each model user and PUBLIC, through role rows of grantee and granted role, for a listed
// role or a system privilege whose name contains ANY, USER or ROLE; returns a message for the
// first found, else an empty string.
QString gainedPower(const std::vector<QVariantList>& roleGrants, const std::vector<QVariantList>& systemGrants)
{
    static const QStringList forbiddenRoles {QStringLiteral("ZANTORIX_ADMIN"), QStringLiteral("ZANTORIX_ACCTMGR"),
        QStringLiteral("ZANTORIX_SECANALYST"), QStringLiteral("ZANTORIX_AUDIT"), QStringLiteral("DBA")};
    std::set<QString> grantees {QStringLiteral("PUBLIC")};
    for (int user = 0; user < Model::users; ++user)
        grantees.insert(QStringLiteral("ZXM_U%1").arg(user));
    for (const QString& grantee : grantees) {
        // PUBLIC is in every set, as in holders, since what PUBLIC holds every user holds.
        std::set<QString> reached {grantee, QStringLiteral("PUBLIC")};
        for (bool grown = true; grown;) {
            grown = false;
            for (const QVariantList& row : roleGrants) {
                if (reached.count(row.value(0).toString()) && reached.insert(row.value(1).toString()).second)
                    grown = true;
            }
        }
        for (const QString& role : forbiddenRoles) {
            if (reached.count(role))
                return QStringLiteral("%1 holds %2").arg(grantee, role);
        }
        for (const QVariantList& row : systemGrants) {
            const QString privilege = row.value(1).toString();
            if (reached.count(row.value(0).toString())
                && (privilege.contains(QLatin1String("ANY")) || privilege.contains(QLatin1String("USER"))
                    || privilege.contains(QLatin1String("ROLE"))))
                return QStringLiteral("%1 holds %2 through %3").arg(grantee, privilege, row.value(0).toString());
        }
    }
    return {};
}

} // namespace zx::test::model
