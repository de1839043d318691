#include "PolicyAuditSettings.h"

#include "platform/db/embedded/SqliteDatabase.h"

#include <QStringList>

namespace zx::server {

namespace {

/// One kind of setting: its table, its key columns and the active policy audits it follows, as
/// rows of the key columns, success (0/1), failure (0/1) and the keeping policy's name.
struct SettingKind
{
    QString table;
    QStringList keys;
    QString audits;
};

const SettingKind kinds[] = {
    {QStringLiteral("aud_stmt_setting"), {QStringLiteral("audit_option"), QStringLiteral("user_name")},
        QStringLiteral("SELECT a.audit_option, NULLIF(a.audit_by_user, '<*>'), a.success_failure IN (1, 2), "
                       "a.success_failure IN (1, 3), p.policy_name FROM aud_pol_stmt a JOIN aud_pol p "
                       "ON p.policy_id = a.policy_id WHERE a.status_id = 1 AND p.status_id = 1 AND p.type_id = 2 "
                       "ORDER BY p.policy_name, a.aud_stmt_id")},
    {QStringLiteral("aud_obj_setting"),
        {QStringLiteral("owner"), QStringLiteral("object_name"), QStringLiteral("object_type"),
            QStringLiteral("audit_option")},
        QStringLiteral("SELECT a.object_owner, a.object_name, a.object_type, a.sql_operation, "
                       "a.success_failure IN (1, 2), a.success_failure IN (1, 3), p.policy_name "
                       "FROM aud_pol_obj a JOIN aud_pol p ON p.policy_id = a.policy_id WHERE a.status_id = 1 "
                       "AND p.status_id = 1 AND p.type_id = 1 ORDER BY p.policy_name, a.aud_obj_id")},
};

void follow(zx::embedded::SqliteDatabase& db, const SettingKind& kind)
{
    // Back to the database's own settings; those only policies made go.
    db.execute(QStringLiteral("DELETE FROM %1 WHERE base_success IS NULL").arg(kind.table));
    db.execute(QStringLiteral("UPDATE %1 SET success = base_success, failure = base_failure, kept_by = base_kept_by")
                   .arg(kind.table));
    QStringList match;
    for (const QString& key : kind.keys)
        match.append(key + QStringLiteral(" IS ?"));
    const QString where = match.join(QStringLiteral(" AND "));
    const auto keyCount = kind.keys.size();
    for (const QVariantList& audit : db.rows(kind.audits)) {
        const QVariantList key = audit.mid(0, keyCount);
        const bool success = audit.at(keyCount).toBool();
        const bool failure = audit.at(keyCount + 1).toBool();
        const QString policy = audit.at(keyCount + 2).toString();
        const auto found = db.rows(QStringLiteral("SELECT kept_by FROM %1 WHERE %2").arg(kind.table, where), key);
        if (found.empty()) {
            QVariantList values = key;
            values << QStringLiteral("NOT SET") << QStringLiteral("NOT SET") << QVariant();
            db.execute(QStringLiteral("INSERT INTO %1(%2, success, failure, kept_by) VALUES (%3, ?, ?, ?)")
                           .arg(kind.table, kind.keys.join(QStringLiteral(", ")),
                               QStringList(keyCount, QStringLiteral("?")).join(QStringLiteral(", "))),
                values);
        }
        QStringList keepers = found.empty() || found.front().at(0).isNull()
            ? QStringList()
            : found.front().at(0).toString().split(QStringLiteral(", "));
        if (!keepers.contains(policy))
            keepers.append(policy);
        QVariantList values {int(success), int(failure), keepers.join(QStringLiteral(", "))};
        values += key;
        db.execute(QStringLiteral("UPDATE %1 SET success = CASE WHEN ? THEN 'BY ACCESS' ELSE success END, "
                                  "failure = CASE WHEN ? THEN 'BY ACCESS' ELSE failure END, kept_by = ? WHERE %2")
                       .arg(kind.table, where),
            values);
    }
}

} // namespace

void followPolicyAudits(zx::embedded::SqliteDatabase& db)
{
    for (const SettingKind& kind : kinds)
        follow(db, kind);
}

} // namespace zx::server
