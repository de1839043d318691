#include "StatementAccess.h"

#include "OracleTranslator.h"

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

/// One word of an SQLite text: a name (unquoted, lower case), a '...' literal (its inner text,
/// lower case) or any other character.
struct Word
{
    enum Kind { Name, String, Symbol } kind = Symbol;
    QString text;
};

/// The words of an SQLite text, comments left out.
std::vector<Word> wordsOf(const QString& sql)
{
    std::vector<Word> words;
    qsizetype i = 0;
    const qsizetype size = sql.size();
    while (i < size) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < size && sql[i + 1] == QLatin1Char('-')) {
            while (i < size && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < size && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? size : end + 2;
        } else if (c == QLatin1Char('\'')) {
            const qsizetype end = quotedEnd(sql, i, c);
            QString inner = sql.mid(i + 1, end - i - 2);
            words.push_back({Word::String, inner.replace(QStringLiteral("''"), QStringLiteral("'")).toLower()});
            i = end;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const qsizetype end = quotedEnd(sql, i, c == QLatin1Char('[') ? QLatin1Char(']') : c);
            words.push_back({Word::Name, unquoted(sql.mid(i, end - i)).toLower()});
            i = end;
        } else if (isNameStart(c)) {
            const qsizetype start = i;
            while (i < size && isNamePart(sql[i]))
                ++i;
            words.push_back({Word::Name, sql.mid(start, i - start).toLower()});
        } else {
            words.push_back({Word::Symbol, QString(c)});
            ++i;
        }
    }
    return words;
}

bool isSymbol(const std::vector<Word>& words, size_t at, char symbol)
{
    return at < words.size() && words[at].kind == Word::Symbol && words[at].text == QLatin1Char(symbol);
}

bool isWord(const std::vector<Word>& words, size_t at, const char* word)
{
    return at < words.size() && words[at].kind == Word::Name && words[at].text == QLatin1String(word);
}

bool isCatalog(const QString& name)
{
    return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

/// The '...' literals of an SQLite text, lower case.
QSet<QString> stringsOf(const QString& sql)
{
    QSet<QString> strings;
    for (const Word& word : wordsOf(sql)) {
        if (word.kind == Word::String)
            strings.insert(word.text);
    }
    return strings;
}

} // namespace

QSet<QString> StatementAccess::tableNames(const QString& sql)
{
    QSet<QString> names;
    const std::vector<Word> words = wordsOf(sql);
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].kind != Word::Name)
            continue;
        // A name after "x." is a column, unless x is one of SQLite's schemas.
        const bool afterDot = i >= 2 && isSymbol(words, i - 1, '.') && words[i - 2].kind == Word::Name;
        if (!afterDot || words[i - 2].text == QLatin1String("main") || words[i - 2].text == QLatin1String("temp"))
            names.insert(words[i].text);
    }
    return names;
}

QSet<QString> StatementAccess::withNames(const QString& sql)
{
    QSet<QString> names;
    const std::vector<Word> words = wordsOf(sql);
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].kind != Word::Name)
            continue;
        size_t at = i + 1;
        if (isSymbol(words, at, '(')) {
            int depth = 0;
            for (; at < words.size(); ++at) {
                if (isSymbol(words, at, '('))
                    ++depth;
                else if (isSymbol(words, at, ')') && --depth == 0)
                    break;
            }
            ++at;
        }
        if (!isWord(words, at, "as"))
            continue;
        ++at;
        if (isWord(words, at, "not"))
            ++at;
        if (isWord(words, at, "materialized"))
            ++at;
        if (isSymbol(words, at, '('))
            names.insert(words[i].text);
    }
    return names;
}

void StatementAccess::add(ObjectUse::Kind kind, const char* object)
{
    ObjectUse use {kind, QString::fromUtf8(object ? object : "")};
    if (std::find(m_recorded.begin(), m_recorded.end(), use) == m_recorded.end())
        m_recorded.push_back(std::move(use));
}

int StatementAccess::record(
    int action, const char* first, const char* second, const char* database, const char* context)
{
    switch (action) {
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        return SQLITE_DENY;
    case SQLITE_READ:
        m_heard.push_back({action, QString::fromUtf8(first ? first : ""), QString::fromUtf8(context).toLower(),
            database && qstrcmp(database, "temp") == 0});
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        m_heard.push_back({action, QString::fromUtf8(second ? second : ""), QString::fromUtf8(context).toLower()});
        return SQLITE_OK;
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

int StatementAccess::hear(SqliteDatabase& db, const QString& sql)
{
    // SQLite's internal optimization bit of the query flattener (SQLITE_QueryFlattener).
    constexpr int queryFlattener = 0x00000001;
    AccessRecorder* const before = db.accessRecorder();
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, db.handle(), queryFlattener);
    db.setAccessRecorder(this);
    const int rc = sqlite3_prepare_v2(db.handle(), utf8.constData(), int(utf8.size()), &statement, nullptr);
    db.setAccessRecorder(before);
    sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, db.handle(), 0);
    sqlite3_finalize(statement);
    return rc;
}

std::vector<StatementAccess::Heard> StatementAccess::ownWork(const QString& sql) const
{
    std::vector<Heard> own;
    if (m_heard.empty())
        return own;
    // A common table expression is the text's own: its name as a context proves no view.
    const QSet<QString> with = withNames(sql);
    for (const Heard& heard : m_heard) {
        if (heard.context.isEmpty() || with.contains(heard.context))
            own.push_back(heard);
    }
    return own;
}

void StatementAccess::refuseInternals(const QString& sql, const QHash<QString, QString>& objects) const
{
    const std::vector<Heard> own = ownWork(sql);
    const QSet<QString> names = tableNames(sql);
    const QSet<QString> with = withNames(sql);
    for (const Heard& heard : own) {
        if (heard.action == SQLITE_FUNCTION) {
            if (!OracleTranslator::writesFunction(heard.name))
                throw zx::db::ServerError::oracle(
                    904, QStringLiteral("\"%1\": invalid identifier").arg(heard.name.toUpper()));
            continue;
        }
        const QString lower = heard.name.toLower();
        // SQLite reads a common table expression it does not flatten as a table of its name.
        if (heard.action == SQLITE_READ && with.contains(lower))
            continue;
        if (!names.contains(lower)) {
            // Not named by the text: a table written as a string, or SQLite's own bookkeeping
            // (the AUTOINCREMENT counters, a foreign key's action).
            if (stringsOf(sql).contains(lower))
                throw zx::db::ServerError::oracle(903, QStringLiteral("invalid table name"));
            continue;
        }
        if (heard.temporary)
            continue; // the session's own state, which the schema's procedures keep
        if (isCatalog(lower) || !objects.contains(lower))
            throw zx::db::ServerError::oracle(942, QStringLiteral("table or view does not exist"));
    }
    for (const ObjectUse& use : m_recorded) {
        if (use.kind != ObjectUse::System && isCatalog(use.object) && names.contains(use.object.toLower()))
            throw zx::db::ServerError::oracle(942, QStringLiteral("table or view does not exist"));
    }
}

std::vector<ObjectUse> StatementAccess::uses(const QString& sql, const QHash<QString, QString>& objects) const
{
    // Every read of the text's own that SQLite reports is of a name of the text (refuseInternals
    // refuses the others, but SQLite's bookkeeping): the names are what the check reads.
    refuseInternals(sql, objects);
    std::vector<ObjectUse> result = m_recorded;
    QSet<QString> written;
    for (const ObjectUse& use : m_recorded) {
        if (use.kind != ObjectUse::Read && use.kind != ObjectUse::System)
            written.insert(use.object.toLower());
    }
    // A table the statement writes is read too when the text reads its columns (in WHERE, in
    // SET expressions, in a subquery): that needs SELECT as well, as with SQL92_SECURITY = TRUE.
    QSet<QString> readColumns;
    for (const Heard& heard : ownWork(sql)) {
        if (heard.action == SQLITE_READ && !heard.temporary)
            readColumns.insert(heard.name.toLower());
    }
    // A common table expression's name hides a table or view of that name in the whole WITH
    // clause, as in Oracle: the object is read only where the text names it outside the clause
    // (SQLite then reads the table's columns, or the tables under the view, which the text does
    // not name).
    const QSet<QString> names = tableNames(sql);
    const QSet<QString> with = withNames(sql);
    const auto readsObject = [&](const QString& name) {
        return std::any_of(m_heard.begin(), m_heard.end(), [&](const Heard& heard) {
            return heard.action == SQLITE_READ
                && (heard.name.compare(name, Qt::CaseInsensitive) == 0
                    || (heard.context == name && !names.contains(heard.name.toLower())));
        });
    };
    QStringList read;
    for (const QString& name : names) {
        const auto object = objects.constFind(name);
        if (object == objects.constEnd() || (with.contains(name) && !readsObject(name)))
            continue;
        if (!written.contains(name) || readColumns.contains(name))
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
