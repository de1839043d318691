#include "DemoAccounts.h"

#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "server/dictionary/AccountStatus.h"
#include "server/dictionary/Accounts.h"

#include <QStringList>

namespace zx::server {

const char* const DemoAccounts::afterScript = "003_product_roles.sql";
const char* const DemoAccounts::benchAfterScript = "095_bench.sql";

namespace {

enum class State { Open, Expired, Locked, Grace, GraceUnlimited };

struct Demo
{
    const char* name;
    const char* password; ///< as DEMO_ACCOUNTS.md gives it
    const char* verifier; ///< made once from the password, so a new database costs no derivation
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
        {"SYS", "sys",
            "PBKDF2-SHA512$210000$63925cbcc3d7eb37c9e777262b51ba62$"
            "a31300cfd85288ff6bd5aee405358d4cdd7426514926f9f16c95d250599bd32b0ccb09cacd3e520da0b1414df4bec22f80fbd3814d"
            "38cad14e2862d13cef6467",
            "DEFAULT", "SYSTEM", State::Open, {QStringLiteral("DBA")}, true},
        {"SYSTEM", "manager",
            "PBKDF2-SHA512$210000$ee24c36a5f1b5a742e1409a9621faea4$"
            "20a981d03918aef7d9bd181348cb0225cbec66fd17f35511c044359e66af63b9898f8a01afd1c5a91cb1e74f997de6a1a7bdcf555d"
            "cf96e2d77b3ed6021ad0b0",
            "DEFAULT", "SYSTEM", State::Open, {QStringLiteral("DBA")}},
        {"ZANTORIX", "zantorix",
            "PBKDF2-SHA512$210000$e2eec7224bcc7c0365d7a4fe4e700a0b$"
            "f20ca95bb217bab837a1ae701ea351bb0d202c84b0a1abf6059acf214f843c0d4da7b90b8250127f12364a7a2b5c1d862c7a434561"
            "c5c4054b609342056ce76c",
            "ZANTORIX_ACCOUNTS", "ZANTORIX_DATA", State::Open,
            {connect, resource, QStringLiteral("AUDIT_ADMIN"), admin, analyst, acctmgr, audit}, true},
        {"ZX_ADMIN", "zx_admin",
            "PBKDF2-SHA512$210000$a48004e9c9940b1c05c3c28cd24daff0$"
            "0b89c83bad6bda3c660dade089c6f71cd5461f4daeffe7fbc8f19250623d9f8a625eec30f21a829a8ef154aba2c66b1b3bc7fef363"
            "f938801571d3d23eb75282",
            "ZANTORIX_ACCOUNTS", "USERS", State::Open, {connect, admin}},
        {"ZX_SECANALYST", "zx_secanalyst",
            "PBKDF2-SHA512$210000$b550dc53e5f8a96a92ee7b0e62b03649$"
            "e5a8c6212644c1f015ce85404200769cf51079a7592643171056fef02edb269728b27a96e94e13c492e8aa844621acfb0ff2874cd6"
            "ec56b9ddc9f02df31ae552",
            "ZANTORIX_ACCOUNTS", "USERS", State::Open, {connect, analyst}},
        {"ZX_ACCTMGR", "zx_acctmgr",
            "PBKDF2-SHA512$210000$f8bf5aea839b203a4f79ad2d48a44675$"
            "c53374860d7f6e5bda64b4e029a67662aad56e464ec3bfaf576455010f92caa0c8ca9740c5d3c11cc6bfcb78174ee2a40c19b69bb8"
            "5ad6ab8c27a7089d05b596",
            "ZANTORIX_ACCOUNTS", "USERS", State::Open, {connect, acctmgr}},
        {"ZX_AUDIT", "zx_audit",
            "PBKDF2-SHA512$210000$95c46e38750ea1ad8031b5180d529fda$"
            "6c796a4e395a6c5bf26bfaa46e2988e9ae7ac1a5a1756e1f8f471303623ae97e9c261f0b97a7e3108e170c2007f233b265b6507379"
            "e83ef95b226519045c8c22",
            "ZANTORIX_ACCOUNTS", "USERS", State::Open, {connect, audit}},
        {"ZX_EXPIRED", "zx_expired",
            "PBKDF2-SHA512$210000$9c76e5035d2ed56305fcf4dc85b8c27c$"
            "8d37303aa38412671810ea32841ef44368f3004c0ecbdc767916190bbf4df07626c3c01442e22e1208146d1ca47e6563224b928f09"
            "0158e83e79bc919147b278",
            "DEFAULT", "USERS", State::Expired, {connect, admin}},
        {"ZX_LOCKED", "zx_locked",
            "PBKDF2-SHA512$210000$34a75de4d414978f3af025c29410620f$"
            "8274439e202256394f9666370db10aceffff40cd19b8283cadfb8a6335dd77607106c868ba7e3ceaa58732ceefe912c8d00531ae8d"
            "0d4c1b89163f4657867481",
            "DEFAULT", "USERS", State::Locked, {connect, admin}},
        {"ZX_GRACE", "zx_grace",
            "PBKDF2-SHA512$210000$efe6edcca1eb8068b183b12c901145c4$"
            "73692aa25f9a88deecad88e87ce8297b25c257dd1a5fb6b7fc7864106db43766025d464c7e37b88db315f79ac9b57af5d364abf813"
            "305926bbe3872b4596045b",
            "DEFAULT", "USERS", State::Grace, {connect, audit}},
        {"ZX_NOTICE", "zx_notice",
            "PBKDF2-SHA512$210000$eda9e807358aa572decc374cbc1e3d40$"
            "da748690709a156f46c3434c663639595086eab95bd6b0eafdfa83412f8b17375c31a4d61d566ba4dbba6d4e1809e39df218beb2b5"
            "739a3c2f5d4008867e0cd4",
            "UNLIMITED_GRACE", "USERS", State::GraceUnlimited, {connect, audit}},
        {"SCOTT", "tiger",
            "PBKDF2-SHA512$210000$3bb7b4868ae03727368f4a9a24d062be$"
            "199bc7aa1385223c279f1f84c22d14c618bb282cb346fc45f30d2fbb2cf2092d65bca744e07cb5758d9f1bb45ff013a9d177c10b44"
            "b575c5db9ba2e4d869db73",
            "DEFAULT", "USERS", State::Open, {connect, resource}},
        {"HR", "hr",
            "PBKDF2-SHA512$210000$624affebefc9d7015a60ebd762f88b1b$"
            "b51e1dcc2993659e514668152e6763477b43a256d30b2a38069201ee5dd07fe943c9bc144dac83545f4cf2ce988b1c69ce8356861a"
            "05334788b07d14c2e4fb7c",
            "DEFAULT", "USERS", State::Open, {connect, resource}},
    };
}

// The benchmark's test accounts.
std::vector<Demo> benchDemos()
{
    return {
        {"ZANTORIXTESTAPP01", "Pelvida586",
            "PBKDF2-SHA512$210000$9c15a04a7a9d254ae233d4260a17ad21$"
            "dfae0055a0fbf7a86af0e31c9cb4adee156f1f01d9e229de786dcaeb5cca89a7a1ac6f3ccc3af6bf60128878dc23f7c5748f55829e"
            "1e995b62b069deac3e4e17",
            "DEFAULT", "USERS", State::Open, {connect, resource}},
        {"ZANTORIXTESTDEV01", "Pelvida586",
            "PBKDF2-SHA512$210000$16260c9f9f5f062c57d8dd4d32897230$"
            "a9a473ce4ad4f33ebf19ca5e4268b930630b658c7a08483387a269e5c639a307592a9e19bd2e29b3f533ef3e7a839ba4fa725a2ffc"
            "28a9410f3f6e1ac2734f29",
            "DEFAULT", "USERS", State::Open, {connect}},
        {"ZANTORIXTESTDEV02", "Pelvida586",
            "PBKDF2-SHA512$210000$14852c20f16ae6e7c6032c387c4398e1$"
            "23a33de12192fe69c85a48f4470b54140357490fa3f1d5411e43b502954ff433803f58383e6ee78d6767c069c83f9ae45411a73ebe"
            "def194d6761224c56781ee",
            "DEFAULT", "USERS", State::Open, {connect}},
        {"ZANTORIXTESTDBA01", "Pelvida586",
            "PBKDF2-SHA512$210000$148b35702d9fb05d119dc6c0ae025a89$"
            "bf8d49d9a95a12e8ce482a0dfc6d4b48ce9b2bca0d24dfcb7d2cb89afe73d2566c74e0060ec49287999deb154de79cd64d88c30dcd"
            "64e371691f9dcb9e303e1b",
            "DEFAULT", "USERS", State::Open, {connect, QStringLiteral("DBA")}},
    };
}

void setGrace(zx::embedded::SqliteDatabase& db, const QString& name, const QVariant& expiryDate)
{
    db.execute(QStringLiteral("UPDATE sys_user SET status_id = ?, expiry_date = ? WHERE username = ?"),
        QVariantList {AccountStatus::grace, expiryDate, name});
}

void createAccounts(zx::embedded::SqliteDatabase& db, const std::vector<Demo>& list)
{
    Accounts accounts(db);
    const QDateTime now = zx::embedded::Clock::now();
    for (const Demo& demo : list) {
        NewAccount account;
        account.name = QString::fromLatin1(demo.name);
        account.password = QString::fromLatin1(demo.password);
        account.verifier = QString::fromLatin1(demo.verifier);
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

} // namespace

void DemoAccounts::create(zx::embedded::SqliteDatabase& db)
{
    createAccounts(db, demos());
}

void DemoAccounts::createBench(zx::embedded::SqliteDatabase& db)
{
    createAccounts(db, benchDemos());
}

} // namespace zx::server
