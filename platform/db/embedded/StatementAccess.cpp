#include "StatementAccess.h"

#include <algorithm>
#include <sqlite3.h>

namespace zx::embedded {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c.unicode() >= 0x80;
}

bool isNamePart(QChar c)
{
    return isNameStart(c) || c.isDigit() || c == QLatin1Char('$');
}

/// The end of a quoted run starting at from (the opening quote), doubled closers kept inside.
qsizetype quotedEnd(const QString& sql, qsizetype from, QChar closer)
{
    qsizetype i = from + 1;
    while (i < sql.size()) {
        if (sql[i] == closer) {
            if (i + 1 < sql.size() && sql[i + 1] == closer && closer != QLatin1Char(']')) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

QString unquoted(const QString& token)
{
    const QChar open = token.front();
    if (open != QLatin1Char('"') && open != QLatin1Char('`') && open != QLatin1Char('['))
        return token;
    const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
    QString inner = token.mid(1, token.endsWith(close) ? token.size() - 2 : token.size() - 1);
    if (open != QLatin1Char('['))
        inner.replace(QString(2, close), QString(close));
    return inner;
}

} // namespace

QSet<QString> StatementAccess::tableNames(const QString& sql)
{
    QSet<QString> names;
    QString previousName; // the name before a '.', when the last token was "name."
    bool afterDot = false;
    QString lastName;
    qsizetype i = 0;
    const qsizetype size = sql.size();
    while (i < size) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < size && sql[i + 1] == QLatin1Char('-')) {
            while (i < size && sql[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < size && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? size : end + 2;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            i = quotedEnd(sql, i, c);
            afterDot = false;
            lastName.clear();
            continue;
        }
        QString name;
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const qsizetype end = quotedEnd(sql, i, c == QLatin1Char('[') ? QLatin1Char(']') : c);
            name = unquoted(sql.mid(i, end - i));
            i = end;
        } else if (isNameStart(c)) {
            const qsizetype start = i;
            while (i < size && isNamePart(sql[i]))
                ++i;
            name = sql.mid(start, i - start);
        } else {
            afterDot = c == QLatin1Char('.') && !lastName.isEmpty();
            previousName = afterDot ? lastName : QString();
            lastName.clear();
            ++i;
            continue;
        }
        const QString lower = name.toLower();
        const bool schemaQualified = previousName == QLatin1String("main") || previousName == QLatin1String("temp");
        if (!afterDot || schemaQualified)
            names.insert(lower);
        afterDot = false;
        previousName.clear();
        lastName = lower;
    }
    return names;
}

void StatementAccess::add(ObjectUse::Kind kind, const char* object)
{
    ObjectUse use {kind, QString::fromUtf8(object ? object : "")};
    if (std::find(m_recorded.begin(), m_recorded.end(), use) == m_recorded.end())
        m_recorded.push_back(std::move(use));
}

int StatementAccess::record(int action, const char* first, const char* second, const char* context)
{
    switch (action) {
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        return SQLITE_DENY;
    default:
        break;
    }
    if (context)
        return SQLITE_OK; // the work of a view or trigger: its owner's
    switch (action) {
    case SQLITE_INSERT:
        add(ObjectUse::Insert, first);
        break;
    case SQLITE_UPDATE:
        add(ObjectUse::Update, first);
        break;
    case SQLITE_DELETE:
        add(ObjectUse::Delete, first);
        break;
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_VIEW:
        add(ObjectUse::Define, first);
        break;
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TRIGGER:
        add(ObjectUse::Define, first);
        add(ObjectUse::Define, second);
        break;
    case SQLITE_ALTER_TABLE:
        add(ObjectUse::Define, second);
        break;
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_PRAGMA:
    case SQLITE_REINDEX:
    case SQLITE_ANALYZE:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
        add(ObjectUse::System, first);
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

std::vector<ObjectUse> StatementAccess::uses(const QString& sql, const QHash<QString, QString>& objects) const
{
    std::vector<ObjectUse> result = m_recorded;
    QSet<QString> written;
    for (const ObjectUse& use : m_recorded) {
        if (use.kind != ObjectUse::Read && use.kind != ObjectUse::System)
            written.insert(use.object.toLower());
    }
    QStringList read;
    for (const QString& name : tableNames(sql)) {
        const auto object = objects.constFind(name);
        if (object != objects.constEnd() && !written.contains(name))
            read.append(*object);
    }
    read.sort();
    for (const QString& name : read)
        result.push_back({ObjectUse::Read, name});
    return result;
}

QHash<QString, QString> StatementAccess::fileObjects(SqliteDatabase& db)
{
    QHash<QString, QString> objects;
    for (const QVariantList& row :
        db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')"))) {
        const QString name = row.value(0).toString();
        objects.insert(name.toLower(), name);
    }
    for (const char* catalog : {"sqlite_master", "sqlite_schema", "sqlite_temp_master", "sqlite_temp_schema"})
        objects.insert(QString::fromLatin1(catalog), QString::fromLatin1(catalog));
    return objects;
}

} // namespace zx::embedded
