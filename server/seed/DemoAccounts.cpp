#include "DemoAccounts.h"

#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "server/dictionary/AccountStatus.h"
#include "server/dictionary/Accounts.h"

#include <QStringList>

namespace zx::server {

const char* const DemoAccounts::afterScript = "003_product_roles.sql";

namespace {

enum class State { Open, Expired, Locked, Grace, GraceUnlimited };

struct Demo
{
    const char* name;
    const char* password;
    const char* profile;
    const char* defaultTablespace;
    State state;
    QStringList roles; ///< granted as default roles
    bool adminOption = false;
};

const QString admin = QStringLiteral("ZANTORIX_ADMIN");
const QString analyst = QStringLiteral("ZANTORIX_SECANALYST");
const QString acctmgr = QStringLiteral("ZANTORIX_ACCTMGR");
const QString audit = QStringLiteral("ZANTORIX_AUDIT");
const QString connect = QStringLiteral("CONNECT");
const QString resource = QStringLiteral("RESOURCE");

// The days a grace-period demo account has left when the database is created.
constexpr int demoGraceDays = 7;

std::vector<Demo> demos()
{
    return {
        {"SYS", "sys", "DEFAULT", "SYSTEM", State::Open, {QStringLiteral("DBA")}, true},
        {"SYSTEM", "manager", "DEFAULT", "SYSTEM", State::Open, {QStringLiteral("DBA")}},
        {"ZANTORIX", "zantorix", "ZANTORIX_ACCOUNTS", "ZANTORIX_DATA", State::Open,
            {connect, resource, QStringLiteral("AUDIT_ADMIN"), admin, analyst, acctmgr, audit}, true},
        {"ZX_ADMIN", "zx_admin", "ZANTORIX_ACCOUNTS", "USERS", State::Open, {connect, admin}},
        {"ZX_SECANALYST", "zx_secanalyst", "ZANTORIX_ACCOUNTS", "USERS", State::Open, {connect, analyst}},
        {"ZX_ACCTMGR", "zx_acctmgr", "ZANTORIX_ACCOUNTS", "USERS", State::Open, {connect, acctmgr}},
        {"ZX_AUDIT", "zx_audit", "ZANTORIX_ACCOUNTS", "USERS", State::Open, {connect, audit}},
        {"ZX_EXPIRED", "zx_expired", "DEFAULT", "USERS", State::Expired, {connect, admin}},
        {"ZX_LOCKED", "zx_locked", "DEFAULT", "USERS", State::Locked, {connect, admin}},
        {"ZX_GRACE", "zx_grace", "DEFAULT", "USERS", State::Grace, {connect, audit}},
        {"ZX_NOTICE", "zx_notice", "UNLIMITED_GRACE", "USERS", State::GraceUnlimited, {connect, audit}},
        {"SCOTT", "tiger", "DEFAULT", "USERS", State::Open, {connect, resource}},
        {"HR", "hr", "DEFAULT", "USERS", State::Open, {connect, resource}},
    };
}

void setGrace(zx::embedded::SqliteDatabase& db, const QString& name, const QVariant& expiryDate)
{
    db.execute(QStringLiteral("UPDATE sys_user SET status_id = ?, expiry_date = ? WHERE username = ?"),
        QVariantList {AccountStatus::grace, expiryDate, name});
}

} // namespace

void DemoAccounts::create(zx::embedded::SqliteDatabase& db)
{
    Accounts accounts(db);
    const QDateTime now = zx::embedded::Clock::now();
    for (const Demo& demo : demos()) {
        NewAccount account;
        account.name = QString::fromLatin1(demo.name);
        account.password = QString::fromLatin1(demo.password);
        account.profile = QString::fromLatin1(demo.profile);
        account.defaultTablespace = QString::fromLatin1(demo.defaultTablespace);
        account.expired = demo.state == State::Expired;
        account.locked = demo.state == State::Locked;
        accounts.create(account);
        if (demo.state == State::Grace)
            setGrace(db, account.name, now.addDays(demoGraceDays));
        else if (demo.state == State::GraceUnlimited)
            setGrace(db, account.name, QVariant());
        for (const QString& role : demo.roles) {
            db.execute(QStringLiteral("INSERT INTO sys_role_grant(grantee, granted_role, admin_option, default_role)"
                                      " VALUES (?, ?, ?, 'YES')"),
                QVariantList {account.name, role, demo.adminOption ? QStringLiteral("YES") : QStringLiteral("NO")});
        }
    }
}

} // namespace zx::server
