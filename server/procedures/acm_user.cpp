// Database users: create, alter, expire, set the password of and drop another user.
#include "AccountGuard.h"
#include "AreaProcedures.h"
#include "platform/db/embedded/Procedures.h"
#include "platform/db/embedded/SessionMark.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "server/dictionary/AccountNames.h"
#include "server/dictionary/Accounts.h"
#include "server/dictionary/Grants.h"
#include "server/dictionary/SchemaObjects.h"

#include <QRegularExpression>

namespace zx::server {

using zx::embedded::CallContext;

namespace {

const QString p_username = QStringLiteral("P_USERNAME");

/// The checks the user procedures make on their arguments, each failing as ORA-20010 with its
/// message.
class UserArguments
{
public:
    UserArguments(const CallContext& context, const QVariantList& arguments)
        : m_context(context)
        , m_arguments(arguments)
    { }

    /// The text argument at index; a null is an empty text.
    QString text(int index) const
    {
        const QVariant value = m_arguments.value(index);
        return value.isNull() ? QString() : value.toString();
    }

    /// A 1/0 flag; null counts as 0.
    bool flag(int index, const QString& name) const
    {
        const QVariant value = m_arguments.value(index);
        if (value.isNull())
            return false;
        bool ok = false;
        const qlonglong number = value.toString().toLongLong(&ok);
        if (!ok || (number != 0 && number != 1))
            m_context.fail(QStringLiteral("%1 must be 1 or 0 !").arg(name));
        return number == 1;
    }

    /// The stored name of an existing user, as the list shows it (exact first, then as typed).
    /// Names are compared as they stand: blanks and line breaks are part of them.
    QString existingUser(int index) const
    {
        const QString given = text(index);
        if (given.isEmpty())
            m_context.fail(QStringLiteral("User name is empty !"));
        for (const QString& candidate : {given, Accounts::canonicalName(given)}) {
            if (!db().scalar(QStringLiteral("SELECT 1 FROM sys_user WHERE username = ?"), QVariantList {candidate})
                     .isNull())
                return candidate;
        }
        m_context.fail(QStringLiteral("User %1 does not exist !").arg(given));
    }

    /// A name for a new user: valid, and taken by no user or role.
    QString newUser(int index) const
    {
        const QString given = text(index);
        if (given.isEmpty())
            m_context.fail(QStringLiteral("User name is empty !"));
        const QString name = Accounts::canonicalName(given);
        static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$#]*$"));
        const bool quoted = given.startsWith(QLatin1Char('"'));
        if (name.isEmpty() || name.size() > Accounts::maxNameLength || (!quoted && !plain.match(name).hasMatch()))
            m_context.fail(QStringLiteral("User name %1 is not valid !").arg(given));
        if (!db().scalar(QStringLiteral("SELECT 1 FROM sys_user WHERE username = ?"), QVariantList {name}).isNull())
            m_context.fail(QStringLiteral("User %1 already exists !").arg(name));
        if (!db().scalar(QStringLiteral("SELECT 1 FROM sys_role WHERE role = ?"), QVariantList {name}).isNull())
            m_context.fail(QStringLiteral("%1 is the name of a role !").arg(name));
        AccountNames::checkNew(db(), name, false);
        return name;
    }

    QString profile(int index) const
    {
        const QString name = text(index).toUpper();
        if (name.isEmpty())
            m_context.fail(QStringLiteral("Profile is empty !"));
        if (db().scalar(QStringLiteral("SELECT 1 FROM sys_profile WHERE name = ?"), QVariantList {name}).isNull())
            m_context.fail(QStringLiteral("Profile %1 does not exist !").arg(name));
        return name;
    }

    /// A tablespace whose contents fit: TEMPORARY for a temporary tablespace, PERMANENT otherwise.
    QString tablespace(int index, bool temporary) const
    {
        const QString name = text(index).toUpper();
        const QString kind = temporary ? QStringLiteral("temporary") : QStringLiteral("default");
        if (name.isEmpty())
            m_context.fail(QStringLiteral("The %1 tablespace is empty !").arg(kind));
        const QVariant contents = db().scalar(
            QStringLiteral("SELECT contents FROM sys_tablespace WHERE tablespace_name = ?"), QVariantList {name});
        if (contents.isNull())
            m_context.fail(QStringLiteral("Tablespace %1 does not exist !").arg(name));
        const QString wanted = temporary ? QStringLiteral("TEMPORARY") : QStringLiteral("PERMANENT");
        if (contents.toString() != wanted)
            m_context.fail(QStringLiteral("Tablespace %1 is not a %2 tablespace !").arg(name, wanted.toLower()));
        return name;
    }

    QString passMode(int index) const
    {
        const QString mode = text(index).toUpper();
        if (mode != QLatin1String("BY") && mode != QLatin1String("EXTERNALLY") && mode != QLatin1String("GLOBALLY"))
            m_context.fail(QStringLiteral("Unknown password mode %1 !").arg(text(index)));
        return mode;
    }

    QString password(int index) const
    {
        const QString password = text(index);
        if (password.isEmpty())
            m_context.fail(QStringLiteral("Password is empty !"));
        if (password.size() > Accounts::maxPasswordLength)
            m_context.fail(QStringLiteral("Password longer than %1 characters !").arg(Accounts::maxPasswordLength));
        return password;
    }

private:
    zx::embedded::SqliteDatabase& db() const { return m_context.db(); }

    const CallContext& m_context;
    const QVariantList& m_arguments;
};

/// A stored name as Accounts takes it: quoted, so that its spelling is kept.
QString asTyped(const QString& storedName)
{
    QString name = storedName;
    name.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

/// The account a call changes, once the caller may: ALTER USER (DROP USER to drop) and the guard.
QString changedUser(const CallContext& context, const UserArguments& args,
    const QString& privilege = QStringLiteral("ALTER USER"), const QString& change = QStringLiteral("changed"))
{
    const QString user = args.existingUser(0);
    const AccountGuard guard(context);
    guard.needSystem(privilege);
    guard.changeAccount(user, change);
    return user;
}

void createUser(CallContext& context, const QVariantList& arguments)
{
    AccountGuard(context).needSystem(QStringLiteral("CREATE USER"));
    const UserArguments args(context, arguments);
    NewAccount account;
    account.name = asTyped(args.newUser(0));
    account.profile = args.profile(1);
    account.passMode = args.passMode(2);
    if (account.passMode == QLatin1String("BY"))
        account.password = args.password(3);
    // The password of an EXTERNALLY or GLOBALLY user and the DN of a BY user mean nothing.
    if (account.passMode != QLatin1String("BY"))
        account.externalName = args.text(4).trimmed();
    account.expired = args.flag(5, QStringLiteral("Password expired"));
    account.locked = args.flag(6, QStringLiteral("Account locked"));
    account.defaultTablespace = args.tablespace(7, false);
    account.temporaryTablespace = args.tablespace(8, true);
    Accounts(context.db()).create(account);
}

void alterUser(CallContext& context, const QVariantList& arguments)
{
    const UserArguments args(context, arguments);
    const QString user = changedUser(context, args);
    const QString profile = args.profile(1);
    const bool locked = args.flag(2, QStringLiteral("Account locked"));
    const QString defaultTablespace = args.tablespace(3, false);
    const QString temporaryTablespace = args.tablespace(4, true);

    auto& db = context.db();
    const QString current = db.scalar(QStringLiteral("SELECT p.name FROM sys_user u JOIN sys_profile p"
                                                     " ON p.profile_id = u.profile_id WHERE u.username = ?"),
                                  QVariantList {user})
                                .toString();
    Accounts accounts(db);
    if (current != profile)
        accounts.setProfile(asTyped(user), profile);
    // A lock that is already there (also one of failed logons, written or still waiting beside the
    // database) stays as it is.
    const bool isLocked = accounts.isLocked(asTyped(user));
    if (locked && !isLocked)
        accounts.lock(asTyped(user));
    else if (!locked && isLocked)
        accounts.unlock(asTyped(user));
    db.execute(
        QStringLiteral("UPDATE sys_user SET default_tablespace = ?, temporary_tablespace = ? WHERE username = ?"),
        QVariantList {defaultTablespace, temporaryTablespace, user});
}

void expirePassword(CallContext& context, const QVariantList& arguments)
{
    const QString user = changedUser(context, UserArguments(context, arguments));
    Accounts(context.db()).expirePassword(asTyped(user));
}

void setPassword(CallContext& context, const QVariantList& arguments)
{
    const UserArguments args(context, arguments);
    // A user's own password is its to change, as ALTER USER ... IDENTIFIED BY of oneself.
    const QString user = args.existingUser(0) == context.user() ? context.user() : changedUser(context, args);
    Accounts(context.db()).setPassword(asTyped(user), args.password(1));
}

void dropUser(CallContext& context, const QVariantList& arguments)
{
    const UserArguments args(context, arguments);
    const QString user = changedUser(context, args, QStringLiteral("DROP USER"), QStringLiteral("dropped"));
    const bool cascade = args.flag(1, QStringLiteral("Cascade"));
    // Also a session of another program on the same file.
    if (user == context.user() || zx::embedded::SessionMark::isConnected(context.db().path(), user))
        throw zx::db::ServerError::oracle(1940, QStringLiteral("cannot drop a user that is currently connected"));
    SchemaObjects objects(context.db());
    if (!objects.ownedBy(user).isEmpty()) {
        if (!cascade)
            throw zx::db::ServerError::oracle(1922, QStringLiteral("CASCADE must be specified to drop '%1'").arg(user));
        objects.dropAll(user);
    }
    // The object catalog's rows of objects the file does not hold (the demo schemas' functions)
    // go with the user too.
    context.db().execute(QStringLiteral("DELETE FROM sys_object WHERE owner = ?"), QVariantList {user});
    // The user's grants go with it (triggers on sys_user).
    context.db().execute(QStringLiteral("DELETE FROM sys_user WHERE username = ?"), QVariantList {user});
    // And the grants it made, with what was granted from them.
    Grants::userDropped(context.db());
}

} // namespace

void registerAcmUserProcedures(zx::embedded::ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("P_ACM_USER_CREATE"),
        {p_username, QStringLiteral("P_PROFILE"), QStringLiteral("P_PASS_MODE"), QStringLiteral("P_PASSWORD"),
            QStringLiteral("P_DN"), QStringLiteral("P_PASS_EXPIRE"), QStringLiteral("P_LOCKED"),
            QStringLiteral("P_DEFAULT_TBS"), QStringLiteral("P_TEMP_TBS")},
        createUser, true});
    registry.add({QStringLiteral("P_ACM_USER_ALTER"),
        {p_username, QStringLiteral("P_PROFILE"), QStringLiteral("P_LOCKED"), QStringLiteral("P_DEFAULT_TBS"),
            QStringLiteral("P_TEMP_TBS")},
        alterUser, true});
    registry.add({QStringLiteral("P_ACM_USER_PASS_EXPIRE"), {p_username}, expirePassword, true});
    registry.add(
        {QStringLiteral("P_ACM_USER_PASS_SET"), {p_username, QStringLiteral("P_PASSWORD")}, setPassword, true});
    registry.add({QStringLiteral("P_ACM_USER_DROP"), {p_username, QStringLiteral("P_CASCADE")}, dropUser, true});
}

} // namespace zx::server
