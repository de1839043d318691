#include "OciStatement.h"

#include "platform/db/RowStore.h"
#include "platform/db/ServerError.h"

#include <QDate>
#include <QDateTime>

#include <cstring>

namespace zx::oci {

namespace {

constexpr ub4 longWidth = 32768;
constexpr sb4 compiledWithErrors = 24344;

/// Milliseconds of "YYYY-MM-DD HH24:MI:SS.FF6", the timestamp text the session is set to give.
bool parseTimestamp(const char* text, int length, qint64& julianDay, int& msecs)
{
    if (length < 19)
        return false;
    auto number = [&](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    if (!date.isValid())
        return false;
    julianDay = date.toJulianDay();
    msecs = ((number(11, 2) * 60 + number(14, 2)) * 60 + number(17, 2)) * 1000;
    if (length >= 23 && text[19] == '.')
        msecs += number(20, 3);
    return true;
}

} // namespace

OciStatement::OciStatement(const OciHandles& handles, const QString& sql, const zx::db::BindValues& binds)
    : m_handles(handles)
{
    prepare(sql);
    bind(sql, binds);
}

OciStatement::OciStatement(const OciHandles& handles, const QString& sql, const zx::db::BlockVariables& variables)
    : m_handles(handles)
{
    prepare(sql);
    zx::db::BindValues binds;
    std::vector<int> room;
    for (const zx::db::BlockVariable& variable : variables) {
        // Each variable's value carries its type, so an OUT variable given null binds as what it is.
        QVariant typed = variable.value;
        if (typed.isNull()) {
            switch (variable.type) {
            case zx::db::FieldType::Integer:
                typed = QVariant(QMetaType::fromType<qint64>());
                break;
            case zx::db::FieldType::Float:
                typed = QVariant(QMetaType::fromType<double>());
                break;
            case zx::db::FieldType::DateTime:
                typed = QVariant(QMetaType::fromType<QDateTime>());
                break;
            case zx::db::FieldType::Text:
                typed = QVariant(QMetaType::fromType<QString>());
                break;
            }
        }
        binds.append({variable.name, typed});
        room.push_back(int(room.size()));
    }
    bind(sql, binds, room);
}

void OciStatement::prepare(const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    m_handles.check(m_handles.api().stmtPrepare2(m_handles.service(), &m_stmt, m_handles.error(),
        reinterpret_cast<const OraText*>(text.constData()), ub4(text.size()), nullptr, 0, OCI_NTV_SYNTAX, OCI_DEFAULT));
}

void OciStatement::readVariables(zx::db::BlockVariables& variables) const
{
    for (const Bind& bound : m_binds) {
        if (bound.variable < 0 || bound.variable >= int(variables.size()))
            continue;
        QVariant& value = variables[size_t(bound.variable)].value;
        if (bound.indicator == -1) {
            value = QVariant();
            continue;
        }
        switch (bound.type) {
        case SQLT_INT: {
            qint64 number = 0;
            std::memcpy(&number, bound.bytes.constData(), sizeof number);
            value = number;
            break;
        }
        case SQLT_FLT: {
            double number = 0;
            std::memcpy(&number, bound.bytes.constData(), sizeof number);
            value = number;
            break;
        }
        case SQLT_ODT: {
            OCIDate date;
            std::memcpy(&date, bound.bytes.constData(), sizeof date);
            value = QDateTime(QDate(date.yyyy, date.mm, date.dd), QTime(date.time.hh, date.time.mi, date.time.ss));
            break;
        }
        default:
            value = QString::fromUtf8(
                bound.bytes.constData(), qsizetype(strnlen(bound.bytes.constData(), size_t(bound.bytes.size()))));
        }
    }
}

OciStatement::~OciStatement()
{
    for (Column& column : m_columns) {
        for (Handle* locator : column.locators)
            m_handles.api().descriptorFree(locator, OCI_DTYPE_LOB);
    }
    if (m_stmt)
        m_handles.api().stmtRelease(m_stmt, m_handles.error(), nullptr, 0, OCI_DEFAULT);
}

QStringList OciStatement::placeholders(const QString& sql)
{
    QStringList names;
    const int size = int(sql.size());
    for (int i = 0; i < size; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int end = int(sql.indexOf(c, i + 1));
            i = end < 0 ? size : end;
        } else if (c == QLatin1Char('-') && i + 1 < size && sql.at(i + 1) == QLatin1Char('-')) {
            const int end = int(sql.indexOf(QLatin1Char('\n'), i));
            i = end < 0 ? size : end;
        } else if (c == QLatin1Char('/') && i + 1 < size && sql.at(i + 1) == QLatin1Char('*')) {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            i = end < 0 ? size : end + 1;
        } else if (c == QLatin1Char(':') && i + 1 < size
            && (sql.at(i + 1).isLetterOrNumber() || sql.at(i + 1) == QLatin1Char('_'))) {
            int end = i + 1;
            while (end < size
                && (sql.at(end).isLetterOrNumber() || sql.at(end) == QLatin1Char('_') || sql.at(end) == QLatin1Char('$')
                    || sql.at(end) == QLatin1Char('#')))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1).toUpper();
            if (!names.contains(name))
                names.append(name);
            i = end - 1;
        }
    }
    return names;
}

void OciStatement::bind(const QString& sql, const zx::db::BindValues& binds, const std::vector<int>& room)
{
    // Only the names the text holds are bound: Oracle refuses a bind it has no place for.
    const QStringList present = placeholders(sql);
    m_binds.reserve(size_t(binds.size()));
    for (qsizetype index = 0; index < binds.size(); ++index) {
        const auto& [name, value] = binds.at(index);
        if (!present.contains(name.toUpper()))
            continue;
        Bind entry;
        ub2 type = SQLT_CHR;
        const bool inOut = size_t(index) < room.size();
        if (inOut) {
            entry.variable = room[size_t(index)];
            const QMetaType kind = value.metaType();
            if (kind == QMetaType::fromType<qint64>() || kind == QMetaType::fromType<double>()
                || kind == QMetaType::fromType<QDateTime>()) {
                // Typed room; the null indicator says whether a value goes in.
                entry.indicator = value.isNull() ? sb2(-1) : sb2(0);
                if (kind == QMetaType::fromType<qint64>()) {
                    const qint64 number = value.isNull() ? 0 : value.toLongLong();
                    entry.bytes = QByteArray(reinterpret_cast<const char*>(&number), sizeof number);
                    type = SQLT_INT;
                } else if (kind == QMetaType::fromType<double>()) {
                    const double number = value.isNull() ? 0 : value.toDouble();
                    entry.bytes = QByteArray(reinterpret_cast<const char*>(&number), sizeof number);
                    type = SQLT_FLT;
                } else {
                    const QDateTime moment = value.toDateTime();
                    OCIDate date {};
                    if (!value.isNull()) {
                        date.yyyy = sb2(moment.date().year());
                        date.mm = ub1(moment.date().month());
                        date.dd = ub1(moment.date().day());
                        date.time
                            = {ub1(moment.time().hour()), ub1(moment.time().minute()), ub1(moment.time().second())};
                    }
                    entry.bytes = QByteArray(reinterpret_cast<const char*>(&date), sizeof date);
                    type = SQLT_ODT;
                }
            } else {
                // A text: null-terminated, with room for the longest text a PL/SQL variable holds.
                entry.bytes = value.toString().toUtf8();
                entry.indicator = entry.bytes.isEmpty() ? sb2(-1) : sb2(0);
                entry.bytes.resize(longWidth + 1, '\0');
                type = SQLT_STR;
            }
        } else if (value.isNull() || !value.isValid()) {
            entry.indicator = -1;
            entry.bytes = QByteArray(1, '\0');
        } else if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
            const QDateTime moment = value.toDateTime();
            OCIDate date {};
            date.yyyy = sb2(moment.date().year());
            date.mm = ub1(moment.date().month());
            date.dd = ub1(moment.date().day());
            date.time = {ub1(moment.time().hour()), ub1(moment.time().minute()), ub1(moment.time().second())};
            entry.bytes = QByteArray(reinterpret_cast<const char*>(&date), sizeof date);
            type = SQLT_ODT;
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            const double number = value.toDouble();
            entry.bytes = QByteArray(reinterpret_cast<const char*>(&number), sizeof number);
            type = SQLT_FLT;
        } else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int
            || value.typeId() == QMetaType::Bool || value.typeId() == QMetaType::UInt) {
            const qint64 number = value.toLongLong();
            entry.bytes = QByteArray(reinterpret_cast<const char*>(&number), sizeof number);
            type = SQLT_INT;
        } else {
            entry.bytes = value.toString().toUtf8();
            if (entry.bytes.isEmpty()) {
                // Oracle takes an empty text for NULL.
                entry.indicator = -1;
                entry.bytes = QByteArray(1, '\0');
            }
        }
        entry.type = type;
        m_binds.push_back(std::move(entry));
        Bind& kept = m_binds.back();
        const QByteArray placeholder = (QLatin1Char(':') + name).toUtf8();
        Handle* bindHandle = nullptr;
        m_handles.check(m_handles.api().bindByName(m_stmt, &bindHandle, m_handles.error(),
            reinterpret_cast<const OraText*>(placeholder.constData()), sb4(placeholder.size()), kept.bytes.data(),
            sb4(kept.bytes.size()), type, &kept.indicator, nullptr, nullptr, 0, nullptr, OCI_DEFAULT));
    }
}

void OciStatement::execute()
{
    const sword rc = m_handles.api().stmtExecute(
        m_handles.service(), m_stmt, m_handles.error(), 1, 0, nullptr, nullptr, OCI_DEFAULT);
    m_handles.check(rc);
    if (rc == OCI_SUCCESS_WITH_INFO) {
        // CREATE PROCEDURE and the like succeed "with compilation errors": the unit is unusable.
        sb4 code = 0;
        const QString text = m_handles.errorText(&code);
        if (code == compiledWithErrors)
            throw zx::db::ServerError(code, text);
    }
}

void OciStatement::open()
{
    const ub4 prefetch = fetchRows;
    m_handles.check(m_handles.api().attrSet(
        m_stmt, OCI_HTYPE_STMT, const_cast<ub4*>(&prefetch), 0, OCI_ATTR_PREFETCH_ROWS, m_handles.error()));
    // Zero iterations: the query runs and describes its columns, no row is read yet.
    m_handles.check(m_handles.api().stmtExecute(
        m_handles.service(), m_stmt, m_handles.error(), 0, 0, nullptr, nullptr, OCI_DEFAULT));
    describe();
}

void OciStatement::describe()
{
    const OciLibrary& api = m_handles.api();
    ub4 count = 0;
    m_handles.check(api.attrGet(m_stmt, OCI_HTYPE_STMT, &count, nullptr, OCI_ATTR_PARAM_COUNT, m_handles.error()));
    m_columns.resize(count);
    for (ub4 position = 1; position <= count; ++position) {
        void* param = nullptr;
        m_handles.check(api.paramGet(m_stmt, OCI_HTYPE_STMT, m_handles.error(), &param, position));
        ub2 type = 0;
        ub2 size = 0;
        OraText* name = nullptr;
        ub4 nameLength = 0;
        Column& column = m_columns[position - 1];
        m_handles.check(api.attrGet(param, OCI_DTYPE_PARAM, &type, nullptr, OCI_ATTR_DATA_TYPE, m_handles.error()));
        m_handles.check(api.attrGet(param, OCI_DTYPE_PARAM, &size, nullptr, OCI_ATTR_DATA_SIZE, m_handles.error()));
        m_handles.check(api.attrGet(param, OCI_DTYPE_PARAM, &name, &nameLength, OCI_ATTR_NAME, m_handles.error()));
        m_handles.check(
            api.attrGet(param, OCI_DTYPE_PARAM, &column.precision, nullptr, OCI_ATTR_PRECISION, m_handles.error()));
        m_handles.check(api.attrGet(param, OCI_DTYPE_PARAM, &column.scale, nullptr, OCI_ATTR_SCALE, m_handles.error()));
        m_names.append(QString::fromUtf8(reinterpret_cast<const char*>(name), int(nameLength)));
        m_types.push_back({int(type), int(column.precision), int(column.scale)});
        api.descriptorFree(param, OCI_DTYPE_PARAM);

        ub2 defineType = SQLT_STR;
        switch (type) {
        case SQLT_NUM:
        case SQLT_IBFLOAT:
        case SQLT_IBDOUBLE:
            column.kind = Kind::Number;
            column.width = 64;
            break;
        case SQLT_DAT:
            column.kind = Kind::Date;
            column.width = sizeof(OCIDate);
            defineType = SQLT_ODT;
            break;
        case SQLT_TIMESTAMP:
        case SQLT_TIMESTAMP_TZ:
        case SQLT_TIMESTAMP_LTZ:
            column.kind = Kind::Timestamp;
            column.width = 64;
            break;
        case SQLT_CLOB:
            column.kind = Kind::Clob;
            column.width = sizeof(Handle*);
            defineType = SQLT_CLOB;
            break;
        case SQLT_LNG:
            column.width = longWidth + 1;
            break;
        default:
            // Texts: a character may take four bytes in UTF-8.
            column.width = std::min<ub4>(std::max<ub4>(size, 1) * 4, longWidth) + 1;
        }
        column.indicators.resize(fetchRows);
        column.lengths.resize(fetchRows);
        void* target = nullptr;
        if (column.kind == Kind::Clob) {
            column.locators.resize(fetchRows);
            for (Handle*& locator : column.locators)
                m_handles.check(api.descriptorAlloc(m_handles.env(), &locator, OCI_DTYPE_LOB, 0, nullptr));
            target = column.locators.data();
        } else {
            column.buffer.resize(size_t(column.width) * fetchRows);
            target = column.buffer.data();
        }
        Handle* define = nullptr;
        m_handles.check(api.defineByPos(m_stmt, &define, m_handles.error(), position, target, sb4(column.width),
            defineType, column.indicators.data(), column.lengths.data(), nullptr, OCI_DEFAULT));
    }
}

bool OciStatement::fetchArray()
{
    if (m_exhausted)
        return false;
    const sword rc = m_handles.api().stmtFetch2(m_stmt, m_handles.error(), fetchRows, OCI_FETCH_NEXT, 0, OCI_DEFAULT);
    if (rc != OCI_NO_DATA)
        m_handles.check(rc);
    ub4 fetched = 0;
    m_handles.check(
        m_handles.api().attrGet(m_stmt, OCI_HTYPE_STMT, &fetched, nullptr, OCI_ATTR_ROWS_FETCHED, m_handles.error()));
    // The last array comes back short, with "no data".
    m_exhausted = rc == OCI_NO_DATA || fetched < fetchRows;
    m_inArray = fetched;
    m_nextInArray = 0;
    return fetched > 0;
}

int OciStatement::fetch(zx::db::RowStore& rows, int maxRows)
{
    int appended = 0;
    while (appended < maxRows) {
        if (m_nextInArray >= m_inArray && !fetchArray())
            break;
        for (Column& column : m_columns)
            appendValue(rows, column, m_nextInArray);
        ++m_nextInArray;
        ++appended;
    }
    return appended;
}

void OciStatement::appendValue(zx::db::RowStore& rows, Column& column, ub4 row)
{
    if (column.indicators[row] == -1) {
        rows.appendNull();
        return;
    }
    const char* value = column.buffer.data() + size_t(column.width) * row;
    switch (column.kind) {
    case Kind::Text:
        rows.appendText(value, int(strnlen(value, column.width)));
        return;
    case Kind::Number: {
        // Oracle writes numbers as ".5" and "-1.25E+20"; a whole number of a column without
        // decimals (or an undeclared one) is an integer when it fits.
        const QByteArray text(value, int(strnlen(value, column.width)));
        const bool whole = !text.contains('.') && !text.contains('E') && !text.contains('e');
        if (whole && column.scale <= 0) {
            bool ok = false;
            const qint64 integer = text.toLongLong(&ok);
            if (ok) {
                rows.appendInteger(integer);
                return;
            }
        }
        rows.appendDouble(text.toDouble());
        return;
    }
    case Kind::Date: {
        OCIDate date;
        std::memcpy(&date, value, sizeof date);
        const QDate day(date.yyyy, date.mm, date.dd);
        rows.appendDateTime(day.toJulianDay(), ((date.time.hh * 60 + date.time.mi) * 60 + date.time.ss) * 1000);
        return;
    }
    case Kind::Timestamp: {
        qint64 julianDay = 0;
        int msecs = 0;
        const int length = int(strnlen(value, column.width));
        if (parseTimestamp(value, length, julianDay, msecs))
            rows.appendDateTime(julianDay, msecs);
        else
            rows.appendText(value, length);
        return;
    }
    case Kind::Clob: {
        const QByteArray text = readClob(column.locators[row]).toUtf8();
        rows.appendText(text.constData(), int(text.size()));
        return;
    }
    }
}

QString OciStatement::readClob(Handle* locator)
{
    const OciLibrary& api = m_handles.api();
    oraub8 characters = 0;
    m_handles.check(api.lobGetLength2(m_handles.service(), m_handles.error(), locator, &characters));
    if (characters == 0)
        return {};
    QByteArray buffer(qsizetype(characters * 4), Qt::Uninitialized);
    oraub8 bytes = 0;
    oraub8 read = characters;
    m_handles.check(api.lobRead2(m_handles.service(), m_handles.error(), locator, &bytes, &read, 1, buffer.data(),
        oraub8(buffer.size()), OCI_ONE_PIECE, nullptr, nullptr, 0, SQLCS_IMPLICIT));
    return QString::fromUtf8(buffer.constData(), qsizetype(bytes));
}

} // namespace zx::oci
