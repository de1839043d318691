// Issue tracking procedures: the vocabulary of classes, groups and issues that trail rows are marked with.
#include "AreaProcedures.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/Procedures.h"

namespace zx::server {

using zx::embedded::CallContext;

namespace {

constexpr int maxNameLength = 100;
constexpr int maxDescLength = 1000;

/// One level of the vocabulary: its table, columns and the words its messages use.
struct Level
{
    const char* table;
    const char* idColumn;
    const char* nameColumn;
    const char* descColumn;
    const char* word; ///< "Class", "Group", "Issue"
};

const Level classLevel {"its_class", "class_id", "class_name", "class_desc", "Class"};
const Level groupLevel {"its_group", "group_id", "group_name", "group_desc", "Group"};
const Level issueLevel {"its_issue", "issue_id", "issue_name", "issue_desc", "Issue"};

QString word(const Level& level)
{
    return QString::fromLatin1(level.word);
}

/// The name argument: present, not only blanks, at most 100 characters; kept as given.
QString nameArgument(const CallContext& context, const Level& level, const QVariant& value)
{
    const QString name = value.isNull() ? QString() : value.toString();
    if (name.trimmed().isEmpty())
        context.fail(QStringLiteral("Enter %1 Name !").arg(word(level)));
    if (name.size() > maxNameLength)
        context.fail(QStringLiteral("%1 Name longer than %2 characters !").arg(word(level)).arg(maxNameLength));
    return name;
}

/// The description argument: may be absent, at most 1000 characters, kept whole.
QVariant descArgument(const CallContext& context, const Level& level, const QVariant& value)
{
    if (value.isNull() || value.toString().isEmpty())
        return {};
    const QString desc = value.toString();
    if (desc.size() > maxDescLength)
        context.fail(QStringLiteral("%1 Description longer than %2 characters !").arg(word(level)).arg(maxDescLength));
    return desc;
}

/// The id of an existing row of the level; anything else is refused with its reason.
qint64 idArgument(const CallContext& context, const Level& level, const QVariant& value)
{
    bool ok = false;
    const qint64 id = value.isNull() ? 0 : value.toString().trimmed().toLongLong(&ok);
    if (!ok || id <= 0)
        context.fail(QStringLiteral("No valid %1 id given !").arg(word(level)));
    const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(level.table, level.idColumn);
    if (context.db().scalar(sql, QVariantList {id}).toLongLong() == 0)
        context.fail(QStringLiteral("%1 %2 does not exist !").arg(word(level)).arg(id));
    return id;
}

/// Refuses a name another row already holds; scope narrows it to one parent (groups in a class).
void checkUnique(const CallContext& context, const Level& level, const QString& name, qint64 ownId,
    const QString& scopeColumn = {}, qint64 scopeId = 0)
{
    QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND %3 <> ?")
                      .arg(level.table, level.nameColumn, level.idColumn);
    QVariantList binds {name, ownId};
    if (!scopeColumn.isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(scopeColumn);
        binds.append(scopeId);
    }
    if (context.db().scalar(sql, binds).toLongLong() == 0)
        return;
    if (scopeColumn.isEmpty())
        context.fail(QStringLiteral("%1 Name %2 already exists !").arg(word(level), name));
    context.fail(QStringLiteral("%1 Name %2 already exists in this Class !").arg(word(level), name));
}

/// Refuses to delete a row that rows of the level below still use.
void checkUnused(const CallContext& context, const Level& level, qint64 id, const Level& below)
{
    const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(below.table, level.idColumn);
    const qint64 users = context.db().scalar(sql, QVariantList {id}).toLongLong();
    if (users > 0) {
        context.fail(QStringLiteral("%1 still holds %2 %3(s) and cannot be deleted !")
                         .arg(word(level))
                         .arg(users)
                         .arg(word(below)));
    }
}

/// Refuses to delete an issue that audit trail rows are still marked with (where the trail exists).
void checkNotMarking(const CallContext& context, qint64 issueId)
{
    const QVariant trail = context.db().scalar(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'sys_unf_trail'"));
    if (trail.toLongLong() == 0)
        return;
    const qint64 marked
        = context.db()
              .scalar(QStringLiteral("SELECT count(*) FROM sys_unf_trail WHERE issue_id = ?"), QVariantList {issueId})
              .toLongLong();
    if (marked > 0)
        context.fail(QStringLiteral("Issue still marks %1 trail row(s) and cannot be deleted !").arg(marked));
}

void insertRow(const CallContext& context, const Level& level, const QString& name, const QVariant& desc,
    const QString& parentColumn = {}, qint64 parentId = 0)
{
    QString columns = QStringLiteral("%1, %2, date_created, user_created").arg(level.nameColumn, level.descColumn);
    QString marks = QStringLiteral("?, ?, ?, ?");
    QVariantList binds {name, desc, zx::embedded::Clock::now(), context.user()};
    if (!parentColumn.isEmpty()) {
        columns += QStringLiteral(", ") + parentColumn;
        marks += QStringLiteral(", ?");
        binds.append(parentId);
    }
    context.db().execute(QStringLiteral("INSERT INTO %1(%2) VALUES (%3)").arg(level.table, columns, marks), binds);
}

void updateRow(const CallContext& context, const Level& level, qint64 id, const QString& name, const QVariant& desc,
    const QString& parentColumn = {}, qint64 parentId = 0)
{
    QString assignments
        = QStringLiteral("%1 = ?, %2 = ?, date_upd = ?, user_upd = ?").arg(level.nameColumn, level.descColumn);
    QVariantList binds {name, desc, zx::embedded::Clock::now(), context.user()};
    if (!parentColumn.isEmpty()) {
        assignments += QStringLiteral(", %1 = ?").arg(parentColumn);
        binds.append(parentId);
    }
    binds.append(id);
    context.db().execute(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(level.table, assignments, level.idColumn), binds);
}

void deleteRow(const CallContext& context, const Level& level, qint64 id)
{
    context.db().execute(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(level.table, level.idColumn), QVariantList {id});
}

/// Where a level stands: the level its rows belong to, the level whose rows use them, and whether
/// a name is unique within its parent row only (groups in a class) or over the whole level.
struct Place
{
    const Level* parent = nullptr;
    const Level* below = nullptr;
    bool uniqueInParent = false;
};

/// P_ITS_<LEVEL>_INS (name, description[, parent id]), _UPD (id, name, description[, parent id])
/// and _DEL (id) of one level.
void registerLevel(zx::embedded::ProcedureRegistry& registry, const Level& level, const Place& place)
{
    const QString upper = word(level).toUpper();
    const QString prefix = QStringLiteral("P_ITS_") + upper;
    const QString parentColumn = place.parent ? QString::fromLatin1(place.parent->idColumn) : QString();
    QStringList fields {QStringLiteral("P_%1_NAME").arg(upper), QStringLiteral("P_%1_DESC").arg(upper)};
    if (place.parent)
        fields.append(QStringLiteral("P_%1_ID").arg(word(*place.parent).toUpper()));
    const QString idParameter = QStringLiteral("P_%1_ID").arg(upper);

    // The levels are constants of this file, so the procedures keep pointers to them.
    const Level* const self = &level;
    // Arguments from the first index on: name, description and the parent's id; then the checks.
    const auto store
        = [self, place, parentColumn](CallContext& context, const QVariantList& args, int first, qint64 ownId) {
              const Level& level = *self;
              const QString name = nameArgument(context, level, args.value(first));
              const QVariant desc = descArgument(context, level, args.value(first + 1));
              const qint64 parentId = place.parent ? idArgument(context, *place.parent, args.value(first + 2)) : 0;
              if (place.uniqueInParent)
                  checkUnique(context, level, name, ownId, parentColumn, parentId);
              else
                  checkUnique(context, level, name, ownId);
              if (ownId == 0)
                  insertRow(context, level, name, desc, parentColumn, parentId);
              else
                  updateRow(context, level, ownId, name, desc, parentColumn, parentId);
          };
    registry.add({prefix + QStringLiteral("_INS"), fields,
        [store](CallContext& context, const QVariantList& args) { store(context, args, 0, 0); }});
    registry.add({prefix + QStringLiteral("_UPD"), QStringList {idParameter} + fields,
        [store, self](CallContext& context, const QVariantList& args) {
            store(context, args, 1, idArgument(context, *self, args.value(0)));
        }});
    registry.add(
        {prefix + QStringLiteral("_DEL"), {idParameter}, [self, place](CallContext& context, const QVariantList& args) {
             const qint64 id = idArgument(context, *self, args.value(0));
             if (place.below)
                 checkUnused(context, *self, id, *place.below);
             else
                 checkNotMarking(context, id);
             deleteRow(context, *self, id);
         }});
}

} // namespace

void registerItsProcedures(zx::embedded::ProcedureRegistry& registry)
{
    registerLevel(registry, classLevel, {nullptr, &groupLevel});
    registerLevel(registry, groupLevel, {&classLevel, &issueLevel, true});
    // Issue names are unique over all groups: the trail finds an issue by its name alone.
    registerLevel(registry, issueLevel, {&groupLevel, nullptr});
}

} // namespace zx::server
