// A client library for the OCI driver's tests: the OCI entry points the driver calls, answered by
// the embedded server (one embedded driver per HOST of the connect descriptors it is given). It
// behaves as the documentation describes the real library where the driver depends on it: handles
// under an environment, binds by name, describe after a zero-iteration execute, array fetches that
// end with OCI_NO_DATA, errors through OCIErrorGet, warnings as OCI_SUCCESS_WITH_INFO, LOB reads.

#include "platform/db/ConnectDescriptor.h"
#include "platform/db/RowStore.h"
#include "platform/db/ServerError.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "platform/db/oci/OciApi.h"
#include "server/ZantorixServer.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

using namespace zx::oci;

namespace {

// Every handle and descriptor here is an Object that records its kind and its environment, and the
// environment keeps the list of its children so that freeing it deletes them all. A session
// reaches its server through the service context: attach stores the connect descriptor, OCIAttrSet
// links server and session into the service, and session begin logs on to the embedded driver
// chosen by the descriptor's host. Execute reads the bind buffers at that moment and then either
// runs a command as a block with in/out variables or runs a query to completion into a row store,
// from which it builds the column descriptions. Fetch copies rows from that store into the define
// buffers array by array, and errors and warnings are left in the error handle for OCIErrorGet.
// Callers must attach and link before session begin, bind before execute, and define before fetch.
struct Env;

// Common base of all handles and descriptors, so that alloc and free can reach the owning
// environment from any of them.
struct Object
{
    explicit Object(ub4 kind, Env* owner)
        : type(kind)
        , env(owner)
    { }
    virtual ~Object() = default;
    ub4 type;
    // For an Env this points at itself, which lets OCIHandleAlloc take its env from any parent
    // handle, environment or not.
    Env* env;
};

struct Env : Object
{
    Env()
        : Object(OCI_HTYPE_ENV, this)
    { }
    // Deletes every handle still adopted by this environment, so freeing the environment releases
    // statements, sessions and descriptors that were never freed one by one.
    ~Env() override
    {
        for (Object* child : children)
            delete child;
    }
    std::vector<Object*> children;
};

struct Error : Object
{
    using Object::Object;
    sb4 code = 0;
    QByteArray text;
    // Nothing in this file clears code or text, so OCIErrorGet reports the last error or warning
    // written to this handle.
    void set(const zx::db::ServerError& error)
    {
        code = error.code();
        text = error.message().toUtf8();
    }
};

struct Server : Object
{
    using Object::Object;
    QString database;
};

struct Session : Object
{
    using Object::Object;
    QString user;
    QString password;
    // Set by session begin or by a password change made while not connected; reset by session end,
    // after which connectionOf refuses the session.
    std::unique_ptr<zx::db::Connection> connection;
};

struct Service : Object
{
    using Object::Object;
    Server* server = nullptr;
    Session* session = nullptr;
};

// Describes one result column; describe builds them by value, and OCIParamGet hands out adopted
// copies.
struct Param : Object
{
    using Object::Object;
    ub2 dataType = SQLT_CHR;
    ub2 dataSize = 1;
    QByteArray name;
    sb2 precision = 0;
    sb1 scale = 0;
};

struct Lob : Object
{
    using Object::Object;
    QString text;
};

// Where a bind or define lives in the caller's memory; for defines, indicators and lengths are
// arrays indexed by the row's position in the fetch array.
struct Place
{
    void* value = nullptr;
    sb4 size = 0;
    ub2 type = 0;
    sb2* indicators = nullptr;
    ub2* lengths = nullptr;
};

struct Statement : Object
{
    using Object::Object;
    Service* service = nullptr;
    QString sql;
    // Kept in call order; binding the same name again adds another entry rather than replacing the
    // first.
    std::vector<std::pair<QString, Place>> binds;
    // Keyed by the 1-based define position, so defining a position again replaces its buffer.
    std::map<ub4, Place> defines;
    std::vector<Param> columns;
    // Holds the whole result of the last query execute; next is the index of the first row not yet
    // fetched.
    zx::db::RowStore rows;
    int next = 0;
    // Number of rows the last fetch wrote, as OCI_ATTR_ROWS_FETCHED reports it.
    ub4 fetched = 0;
    ub2 statementType = 0;
};

/// The embedded driver that plays the server of a HOST.
zx::embedded::EmbeddedDriver& serverFor(const QString& database)
{
    // Drivers live for the whole process and are made on first use, so every environment and
    // session that names the same host shares one driver and its data.
    static std::map<QString, std::unique_ptr<zx::embedded::EmbeddedDriver>> servers;
    static const auto model = std::make_shared<zx::server::ZantorixServer>();
    // The host is lowercased, so descriptors whose hosts differ only in case share one driver.
    const QString host = zx::db::ConnectDescriptor::parse(database).host.toLower();
    auto& server = servers[host];
    if (!server)
        server = std::make_unique<zx::embedded::EmbeddedDriver>(model, QDir::tempPath(), host);
    return *server;
}

// Transfers ownership of a new handle to the environment; the environment's destructor or forget
// deletes it.
template<typename T> T* adopt(Env* env, T* object)
{
    env->children.push_back(object);
    return object;
}

// Removes the handle from its environment's list before deleting it, so the environment's
// destructor does not delete it a second time.
void forget(Object* object)
{
    auto& children = object->env->children;
    children.erase(std::remove(children.begin(), children.end(), object), children.end());
    delete object;
}

/// Runs work; a ServerError goes into the error handle and answers OCI_ERROR.
template<typename Work> sword guarded(Handle* errhp, Work&& work)
{
    // Only ServerError is caught; errhp must be an error handle, since it is cast to Error
    // unchecked.
    try {
        return work();
    } catch (const zx::db::ServerError& error) {
        static_cast<Error*>(errhp)->set(error);
        // A unit created with compilation errors is a success with a warning, as on the server.
        return error.code() == 24344 ? OCI_SUCCESS_WITH_INFO : OCI_ERROR;
    }
}

QString text(const OraText* data, ub4 length)
{
    // Builds the string from an explicit length, so the OCI text need not end in a NUL.
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(length));
}

QVariant boundValue(const Place& place)
{
    // An indicator of -1 marks a NULL bind whatever the buffer holds.
    if (place.indicators && *place.indicators == -1)
        return {};
    switch (place.type) {
    case SQLT_INT:
        // An 8-byte integer buffer is read as qint64; any other size is read as a 32-bit int and
        // widened.
        return place.size == 8 ? QVariant(*static_cast<const qint64*>(place.value))
                               : QVariant(qint64(*static_cast<const int32_t*>(place.value)));
    case SQLT_FLT:
        return *static_cast<const double*>(place.value);
    case SQLT_ODT: {
        const auto* date = static_cast<const OCIDate*>(place.value);
        return QDateTime(QDate(date->yyyy, date->mm, date->dd), QTime(date->time.hh, date->time.mi, date->time.ss));
    }
    case SQLT_STR: {
        const auto* text = static_cast<const char*>(place.value);
        // A string buffer is read up to its first NUL but never beyond value_sz bytes.
        return QString::fromUtf8(text, qsizetype(strnlen(text, size_t(place.size))));
    }
    default:
        // Any other type takes exactly value_sz bytes as UTF-8, NULs included.
        return QString::fromUtf8(static_cast<const char*>(place.value), place.size);
    }
}

/// The variable type a bind's buffer stands for.
zx::db::FieldType boundType(const Place& place)
{
    switch (place.type) {
    case SQLT_INT:
        return zx::db::FieldType::Integer;
    case SQLT_FLT:
        return zx::db::FieldType::Float;
    case SQLT_ODT:
        return zx::db::FieldType::DateTime;
    default:
        return zx::db::FieldType::Text;
    }
}

/// Writes the value a block left in a variable back into its bind's buffer, as the server does
/// for OUT binds; a text longer than the buffer is cut (ORA-06502 on a real server).
void writeBack(const Place& place, const QVariant& value)
{
    // The indicator is written even for a NULL result, and a NULL leaves the buffer itself
    // untouched.
    if (place.indicators)
        *place.indicators = value.isNull() ? sb2(-1) : sb2(0);
    if (value.isNull())
        return;
    switch (place.type) {
    case SQLT_INT: {
        const qint64 number = value.toLongLong();
        // Copies no more than the buffer size; an 8-byte buffer takes the whole qint64.
        std::memcpy(place.value, &number, std::min<size_t>(sizeof number, size_t(place.size)));
        return;
    }
    case SQLT_FLT: {
        const double number = value.toDouble();
        std::memcpy(place.value, &number, std::min<size_t>(sizeof number, size_t(place.size)));
        return;
    }
    case SQLT_ODT: {
        const QDateTime moment = value.toDateTime();
        OCIDate date {sb2(moment.date().year()), ub1(moment.date().month()), ub1(moment.date().day()),
            {ub1(moment.time().hour()), ub1(moment.time().minute()), ub1(moment.time().second())}};
        std::memcpy(place.value, &date, sizeof date);
        return;
    }
    default: {
        const QByteArray bytes = value.toString().toUtf8();
        // One byte is kept for the NUL: a 4-byte buffer takes at most 3 bytes of text, and a
        // buffer of size 0 or less gets only the terminator.
        const size_t length = std::min<size_t>(size_t(bytes.size()), size_t(std::max(place.size, 1) - 1));
        std::memcpy(place.value, bytes.constData(), length);
        static_cast<char*>(place.value)[length] = '\0';
    }
    }
}

/// Oracle's text of a number: no zero before the point, "E" for the exponent.
QByteArray numberText(const QVariant& value)
{
    // Integers keep every digit; everything else goes through double with 15 significant digits.
    if (value.typeId() == QMetaType::LongLong)
        return QByteArray::number(value.toLongLong());
    // For example 0.5 gives ".5", -0.25 gives "-.25", and 1e20 gives "1E+20" because the 'g' form
    // is uppercased.
    QByteArray text = QByteArray::number(value.toDouble(), 'g', 15).toUpper();
    if (text.startsWith("0."))
        text.remove(0, 1);
    else if (text.startsWith("-0."))
        text.remove(1, 1);
    return text;
}

/// Column types as the server describes the statement; a text's size is its longest value's.
void describe(Statement& statement, const zx::db::Cursor& cursor)
{
    // Needs statement.rows already filled, which is why execute calls this after reading the whole
    // result.
    statement.columns.clear();
    const QStringList& names = cursor.columnNames();
    for (int column = 0; column < names.size(); ++column) {
        Param param(OCI_DTYPE_PARAM, statement.env);
        param.name = names.at(column).toUtf8();
        const zx::db::ColumnType& type = cursor.columnTypes().at(size_t(column));
        param.dataType = ub2(type.code);
        param.precision = sb2(type.precision);
        param.scale = sb1(type.scale);
        // Starts at 1, so an empty result or a column of empty texts still reports a size of 1.
        int longest = 1;
        for (int row = 0; row < statement.rows.rowCount(); ++row)
            longest = std::max(longest, int(statement.rows.value(row, column).toString().toUtf8().size()));
        // Capped at 32767 so the value fits the ub2 field; for example, values "a", "abc" and NULL
        // give 3.
        param.dataSize = ub2(std::min(longest, 32767));
        statement.columns.push_back(param);
    }
}

/// Writes one cell into a define's place for row i of the array; false when the value was cut.
bool put(const Statement& statement, const Place& place, int row, int column, ub4 i)
{
    const QVariant value = statement.rows.value(row, column);
    // Rows of the fetch array are place.size bytes apart, so row i starts i * size bytes into the
    // buffer.
    char* target = static_cast<char*>(place.value) + size_t(place.size) * i;
    if (place.indicators)
        place.indicators[i] = value.isNull() ? -1 : 0;
    if (value.isNull())
        return true;
    if (place.type == SQLT_ODT) {
        const QDateTime moment = value.toDateTime();
        OCIDate date {sb2(moment.date().year()), ub1(moment.date().month()), ub1(moment.date().day()),
            {ub1(moment.time().hour()), ub1(moment.time().minute()), ub1(moment.time().second())}};
        std::memcpy(target, &date, sizeof date);
        return true;
    }
    if (place.type == SQLT_CLOB) {
        // For CLOB defines the buffer is an array of locator handles; the cell's text is stored in
        // the i-th locator for OCILobRead2.
        static_cast<Lob*>(reinterpret_cast<Handle**>(place.value)[i])->text = value.toString();
        return true;
    }
    QByteArray bytes;
    // Numbers come out in numberText's form and date-times with microsecond digits, the last three
    // always zero.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double)
        bytes = numberText(value);
    else if (value.typeId() == QMetaType::QDateTime)
        bytes = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz000")).toUtf8();
    else
        bytes = value.toString().toUtf8();
    // One byte is kept for the NUL. Example: size 5 and "hello!" copy "hell", set length 4 and
    // indicator 6, and return false.
    const int room = place.size - 1;
    const int length = std::min(int(bytes.size()), room);
    std::memcpy(target, bytes.constData(), size_t(length));
    target[length] = '\0';
    if (place.lengths)
        place.lengths[i] = ub2(length);
    if (length < bytes.size() && place.indicators)
        place.indicators[i] = sb2(std::min<qsizetype>(bytes.size(), 32767));
    return length == bytes.size();
}

bool isQuery(const QString& sql)
{
    // Matches select or with as a whole word after any whitespace or opening parentheses, so
    // "(SELECT 1" and "  with q as" are both queries.
    static const QRegularExpression start(
        QStringLiteral("^[\\s(]*(select|with)\\b"), QRegularExpression::CaseInsensitiveOption);
    return start.match(sql).hasMatch();
}

bool isSessionSetting(const QString& sql)
{
    // Statements of this form are accepted by execute and then ignored.
    static const QRegularExpression start(
        QStringLiteral("^\\s*alter\\s+session\\s+set\\b"), QRegularExpression::CaseInsensitiveOption);
    return start.match(sql).hasMatch();
}

zx::db::Connection& connectionOf(Service* service)
{
    // Error 3114 is raised when no session is linked to the service or its session has ended.
    if (!service->session || !service->session->connection)
        throw zx::db::ServerError::oracle(3114, QStringLiteral("not connected to ORACLE"));
    return *service->session->connection;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) sword OCIEnvNlsCreate(
    Handle** envp, ub4, void*, void*, void*, void*, size_t, void**, ub2, ub2)
{
    *envp = new Env;
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIHandleAlloc(
    const Handle* parenth, Handle** hndlpp, ub4 type, size_t, void**)
{
    // Any handle may be the parent, since each carries its environment; statements are not made
    // here but by OCIStmtPrepare2.
    Env* env = static_cast<const Object*>(parenth)->env;
    switch (type) {
    case OCI_HTYPE_ERROR:
        *hndlpp = adopt(env, new Error(type, env));
        return OCI_SUCCESS;
    case OCI_HTYPE_SERVER:
        *hndlpp = adopt(env, new Server(type, env));
        return OCI_SUCCESS;
    case OCI_HTYPE_SVCCTX:
        *hndlpp = adopt(env, new Service(type, env));
        return OCI_SUCCESS;
    case OCI_HTYPE_SESSION:
        *hndlpp = adopt(env, new Session(type, env));
        return OCI_SUCCESS;
    default:
        return OCI_INVALID_HANDLE;
    }
}

__attribute__((visibility("default"))) sword OCIHandleFree(Handle* hndlp, ub4 type)
{
    auto* object = static_cast<Object*>(hndlp);
    // Freeing an environment deletes all its children; any other handle is taken out of its
    // environment first.
    if (type == OCI_HTYPE_ENV)
        delete static_cast<Env*>(object);
    else
        forget(object);
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIDescriptorAlloc(
    const Handle* parenth, Handle** descpp, ub4 type, size_t, void**)
{
    // Only LOB locators can be allocated; parameter descriptors come from OCIParamGet.
    if (type != OCI_DTYPE_LOB)
        return OCI_INVALID_HANDLE;
    Env* env = static_cast<const Object*>(parenth)->env;
    *descpp = adopt(env, new Lob(type, env));
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIDescriptorFree(Handle* descp, ub4)
{
    forget(static_cast<Object*>(descp));
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIErrorGet(
    Handle* hndlp, ub4 recordno, OraText*, sb4* errcodep, OraText* bufp, ub4 bufsiz, ub4)
{
    const auto* error = static_cast<Error*>(hndlp);
    // Only record 1 exists, and an error handle with no text has no record.
    if (recordno != 1 || error->text.isEmpty())
        return OCI_NO_DATA;
    *errcodep = error->code;
    const QByteArray line = error->text + '\n';
    // The text gets a trailing newline and is cut to leave room for the NUL within bufsiz.
    const size_t length = std::min<size_t>(size_t(line.size()), bufsiz - 1);
    std::memcpy(bufp, line.constData(), length);
    bufp[length] = '\0';
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIServerAttach(
    Handle* srvhp, Handle* errhp, const OraText* dblink, sb4 dblink_len, ub4)
{
    return guarded(errhp, [&] {
        // Only the host is checked here; the log-on to the driver waits for session begin.
        const QString database = text(dblink, ub4(dblink_len));
        if (zx::db::ConnectDescriptor::parse(database).host.isEmpty())
            throw zx::db::ServerError::oracle(
                12154, QStringLiteral("TNS:could not resolve the connect identifier specified"));
        static_cast<Server*>(srvhp)->database = database;
        return OCI_SUCCESS;
    });
}

__attribute__((visibility("default"))) sword OCIServerDetach(Handle*, Handle*, ub4)
{
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIAttrSet(
    Handle* trgthndlp, ub4 trghndltyp, void* attributep, ub4 size, ub4 attrtype, Handle*)
{
    // The service stores the raw pointers, so the server and session handles must outlive their
    // use through it.
    if (trghndltyp == OCI_HTYPE_SVCCTX && attrtype == OCI_ATTR_SERVER)
        static_cast<Service*>(trgthndlp)->server = static_cast<Server*>(attributep);
    else if (trghndltyp == OCI_HTYPE_SVCCTX && attrtype == OCI_ATTR_SESSION)
        static_cast<Service*>(trgthndlp)->session = static_cast<Session*>(attributep);
    else if (trghndltyp == OCI_HTYPE_SESSION && attrtype == OCI_ATTR_USERNAME)
        static_cast<Session*>(trgthndlp)->user = text(static_cast<OraText*>(attributep), size);
    else if (trghndltyp == OCI_HTYPE_SESSION && attrtype == OCI_ATTR_PASSWORD)
        static_cast<Session*>(trgthndlp)->password = text(static_cast<OraText*>(attributep), size);
    else if (!(trghndltyp == OCI_HTYPE_STMT && attrtype == OCI_ATTR_PREFETCH_ROWS))
        return OCI_ERROR;
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIAttrGet(
    const Handle* trgthndlp, ub4 trghndltyp, void* attributep, ub4* sizep, ub4 attrtype, Handle*)
{
    if (trghndltyp == OCI_HTYPE_STMT) {
        const auto* statement = static_cast<const Statement*>(trgthndlp);
        if (attrtype == OCI_ATTR_PARAM_COUNT)
            *static_cast<ub4*>(attributep) = ub4(statement->columns.size());
        else if (attrtype == OCI_ATTR_ROWS_FETCHED)
            *static_cast<ub4*>(attributep) = statement->fetched;
        else if (attrtype == OCI_ATTR_STMT_TYPE)
            *static_cast<ub2*>(attributep) = statement->statementType;
        else
            return OCI_ERROR;
        return OCI_SUCCESS;
    }
    if (trghndltyp == OCI_DTYPE_PARAM) {
        const auto* param = static_cast<const Param*>(trgthndlp);
        switch (attrtype) {
        case OCI_ATTR_DATA_TYPE:
            *static_cast<ub2*>(attributep) = param->dataType;
            return OCI_SUCCESS;
        case OCI_ATTR_DATA_SIZE:
            *static_cast<ub2*>(attributep) = param->dataSize;
            return OCI_SUCCESS;
        case OCI_ATTR_NAME:
            *static_cast<const char**>(attributep) = param->name.constData();
            *sizep = ub4(param->name.size());
            return OCI_SUCCESS;
        case OCI_ATTR_PRECISION:
            *static_cast<sb2*>(attributep) = param->precision;
            return OCI_SUCCESS;
        case OCI_ATTR_SCALE:
            *static_cast<sb1*>(attributep) = param->scale;
            return OCI_SUCCESS;
        default:
            return OCI_ERROR;
        }
    }
    return OCI_ERROR;
}

__attribute__((visibility("default"))) sword OCISessionBegin(Handle* svchp, Handle* errhp, Handle* usrhp, ub4, ub4)
{
    return guarded(errhp, [&] {
        auto* service = static_cast<Service*>(svchp);
        auto* session = static_cast<Session*>(usrhp);
        // The server must be attached and linked to the service before this call, since its
        // descriptor is read unchecked.
        const QString database = service->server->database;
        zx::db::Logon logon = serverFor(database).logOn(session->user, session->password, database);
        session->connection = std::move(logon.connection);
        if (logon.warning.isEmpty())
            return OCI_SUCCESS;
        auto* error = static_cast<Error*>(errhp);
        error->text = logon.warning.toUtf8();
        // The code is the five characters after the first four; a warning "ORA-01234: text" gives
        // 1234.
        error->code = logon.warning.mid(4, 5).toInt();
        return OCI_SUCCESS_WITH_INFO;
    });
}

__attribute__((visibility("default"))) sword OCISessionEnd(Handle*, Handle* errhp, Handle* usrhp, ub4)
{
    return guarded(errhp, [&] {
        auto* session = static_cast<Session*>(usrhp);
        // Ending a session twice is harmless, since the second call finds no connection.
        if (session->connection) {
            session->connection->close();
            session->connection.reset();
        }
        return OCI_SUCCESS;
    });
}

__attribute__((visibility("default"))) sword OCIPasswordChange(Handle* svchp, Handle* errhp, const OraText* user_name,
    ub4 usernm_len, const OraText* opasswd, ub4 opasswd_len, const OraText* npasswd, ub4 npasswd_len, ub4 mode)
{
    return guarded(errhp, [&] {
        auto* service = static_cast<Service*>(svchp);
        const QString user = text(user_name, usernm_len);
        const QString oldPassword = text(opasswd, opasswd_len);
        const QString newPassword = text(npasswd, npasswd_len);
        // With OCI_AUTH there is no session yet: the change goes to the driver by user name, and
        // the new connection is stored in the service's linked session.
        if (mode & OCI_AUTH) {
            // Not connected: change, then begin the session with the new password.
            const QString database = service->server->database;
            serverFor(database).changePassword(user, oldPassword, newPassword, database);
            service->session->connection = serverFor(database).logOn(user, newPassword, database).connection;
        } else {
            connectionOf(service).changePassword(oldPassword, newPassword);
        }
        return OCI_SUCCESS;
    });
}

__attribute__((visibility("default"))) sword OCITransCommit(Handle* svchp, Handle* errhp, ub4)
{
    return guarded(errhp, [&] {
        connectionOf(static_cast<Service*>(svchp)).commit();
        return OCI_SUCCESS;
    });
}

__attribute__((visibility("default"))) sword OCITransRollback(Handle* svchp, Handle* errhp, ub4)
{
    return guarded(errhp, [&] {
        connectionOf(static_cast<Service*>(svchp)).rollback();
        return OCI_SUCCESS;
    });
}

__attribute__((visibility("default"))) sword OCIStmtPrepare2(
    Handle* svchp, Handle** stmthp, Handle*, const OraText* stmttext, ub4 stmt_len, const OraText*, ub4, ub4, ub4)
{
    auto* service = static_cast<Service*>(svchp);
    auto* statement = adopt(service->env, new Statement(OCI_HTYPE_STMT, service->env));
    statement->service = service;
    statement->sql = text(stmttext, stmt_len);
    // Anything not recognised as a query gets type 0 and is run as a command by execute.
    statement->statementType = isQuery(statement->sql) ? OCI_STMT_SELECT : 0;
    *stmthp = statement;
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIStmtRelease(Handle* stmthp, Handle*, const OraText*, ub4, ub4)
{
    forget(static_cast<Object*>(stmthp));
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIBindByName(Handle* stmtp, Handle** bindpp, Handle*,
    const OraText* placeholder, sb4 placeh_len, void* valuep, sb4 value_sz, ub2 dty, void* indp, ub2* alenp, ub2*, ub4,
    ub4*, ub4)
{
    auto* statement = static_cast<Statement*>(stmtp);
    QString name = text(placeholder, ub4(placeh_len));
    // A leading colon is dropped, so ":id" and "id" name the same variable.
    if (name.startsWith(QLatin1Char(':')))
        name.remove(0, 1);
    statement->binds.emplace_back(name, Place {valuep, value_sz, dty, static_cast<sb2*>(indp), alenp});
    *bindpp = statement;
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIDefineByPos(Handle* stmtp, Handle** defnpp, Handle*, ub4 position,
    void* valuep, sb4 value_sz, ub2 dty, void* indp, ub2* rlenp, ub2*, ub4)
{
    auto* statement = static_cast<Statement*>(stmtp);
    // The statement itself serves as the define handle.
    statement->defines[position] = Place {valuep, value_sz, dty, static_cast<sb2*>(indp), rlenp};
    *defnpp = statement;
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIStmtExecute(
    Handle* svchp, Handle* stmtp, Handle* errhp, ub4 iters, ub4, const Handle*, Handle*, ub4)
{
    return guarded(errhp, [&] {
        auto* statement = static_cast<Statement*>(stmtp);
        zx::db::Connection& connection = connectionOf(static_cast<Service*>(svchp));
        // This check comes before the bind check, so session settings succeed even with zero
        // iterations.
        if (isSessionSetting(statement->sql))
            return OCI_SUCCESS;
        zx::db::BindValues binds;
        for (const auto& [name, place] : statement->binds)
            binds.append({name, boundValue(place)});
        // Zero iterations describe a query; any other statement is refused before it runs.
        if (iters == 0 && statement->statementType != OCI_STMT_SELECT)
            throw zx::db::ServerError::oracle(24333, QStringLiteral("zero iteration count"));
        if (statement->statementType != OCI_STMT_SELECT) {
            // Every bind of a command is in/out: the block's values come back into the buffers.
            zx::db::BlockVariables variables;
            for (const auto& [name, place] : statement->binds)
                variables.push_back({name, boundType(place), boundValue(place)});
            connection.executeBlock(statement->sql, variables);
            // Only variables whose value the block changed are written back, so unchanged input
            // buffers keep their bytes.
            for (size_t i = 0; i < variables.size(); ++i) {
                if (variables[i].value != binds.at(qsizetype(i)).second)
                    writeBack(statement->binds[i].second, variables[i].value);
            }
            return OCI_SUCCESS;
        }
        // The whole result is read at once; the driver still takes it array by array.
        auto cursor = connection.query(statement->sql, binds);
        // Any iteration count other than zero reads the query the same way; the count does not
        // limit the rows.
        statement->rows.reset(int(cursor->columnNames().size()));
        // Reads in batches of 4096 until a batch comes back short, which means the cursor is
        // exhausted.
        while (cursor->fetch(statement->rows, 4096) == 4096) { }
        describe(*statement, *cursor);
        // A new execute restarts fetching from the first row of the new result.
        statement->next = 0;
        return OCI_SUCCESS;
    });
}

__attribute__((visibility("default"))) sword OCIStmtFetch2(Handle* stmtp, Handle* errhp, ub4 nrows, ub2, sb4, ub4)
{
    auto* statement = static_cast<Statement*>(stmtp);
    ub4 count = 0;
    bool cut = false;
    // Each row fills every define, with count as the row's index in the arrays. Example: 25 rows
    // fetched 10 at a time give 10, 10 and then 5 with OCI_NO_DATA.
    for (; count < nrows && statement->next < statement->rows.rowCount(); ++count, ++statement->next) {
        for (const auto& [position, place] : statement->defines)
            cut = !put(*statement, place, statement->next, int(position) - 1, count) || cut;
    }
    statement->fetched = count;
    if (cut) {
        auto* error = static_cast<Error*>(errhp);
        error->code = 1406;
        error->text = "ORA-01406: fetched column value was truncated";
    }
    // A short array means the end of the result was reached, and that is reported even if rows
    // were written; fetched tells how many.
    if (count < nrows)
        return OCI_NO_DATA;
    return cut ? OCI_SUCCESS_WITH_INFO : OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCIParamGet(const Handle* hndlp, ub4, Handle*, void** parmdpp, ub4 pos)
{
    const auto* statement = static_cast<const Statement*>(hndlp);
    // Positions are 1-based, matching OCIDefineByPos.
    if (pos < 1 || pos > statement->columns.size())
        return OCI_ERROR;
    *parmdpp = adopt(statement->env, new Param(statement->columns[pos - 1]));
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCILobGetLength2(Handle*, Handle*, Handle* locp, oraub8* lenp)
{
    *lenp = oraub8(static_cast<Lob*>(locp)->text.size());
    return OCI_SUCCESS;
}

__attribute__((visibility("default"))) sword OCILobRead2(Handle*, Handle*, Handle* locp, oraub8* byte_amtp,
    oraub8* char_amtp, oraub8 offset, void* bufp, oraub8 bufl, ub1, void*, void*, ub2, ub1)
{
    const QString& whole = static_cast<Lob*>(locp)->text;
    // The offset is 1-based in characters, and *char_amtp is read as the number of characters
    // wanted.
    const QByteArray bytes = whole.mid(qsizetype(offset - 1), qsizetype(*char_amtp)).toUtf8();
    const size_t length = std::min<size_t>(size_t(bytes.size()), size_t(bufl));
    std::memcpy(bufp, bytes.constData(), length);
    *byte_amtp = length;
    *char_amtp = oraub8(QString::fromUtf8(bytes.constData(), qsizetype(length)).size());
    return OCI_SUCCESS;
}

// Stops the call running on the service context, from another thread, as the server does.
__attribute__((visibility("default"))) sword OCIBreak(Handle* hndlp, Handle*)
{
    auto* service = static_cast<Service*>(hndlp);
    // Without a connected session there is nothing to stop, and the call still succeeds.
    if (service->session && service->session->connection)
        service->session->connection->cancel();
    return OCI_SUCCESS;
}

} // extern "C"
