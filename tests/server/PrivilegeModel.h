#pragma once

// A small reference model of Oracle's privilege rules, written apart from the server's own rule
// code: four accounts of its own (ZXM_U0..3) and the application owner ZANTORIXTESTAPP01, two
// roles (ZXM_R0, ZXM_R1), the owner's tables EMP and DEPT and two view slots per account.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <map>
#include <random>
#include <set>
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
        CreateView, ///< actor creates its view slot target over object
        Read, ///< actor counts the rows of object
        Write, ///< actor runs write form privilege on table object
        Attack, ///< actor runs hostile statement target
        AdminGrant, ///< ZX_ADMIN grants privilege on object to grantee target through the procedure
        AdminRevoke, ///< ZX_ADMIN revokes it through the procedure (the owner's grant)
    };
    Kind kind = Read;
    int actor = 0; ///< account 0..4 (4: the application owner)
    int target = 0; ///< account, role, grantee (0..4 accounts, 5..6 roles, 7 PUBLIC), view slot or attack
    int object = 0; ///< 0 EMP, 1 DEPT, 2 + account * 2 + slot a view; for role grants the role
    int privilege = 0; ///< SELECT, INSERT, UPDATE, DELETE; for writes the form
    bool option = false;

    /// "GO 4 0 0 0 1": kind, actor, target, object, privilege, option.
    QString text() const;
    static Op parse(const QString& text);
};

class Model
{
public:
    static constexpr int users = 4;
    static constexpr int roles = 2;
    static constexpr int grantees = 8;
    static constexpr int objects = 2 + users * 2;

    /// What the server must answer to a step.
    struct Expected
    {
        bool skip = false; ///< the step does not apply (its actor does not exist)
        bool succeeds = false;
        int code = 0; ///< Oracle's error when it fails; 0 accepts any
        bool either = false; ///< either outcome is Oracle's (SQLite's own checks decide)
        QString runAs;
    };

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

    static Op randomOp(std::mt19937& random);
    static QString userName(int account);
    static QString passwordOf(const QString& user);
    static QString code(int oracleCode);

private:
    enum class ViewState { Valid, Invalid, Broken };
    using GrantKey = std::tuple<int, int, int, int>; ///< grantee, object, privilege, grantor

    static QString granteeName(int grantee);
    static QString objectName(int object);
    static int ownerOf(int object);
    static bool isView(int object) { return object >= 2; }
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
    ViewState viewState(int view, int depth = 0) const;
    /// 0, or ORA-01720 when the view's owner may not grant SELECT on what it reads of others.
    int viewGrantError(int view) const;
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
    bool m_viewExists[users * 2] = {};
    int m_viewBase[users * 2] = {};
};

/// A row of sys_tab_priv (grantee, owner, table_name, privilege, grantor, grantable) whose
/// grantor holds no chain of grant options from the owner; empty when there is none.
QString unsupportedGrant(const std::vector<QVariantList>& rows);

/// What a model account or role reaches that it must not (a product role, DBA, a privilege over
/// other accounts or every schema), through role grants (grantee, granted_role) and system
/// privileges (grantee, privilege); empty when nothing.
QString gainedPower(const std::vector<QVariantList>& roleGrants, const std::vector<QVariantList>& systemGrants);

} // namespace zx::test::model
