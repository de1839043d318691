#include "ScratchServer.h"

#include "platform/db/embedded/EmbeddedDriver.h"

namespace zx::test {

using zx::embedded::CallContext;

ScratchServer::ScratchServer()
{
    m_procedures.add({QStringLiteral("P_ITEM_INS"), {QStringLiteral("ID"), QStringLiteral("NAME")},
        [](CallContext& context, const QVariantList& arguments) {
            if (arguments[1].isNull())
                context.fail(QStringLiteral("Item name missing !"));
            context.db().execute(QStringLiteral("insert into items(id, name) values (?, ?)"), arguments);
        }});
    m_procedures.add({QStringLiteral("P_ITEM_DDL"), {QStringLiteral("ID")},
        [](CallContext& context, const QVariantList& arguments) {
            context.db().execute(QStringLiteral("insert into items(id, name) values (?, 'ddl')"), arguments);
        },
        true});
    m_procedures.add({QStringLiteral("P_ITEM_FAIL"), {QStringLiteral("ID")},
        [](CallContext& context, const QVariantList& arguments) {
            context.db().execute(QStringLiteral("insert into items(id, name) values (?, 'doomed')"), arguments);
            context.fail(QStringLiteral("Item refused !"));
        }});
    // Succeeds, but its work breaks a deferred foreign key: the commit after it fails.
    m_procedures.add({QStringLiteral("P_ITEM_ORPHAN"), {QStringLiteral("ID")},
        [](CallContext& context, const QVariantList& arguments) {
            context.db().execute(QStringLiteral("insert into items(id, name) values (?, 'orphan')"), arguments);
            context.db().execute(QStringLiteral("insert into claims(owner_id) values (?)"), arguments);
        }});
    m_procedures.add({QStringLiteral("P_ARGS"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
        [](CallContext& context, const QVariantList& arguments) {
            QVariantList row;
            for (const QVariant& argument : arguments) {
                row.append(argument.isNull() ? QStringLiteral("<null>")
                                             : QStringLiteral("%1:%2").arg(argument.typeName(), argument.toString()));
            }
            context.db().execute(QStringLiteral("insert into args(a, b, c) values (?, ?, ?)"), row);
        }});
}

void ScratchServer::prepare(zx::embedded::SqliteDatabase& db)
{
    db.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS items(id INTEGER PRIMARY KEY, name TEXT NOT NULL, created TEXT);"
        "CREATE TABLE IF NOT EXISTS parts(item_id INTEGER, part TEXT);"
        "CREATE TABLE IF NOT EXISTS args(a TEXT, b TEXT, c TEXT);"
        "CREATE TABLE IF NOT EXISTS owners(id INTEGER PRIMARY KEY);"
        "CREATE TABLE IF NOT EXISTS claims(owner_id INTEGER REFERENCES owners(id) DEFERRABLE INITIALLY DEFERRED);"
        "CREATE VIEW IF NOT EXISTS dual AS SELECT 'X' AS dummy;"
        "CREATE VIEW IF NOT EXISTS v_items AS SELECT CAST(id AS TEXT) AS \"ROWID\", id, name, created FROM items;"));
}

QString ScratchServer::authenticate(zx::embedded::SqliteDatabase&, const QString& user, const QString& password)
{
    if (user.compare(QLatin1String("scratch"), Qt::CaseInsensitive) != 0 || password != m_password)
        throw zx::db::ServerError::oracle(1017, QStringLiteral("invalid username/password; logon denied"));
    return {};
}

void ScratchServer::changePassword(
    zx::embedded::SqliteDatabase& db, const QString& user, const QString& oldPassword, const QString& newPassword)
{
    authenticate(db, user, oldPassword);
    m_password = newPassword;
}

QString ScratchServer::newDatabase(const QTemporaryDir& dir, const QString& name)
{
    static bool registered = false;
    if (!registered) {
        registered = true;
        zx::db::Drivers::add(std::make_shared<zx::embedded::EmbeddedDriver>(
            std::make_shared<ScratchServer>(), dir.path(), QStringLiteral("scratch")));
    }
    return zx::embedded::EmbeddedDriver::descriptorFor(dir.filePath(name), QStringLiteral("scratch"));
}

} // namespace zx::test
