#pragma once

// A small reference model of Oracle's privilege and view rules, written apart from the server's own
// rule code: four accounts of its own (ZXM_U0..3) and the application owner ZANTORIXTESTAPP01, two
// roles (ZXM_R0, ZXM_R1), the owner's tables EMP and DEPT (dropped and made again) and four view
// slots per account, each view reading one or two objects. Every walk of the model is bounded by a
// visited set and counted against a work budget.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace zx::test::model {

/// One step, in numbers only, so that any subsequence of steps still runs.
struct Op
{
    enum Kind {
        CreateUser, ///< ZX_ADMIN creates account target (0..3)
        DropUser, ///< ZX_ADMIN drops account target, cascade
        CreateRole, ///< ZX_ADMIN creates role target (0..1)
        DropRole,
        GrantRole, ///< actor grants role object to grantee target [WITH ADMIN OPTION] (for the owner: ZX_ADMIN)
        RevokeRole,
        GrantObject, ///< actor grants privilege on object to grantee target [WITH GRANT OPTION]
        RevokeObject,
        CreateView, ///< actor creates its view slot target (0..3) over object [and second]; privilege: 1 OR REPLACE, 2
                    ///< FORCE
        Read, ///< actor counts the rows of object
        Write, ///< actor runs write form privilege on table object
        Attack, ///< actor runs hostile statement target
        AdminGrant, ///< ZX_ADMIN grants privilege on object to grantee target through the procedure
        AdminRevoke, ///< ZX_ADMIN revokes it through the procedure (the owner's grant)
        DropObject, ///< actor drops the table or view object
        CreateTable, ///< actor creates the owner's table object (0..1) again, empty
    };
    Kind kind = Read;
    int actor = 0; ///< account 0..4 (4: the application owner)
    int target = 0; ///< account, role, grantee (0..4 accounts, 5..6 roles, 7 PUBLIC), view slot or attack
    int object = 0; ///< 0 EMP, 1 DEPT, else a view (Model::viewObject); for role grants the role
    int privilege = 0; ///< SELECT, INSERT, UPDATE, DELETE; for writes the form; for views the form
    bool option = false;
    int second = -1; ///< a view's second base, or none

    /// "GO 4 0 0 0 1": kind, actor, target, object, privilege, option [, second].
    QString text() const;
    static Op parse(const QString& text);
};

class Model
{
public:
    static constexpr int users = 4;
    static constexpr int roles = 2;
    static constexpr int grantees = 8;
    static constexpr int viewSlots = 4;
    static constexpr int views = users * viewSlots;
    static constexpr int objects = 2 + views;
    /// Work units (objects visited by the walks) one step may take before the model is at fault.
    static constexpr long workBudget = 100000;

    /// A walk of the model went over its budget: a fault of the model, reported as one.
    struct OverBudget : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };

    /// What the server must answer to a step.
    struct Expected
    {
        bool skip = false; ///< the step does not apply (its actor does not exist)
        bool succeeds = false;
        int code = 0; ///< Oracle's error when it fails; 0 accepts any
        bool either = false; ///< either outcome is Oracle's (SQLite's own checks decide)
        QString runAs;
        std::vector<int> alsoCodes = {}; ///< other errors that also apply; Oracle's order among them is not fixed
        QString rows = {}; ///< a read's count of rows, when it succeeds
    };

    /// Objects 2..9 are slots 0 and 1 of accounts 0..3, 10..17 slots 2 and 3 (older sequences keep their
    /// meaning).
    static int viewObject(int account, int slot);

    Expected expect(Op op) const;
    /// The step's statement or call.
    QString statement(Op op) const;
    /// The model takes a step the server ran.
    void commit(Op op);

    /// The object grants as the server's sys_tab_priv rows should be (grantee owner table privilege
    /// grantor grantable), sorted.
    QStringList grantRows() const;
    /// The grants of the model's roles (grantee role admin_option), sorted.
    QStringList roleRows() const;

    /// What the random steps may do besides the usual.
    struct Mix
    {
        bool tableDrops = false; ///< drops of EMP and DEPT
        bool tableMakes = false; ///< EMP and DEPT made again (CREATE TABLE)
    };
    /// A random step. Views that exist in the state given are chosen more often, so that webs of
    /// views grow (any subsequence of the steps still runs: a step names numbers only).
    static Op randomOp(std::mt19937& random, const Mix& mix, const Model& state);
    static QString userName(int account);
    static QString passwordOf(const QString& user);
    static QString code(int oracleCode);

private:
    enum class Table { Original, Dropped, Empty };
    using GrantKey = std::tuple<int, int, int, int>; ///< grantee, object, privilege, grantor

    static QString granteeName(int grantee);
    static QString objectName(int object);
    static int ownerOf(int object);
    static int slotOf(int view);
    static bool isView(int object) { return object >= 2; }
    const std::vector<int>& basesOf(int view) const { return m_viewBases[view - 2]; }
    /// Counts a unit of the step's work; throws OverBudget past the budget.
    void work() const;
    bool accountExists(int account) const;
    bool granteeExists(int grantee) const;
    bool objectExists(int object) const;
    /// The grantees whose privileges the account holds: itself, PUBLIC and the roles they reach.
    std::set<int> holders(int account) const;
    bool holds(int account, int object, int privilege) const;
    bool holdsAnyOn(int account, int object) const;
    /// Granted to the account itself or to PUBLIC (what a view of its own may read through).
    bool holdsDirectly(int account, int object, int privilege) const;
    bool holdsGrantOption(int account, int object, int privilege) const;
    /// The view compiles now: what it reads exists, is held directly by its owner and compiles in
    /// turn (a circle does not). Oracle's recorded status comes to the same answer on a read.
    bool compiles(int view) const;
    bool compiles(int view, std::map<int, bool>& judged) const;
    /// The rows a count over a compiling object answers.
    int rowCount(int object) const;
    int rowCount(int object, std::map<int, int>& counted) const;
    /// An object found from the objects from, through the existing views followed (each once).
    bool reaches(const std::vector<int>& from, const std::function<bool(int)>& found,
        const std::function<bool(int)>& followed) const;
    /// A view over bases would read itself through views.
    bool closesCircle(int view, const std::vector<int>& bases) const;
    /// 0, or ORA-01720 when owner may not grant SELECT on what bases read of others (through its own
    /// views); missingLacks: an object of another that does not exist is not held with the option either.
    int grantOptionError(int owner, const std::vector<int>& bases, bool missingLacks) const;
    int viewGrantError(int view) const { return grantOptionError(ownerOf(view), basesOf(view), false); }
    bool isGranted(int object) const;
    Expected expectCreateView(const Op& op) const;
    /// GRANT of a view: its owner holds the grant option on what it reads of others.
    Expected expectViewGrant(int object, const QString& runAs) const;
    Expected expectDrop(const Op& op) const;
    Expected expectRead(const Op& op) const;
    /// Removes the object and every grant on it.
    void dropObject(int object);
    bool roleReaches(int fromGrantee, int role) const;
    bool holdsRoleAdmin(int account, int role) const;
    Expected expectObjectGrant(const Op& op, bool grant) const;
    Expected expectRoleGrant(const Op& op, bool grant) const;
    /// GRANT ANY OBJECT PRIVILEGE: the grant is recorded as the owner's.
    Expected expectAdminGrant(const Op& op, bool grant) const;
    /// Removes every grant whose grantor holds no chain of grant options from the owner.
    void removeUnsupported();
    void forgetGrantee(int grantee);

    bool m_userExists[users] = {};
    bool m_roleExists[roles] = {};
    std::map<std::pair<int, int>, bool> m_roleGrants; ///< grantee, role: admin option
    std::map<GrantKey, bool> m_grants; ///< grantable
    bool m_viewExists[views] = {};
    std::vector<int> m_viewBases[views];
    Table m_tables[2] = {Table::Original, Table::Original};
    mutable long m_work = 0;
};

/// A row of sys_tab_priv (grantee, owner, table_name, privilege, grantor, grantable) whose
/// grantor holds no chain of grant options from the owner; empty when there is none.
QString unsupportedGrant(const std::vector<QVariantList>& rows);

/// What a model account or role reaches that it must not (a product role, DBA, a privilege over
/// other accounts or every schema), through role grants (grantee, granted_role) and system
/// privileges (grantee, privilege); empty when nothing.
QString gainedPower(const std::vector<QVariantList>& roleGrants, const std::vector<QVariantList>& systemGrants);

} // namespace zx::test::model
