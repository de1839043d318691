#include "OracleDateFormat.h"

#include "DateText.h"
#include "platform/db/ServerError.h"

#include <QSet>

#include <array>
#include <cstring>
#include <vector>

namespace zx::embedded {

using zx::db::ServerError;

namespace {

constexpr qint64 microsPerSecond = 1000000;

const std::array<const char*, 12> monthNames = {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY",
    "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
const std::array<const char*, 7> dayNames
    = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};

/// One element of a mask: a format element ("YYYY", "FF3"), a quoted text or one punctuation character.
struct Element
{
    enum Kind { Format, Literal };
    Kind kind;
    QString upper; ///< the element in upper case, or the literal text
    QString original; ///< as written, for the case of names
};

std::vector<Element> elements(const QString& mask)
{
    static const char* const known[]
        = {"SYYYY", "YYYY", "RRRR", "SSSSS", "MONTH", "HH24", "HH12", "YEAR", "A.M.", "P.M.", "YYY", "DDD", "DAY",
            "MON", "YY", "RR", "MM", "DD", "DY", "HH", "MI", "SS", "FF", "AM", "PM", "FM", "FX", "IYYY", "IYY", "IW",
            "IY", "WW", "RM", "CC", "SPTH", "THSP", "SP", "TH", "Y", "D", "J", "Q", "W", "X", "I"};
    std::vector<Element> result;
    qsizetype i = 0;
    const QString upper = mask.toUpper();
    while (i < mask.size()) {
        const QChar c = mask[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = mask.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                throw ServerError::oracle(1821, QStringLiteral("date format not recognized"));
            result.push_back({Element::Literal, mask.mid(i + 1, end - i - 1), {}});
            i = end + 1;
            continue;
        }
        if (!c.isLetterOrNumber()) {
            result.push_back({Element::Literal, QString(c), {}});
            ++i;
            continue;
        }
        bool found = false;
        for (const char* element : known) {
            const QLatin1String name(element);
            if (upper.mid(i, name.size()) == name) {
                qsizetype length = name.size();
                if (name == QLatin1String("FF") && i + 2 < mask.size() && mask[i + 2] >= QLatin1Char('1')
                    && mask[i + 2] <= QLatin1Char('9'))
                    ++length;
                result.push_back({Element::Format, upper.mid(i, length), mask.mid(i, length)});
                i += length;
                found = true;
                break;
            }
        }
        if (!found)
            throw ServerError::oracle(1821, QStringLiteral("date format not recognized"));
    }
    return result;
}

/// Names in the case the mask element was written in: MONTH, Month or month.
QString inCase(const QString& name, const QString& original)
{
    if (original.size() > 1 && original[0].isUpper() && original[1].isLower())
        return name.left(1) + name.mid(1).toLower();
    if (original.size() > 0 && original[0].isLower())
        return name.toLower();
    return name;
}

QString digits(qint64 value, int width, bool fillMode)
{
    return fillMode ? QString::number(value) : QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

/// A number in English words, upper case: 15 is FIFTEEN, 2026 TWO THOUSAND TWENTY-SIX.
QString spelled(qint64 value)
{
    static const char* const ones[] = {"ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE",
        "TEN", "ELEVEN", "TWELVE", "THIRTEEN", "FOURTEEN", "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
    static const char* const tens[]
        = {"", "", "TWENTY", "THIRTY", "FORTY", "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};
    if (value < 20)
        return QLatin1String(ones[value]);
    if (value < 100)
        return QLatin1String(tens[value / 10]) + (value % 10 ? QLatin1Char('-') + spelled(value % 10) : QString());
    const auto part = [](qint64 v, qint64 unit, const char* name) {
        return spelled(v / unit) + QLatin1Char(' ') + QLatin1String(name)
            + (v % unit ? QLatin1Char(' ') + spelled(v % unit) : QString());
    };
    if (value < 1000)
        return part(value, 100, "HUNDRED");
    if (value < 1000000)
        return part(value, 1000, "THOUSAND");
    return part(value, 1000000, "MILLION");
}

/// The ordinal of a number in words: FIFTEENTH, TWENTY-FIRST.
QString spelledOrdinal(qint64 value)
{
    static const std::pair<const char*, const char*> irregular[] = {{"ONE", "FIRST"}, {"TWO", "SECOND"},
        {"THREE", "THIRD"}, {"FIVE", "FIFTH"}, {"EIGHT", "EIGHTH"}, {"NINE", "NINTH"}, {"TWELVE", "TWELFTH"}};
    QString words = spelled(value);
    for (const auto& [cardinal, ordinal] : irregular) {
        if (words.endsWith(QLatin1String(cardinal))) {
            words.chop(qsizetype(std::strlen(cardinal)));
            return words + QLatin1String(ordinal);
        }
    }
    if (words.endsWith(QLatin1Char('Y')))
        return words.chopped(1) + QLatin1String("IETH");
    return words + QLatin1String("TH");
}

/// The English ordinal suffix of a number: ST, ND, RD or TH.
QString ordinalSuffix(qint64 value)
{
    const qint64 lastTwo = value % 100;
    if (lastTwo >= 11 && lastTwo <= 13)
        return QStringLiteral("TH");
    switch (value % 10) {
    case 1:
        return QStringLiteral("ST");
    case 2:
        return QStringLiteral("ND");
    case 3:
        return QStringLiteral("RD");
    default:
        return QStringLiteral("TH");
    }
}

struct Parts
{
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    qint64 micros = 0;
};

Parts split(const WallClock& moment)
{
    Parts p;
    const QDate date = QDate::fromJulianDay(moment.julianDay);
    p.year = date.year();
    p.month = date.month();
    p.day = date.day();
    qint64 rest = moment.microsOfDay;
    p.micros = rest % microsPerSecond;
    rest /= microsPerSecond;
    p.second = int(rest % 60);
    p.minute = int(rest / 60 % 60);
    p.hour = int(rest / 3600);
    return p;
}

WallClock join(int year, int month, int day, qint64 microsOfDay)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        throw ServerError::oracle(1847, QStringLiteral("day of month must be between 1 and last day of month"));
    return {date.toJulianDay(), microsOfDay};
}

class Parser
{
public:
    Parser(const QString& text, const QString& mask)
        : m_text(text)
        , m_mask(mask)
    {
        const QDate today = Clock::now().date();
        m_year = today.year();
        m_month = today.month();
    }

    WallClock run()
    {
        const std::vector<Element> list = elements(m_mask);
        for (size_t n = 0; n < list.size(); ++n) {
            if (!m_exact && onlyTimeLeft(list, n))
                break; // time fields at the end may be left out
            // An element right before another numeric one reads only its own width (RRHH24).
            m_numberFollows = n + 1 < list.size() && list[n + 1].kind == Element::Format
                && !list[n + 1].upper.startsWith(QLatin1String("MON"))
                && !list[n + 1].upper.startsWith(QLatin1Char('A')) && !list[n + 1].upper.startsWith(QLatin1Char('P'))
                && !list[n + 1].upper.startsWith(QLatin1String("DY")) && list[n + 1].upper != QLatin1String("DAY")
                && !list[n + 1].upper.startsWith(QLatin1Char('F'));
            if (list[n].kind == Element::Literal)
                literal(list[n].upper);
            else
                format(list[n].upper);
        }
        skipBlanks();
        if (m_pos < m_text.size())
            throw ServerError::oracle(
                1830, QStringLiteral("date format picture ends before converting entire input string"));
        if (m_pm >= 0) {
            if (m_hour < 1 || m_hour > 12)
                throw ServerError::oracle(1849, QStringLiteral("hour must be between 1 and 12"));
            m_hour = m_hour % 12 + (m_pm == 1 ? 12 : 0);
        }
        if (m_month < 1 || m_month > 12)
            throw ServerError::oracle(1843, QStringLiteral("not a valid month"));
        if (m_hour > 23)
            throw ServerError::oracle(1850, QStringLiteral("hour must be between 0 and 23"));
        if (m_minute > 59)
            throw ServerError::oracle(1851, QStringLiteral("minutes must be between 0 and 59"));
        if (m_second > 59)
            throw ServerError::oracle(1852, QStringLiteral("seconds must be between 0 and 59"));
        if (m_year < 1 || m_year > 9999)
            throw ServerError::oracle(
                1841, QStringLiteral("(full) year must be between -4713 and +9999, and not be 0"));
        const qint64 micros = ((qint64(m_hour) * 60 + m_minute) * 60 + m_second) * microsPerSecond + m_micros;
        if (m_julianDay > 0) {
            if (m_julianDay > QDate(9999, 12, 31).toJulianDay())
                throw ServerError::oracle(1854, QStringLiteral("julian date must be between 1 and 5373484"));
            return {m_julianDay, micros};
        }
        return join(
            m_year, m_month, m_day, ((qint64(m_hour) * 60 + m_minute) * 60 + m_second) * microsPerSecond + m_micros);
    }

private:
    /// True when the text is read to its end and the mask has only time fields and punctuation left.
    bool onlyTimeLeft(const std::vector<Element>& list, size_t from) const
    {
        for (qsizetype i = m_pos; i < m_text.size(); ++i) {
            if (m_text[i].isLetterOrNumber())
                return false;
        }
        static const QSet<QString> timeFields = {QStringLiteral("HH"), QStringLiteral("HH12"), QStringLiteral("HH24"),
            QStringLiteral("MI"), QStringLiteral("SS"), QStringLiteral("SSSSS"), QStringLiteral("AM"),
            QStringLiteral("PM"), QStringLiteral("A.M."), QStringLiteral("P.M."), QStringLiteral("FM"),
            QStringLiteral("FX"), QStringLiteral("X")};
        bool time = false;
        for (size_t n = from; n < list.size(); ++n) {
            if (list[n].kind == Element::Literal)
                continue;
            if (!timeFields.contains(list[n].upper) && !list[n].upper.startsWith(QLatin1String("FF")))
                return false;
            time = true;
        }
        return time;
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    // Oracle matches punctuation loosely: any separator stands for any other, unless FX asks for the
    // exact text.
    void literal(const QString& text)
    {
        if (m_exact) {
            if (m_text.mid(m_pos, text.size()) != text)
                throw ServerError::oracle(1861, QStringLiteral("literal does not match format string"));
            m_pos += text.size();
            return;
        }
        if (text.size() == 1 && !text[0].isLetterOrNumber()) {
            // One punctuation character stands for any one, after blanks; it may be left out before a
            // letter or digit. A second one is refused ('15 % /1998' for 'DD-YYYY').
            skipBlanks();
            if (m_pos < m_text.size() && !m_text[m_pos].isLetterOrNumber())
                ++m_pos;
            return;
        }
        if (m_text.mid(m_pos, text.size()).compare(text, Qt::CaseInsensitive) != 0)
            throw ServerError::oracle(1861, QStringLiteral("literal does not match format string"));
        m_pos += text.size();
    }

    int number(int maxDigits, int* count = nullptr)
    {
        if (!m_exact)
            skipBlanks();
        if (m_pos >= m_text.size())
            throw ServerError::oracle(1840, QStringLiteral("input value not long enough for date format"));
        int value = 0;
        int read = 0;
        while (read < maxDigits && m_pos < m_text.size() && m_text[m_pos].isDigit()) {
            value = value * 10 + m_text[m_pos].digitValue();
            ++m_pos;
            ++read;
        }
        if (read == 0)
            throw ServerError::oracle(
                1858, QStringLiteral("a non-numeric character was found where a numeric was expected"));
        if (m_exact && !m_fill && read != maxDigits)
            throw ServerError::oracle(
                1862, QStringLiteral("the numeric value does not match the length of the format item"));
        if (count)
            *count = read;
        return value;
    }

    QString word()
    {
        if (!m_exact)
            skipBlanks();
        const qsizetype from = m_pos;
        while (m_pos < m_text.size() && (m_text[m_pos].isLetter() || m_text[m_pos] == QLatin1Char('.')))
            ++m_pos;
        return m_text.mid(from, m_pos - from).toUpper();
    }

    void format(const QString& e)
    {
        if (e == QLatin1String("YYYY") || e == QLatin1String("SYYYY") || e == QLatin1String("RRRR")) {
            int count = 0;
            m_year = number(4, &count);
            if (count <= 2 && e == QLatin1String("RRRR"))
                m_year += m_year < 50 ? 2000 : 1900;
        } else if (e == QLatin1String("YYY") || e == QLatin1String("YY") || e == QLatin1String("Y")) {
            const int width = int(e.size());
            const int base = width == 3 ? 1000 : width == 2 ? 100 : 10;
            m_year = m_year / base * base + number(width);
        } else if (e == QLatin1String("RR")) {
            // RR takes a four-digit year as it stands.
            int count = 0;
            const int yy = number(m_exact || m_numberFollows ? 2 : 4, &count);
            m_year = count > 2 ? yy : yy < 50 ? 2000 + yy : 1900 + yy;
        } else if (e == QLatin1String("J")) {
            m_julianDay = number(7);
        } else if (e == QLatin1String("X")) {
            literal(QStringLiteral("."));
        } else if (e == QLatin1String("MM")) {
            m_month = number(2);
        } else if (e == QLatin1String("MON") || e == QLatin1String("MONTH")) {
            const QString name = word();
            m_month = 0;
            for (int i = 0; i < 12; ++i) {
                const QString full = QLatin1String(monthNames[size_t(i)]);
                if (name == full || (name.size() == 3 && full.startsWith(name)))
                    m_month = i + 1;
            }
            if (m_month == 0)
                throw ServerError::oracle(1843, QStringLiteral("not a valid month"));
        } else if (e == QLatin1String("DD")) {
            m_day = number(2);
        } else if (e == QLatin1String("DY") || e == QLatin1String("DAY")) {
            word();
        } else if (e == QLatin1String("HH24")) {
            m_hour = number(2);
        } else if (e == QLatin1String("HH") || e == QLatin1String("HH12")) {
            m_hour = number(2);
            if (m_pm < 0)
                m_pm = 0;
        } else if (e == QLatin1String("MI")) {
            m_minute = number(2);
        } else if (e == QLatin1String("SS")) {
            m_second = number(2);
        } else if (e.startsWith(QLatin1String("FF"))) {
            int count = 0;
            const int width = e.size() == 3 ? e[2].digitValue() : 9;
            qint64 fraction = number(width, &count);
            for (; count < 6; ++count)
                fraction *= 10;
            for (; count > 6; --count)
                fraction /= 10;
            m_micros = fraction;
        } else if (e == QLatin1String("AM") || e == QLatin1String("PM") || e == QLatin1String("A.M.")
            || e == QLatin1String("P.M.")) {
            const QString marker = word().remove(QLatin1Char('.'));
            if (marker != QLatin1String("AM") && marker != QLatin1String("PM"))
                throw ServerError::oracle(1855, QStringLiteral("AM/A.M. or PM/P.M. required"));
            m_pm = marker == QLatin1String("PM") ? 1 : 0;
        } else if (e == QLatin1String("TH")) {
            word(); // 15TH: the ordinal suffix
        } else if (e == QLatin1String("FX")) {
            m_exact = !m_exact;
        } else if (e == QLatin1String("FM")) {
            m_fill = !m_fill;
        } else {
            throw ServerError::oracle(1821, QStringLiteral("date format not recognized"));
        }
    }

    const QString& m_text;
    const QString& m_mask;
    qsizetype m_pos = 0;
    bool m_exact = false; ///< FX: separators and widths as in the mask
    bool m_fill = false; ///< FM: numbers may be shorter than their element
    bool m_numberFollows = false; ///< the next element is numeric, with no separator between
    qint64 m_julianDay = 0; ///< J: the day, when given
    int m_year = 1, m_month = 1, m_day = 1, m_hour = 0, m_minute = 0, m_second = 0, m_pm = -1;
    qint64 m_micros = 0;
};

bool isYearUnit(const QString& u)
{
    static const char* const units[] = {"SYYYY", "YYYY", "YEAR", "SYEAR", "YYY", "YY", "Y"};
    for (const char* name : units) {
        if (u == QLatin1String(name))
            return true;
    }
    return false;
}

bool isIsoYearUnit(const QString& u)
{
    return u == QLatin1String("IYYY") || u == QLatin1String("IYY") || u == QLatin1String("IY")
        || u == QLatin1String("I");
}

/// The first day of an ISO year: the Monday of the week that holds its January 4th.
qint64 isoYearStart(int isoYear)
{
    const QDate fourth(isoYear, 1, 4);
    return fourth.toJulianDay() - (fourth.dayOfWeek() - 1);
}

} // namespace

WallClock WallClock::fromTotalMicros(qint64 micros)
{
    qint64 day = micros / microsPerDay;
    qint64 rest = micros % microsPerDay;
    if (rest < 0) {
        rest += microsPerDay;
        --day;
    }
    return {day, rest};
}

WallClock WallClock::fromDateTime(const QDateTime& moment)
{
    return {moment.date().toJulianDay(), qint64(moment.time().msecsSinceStartOfDay()) * 1000};
}

QString WallClock::canonical() const
{
    const Parts p = split(*this);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%06lld", p.year, p.month, p.day, p.hour,
        p.minute, p.second, static_cast<long long>(p.micros));
    return QString::fromLatin1(buffer);
}

bool WallClock::fromCanonical(const char* text, int length, WallClock& out)
{
    return DateText::read(text, length, out.julianDay, out.microsOfDay);
}

WallClock OracleDateFormat::parse(const QString& text, const QString& mask)
{
    return Parser(text, mask).run();
}

QString OracleDateFormat::format(const WallClock& moment, const QString& mask)
{
    const Parts p = split(moment);
    const QDate date = QDate::fromJulianDay(moment.julianDay);
    QString out;
    bool fill = false;
    qint64 lastNumber = -1; // the value of the numeric element written last, for TH and SP
    qsizetype lastStart = 0;
    QString lastOriginal;
    int isoYear = 0;
    date.weekNumber(&isoYear);
    for (const Element& element : elements(mask)) {
        if (element.kind == Element::Literal) {
            out += element.upper;
            lastNumber = -1;
            continue;
        }
        const QString& e = element.upper;
        if (e == QLatin1String("TH") || e == QLatin1String("SP") || e == QLatin1String("SPTH")
            || e == QLatin1String("THSP")) {
            if (lastNumber < 0)
                throw ServerError::oracle(1821, QStringLiteral("date format not recognized"));
            // The suffix takes the case of the element it follows, told by its first two letters, whatever
            // the case of the suffix itself: DDTH and DDth 04TH, Ddth, DdTH and ddth 04th; words each
            // capitalized for Dd (Twenty-First).
            QString words;
            if (e == QLatin1String("TH")) {
                words = inCase(out.mid(lastStart) + ordinalSuffix(lastNumber), lastOriginal);
            } else {
                words
                    = inCase(e == QLatin1String("SP") ? spelled(lastNumber) : spelledOrdinal(lastNumber), lastOriginal);
                for (qsizetype i = 1; i < words.size(); ++i) {
                    if (words[i - 1] == QLatin1Char(' ') || words[i - 1] == QLatin1Char('-'))
                        words[i] = lastOriginal.size() > 1 && lastOriginal[0].isUpper() && lastOriginal[1].isLower()
                            ? words[i].toUpper()
                            : words[i];
                }
            }
            out.truncate(lastStart);
            out += words;
            lastNumber = -1;
            continue;
        }
        lastStart = out.size();
        lastOriginal = element.original;
        lastNumber = -1;
        const auto number = [&](qint64 value, int width) {
            lastNumber = value;
            return digits(value, width, fill);
        };
        const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
        if (e == QLatin1String("FM"))
            fill = !fill;
        else if (e == QLatin1String("FX"))
            continue;
        else if (e == QLatin1String("YYYY") || e == QLatin1String("SYYYY") || e == QLatin1String("RRRR"))
            out += number(p.year, 4);
        else if (e == QLatin1String("YYY"))
            out += number(p.year % 1000, 3);
        else if (e == QLatin1String("YY") || e == QLatin1String("RR"))
            out += number(p.year % 100, 2);
        else if (e == QLatin1String("Y"))
            out += number(p.year % 10, 1);
        else if (e == QLatin1String("MM"))
            out += number(p.month, 2);
        else if (e == QLatin1String("MON"))
            out += inCase(QLatin1String(monthNames[size_t(p.month - 1)]).left(3), element.original);
        else if (e == QLatin1String("MONTH")) {
            const QString name = inCase(QLatin1String(monthNames[size_t(p.month - 1)]), element.original);
            out += fill ? name : name.leftJustified(9);
        } else if (e == QLatin1String("DD"))
            out += number(p.day, 2);
        else if (e == QLatin1String("DDD"))
            out += number(date.dayOfYear(), 3);
        else if (e == QLatin1String("D"))
            out += number(date.dayOfWeek() % 7 + 1, 1);
        else if (e == QLatin1String("DY"))
            out += inCase(QLatin1String(dayNames[size_t(date.dayOfWeek() - 1)]).left(3), element.original);
        else if (e == QLatin1String("DAY")) {
            const QString name = inCase(QLatin1String(dayNames[size_t(date.dayOfWeek() - 1)]), element.original);
            out += fill ? name : name.leftJustified(9);
        } else if (e == QLatin1String("HH24"))
            out += number(p.hour, 2);
        else if (e == QLatin1String("HH") || e == QLatin1String("HH12"))
            out += number(hour12, 2);
        else if (e == QLatin1String("MI"))
            out += number(p.minute, 2);
        else if (e == QLatin1String("SS"))
            out += number(p.second, 2);
        else if (e == QLatin1String("SSSSS"))
            out += number(p.hour * 3600 + p.minute * 60 + p.second, 5);
        else if (e.startsWith(QLatin1String("FF"))) {
            const int width = e.size() == 3 ? e[2].digitValue() : 6;
            out += QStringLiteral("%1")
                       .arg(p.micros, 6, 10, QLatin1Char('0'))
                       .leftJustified(width, QLatin1Char('0'))
                       .left(width);
        } else if (e == QLatin1String("AM") || e == QLatin1String("PM"))
            out += inCase(p.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"), element.original);
        else if (e == QLatin1String("A.M.") || e == QLatin1String("P.M."))
            out += inCase(p.hour < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M."), element.original);
        else if (e == QLatin1String("Q"))
            out += number((p.month - 1) / 3 + 1, 1);
        else if (e == QLatin1String("WW"))
            out += number((date.dayOfYear() - 1) / 7 + 1, 2);
        else if (e == QLatin1String("IW"))
            out += number(date.weekNumber(), 2);
        else if (e == QLatin1String("J"))
            out += number(moment.julianDay, 1);
        else if (e == QLatin1String("W"))
            out += number((p.day - 1) / 7 + 1, 1);
        else if (e == QLatin1String("X"))
            out += QLatin1Char('.');
        else if (e == QLatin1String("IYYY"))
            out += number(isoYear, 4);
        else if (e == QLatin1String("IYY"))
            out += number(isoYear % 1000, 3);
        else if (e == QLatin1String("IY"))
            out += number(isoYear % 100, 2);
        else if (e == QLatin1String("I"))
            out += number(isoYear % 10, 1);
        else
            throw ServerError::oracle(1821, QStringLiteral("date format not recognized"));
    }
    return out;
}

WallClock OracleDateFormat::round(const WallClock& moment, const QString& unit)
{
    const QString u = unit.trimmed().toUpper();
    const WallClock start = trunc(moment, u);
    const QDate date = QDate::fromJulianDay(moment.julianDay);
    const QDate first = QDate::fromJulianDay(start.julianDay);
    constexpr qint64 minute = 60 * microsPerSecond;
    const auto next = [&](qint64 micros) { return WallClock::fromTotalMicros(start.totalMicros() + micros); };
    if (u == QLatin1String("MI"))
        return moment.microsOfDay % minute >= 30 * microsPerSecond ? next(minute) : start;
    if (u == QLatin1String("HH") || u == QLatin1String("HH12") || u == QLatin1String("HH24"))
        return moment.microsOfDay % (60 * minute) >= 30 * minute ? next(60 * minute) : start;
    if (u.isEmpty() || u == QLatin1String("DD") || u == QLatin1String("DDD") || u == QLatin1String("J"))
        return moment.microsOfDay >= WallClock::microsPerDay / 2 ? next(WallClock::microsPerDay) : start;
    if (u == QLatin1String("DAY") || u == QLatin1String("DY") || u == QLatin1String("D") || u == QLatin1String("IW")
        || u == QLatin1String("WW") || u == QLatin1String("W")) {
        // To the nearer start of a week.
        const bool later = moment.totalMicros() - start.totalMicros() >= WallClock::microsPerDay * 7 / 2;
        return later ? next(WallClock::microsPerDay * 7) : start;
    }
    if (u == QLatin1String("MM") || u == QLatin1String("MON") || u == QLatin1String("MONTH")
        || u == QLatin1String("RM"))
        return date.day() >= 16 ? trunc(WallClock {first.addMonths(1).toJulianDay(), 0}, u) : start;
    if (u == QLatin1String("Q")) {
        const int monthInQuarter = (date.month() - 1) % 3;
        const bool later = monthInQuarter == 2 || (monthInQuarter == 1 && date.day() >= 16);
        return later ? WallClock {first.addMonths(3).toJulianDay(), 0} : start;
    }
    if (isYearUnit(u))
        return date.month() >= 7 ? WallClock {first.addYears(1).toJulianDay(), 0} : start;
    if (isIsoYearUnit(u)) {
        // Up from July 1st of the ISO year, as a calendar year rounds.
        int isoYear = 0;
        date.weekNumber(&isoYear);
        return date >= QDate(isoYear, 7, 1) ? WallClock {isoYearStart(isoYear + 1), 0} : start;
    }
    if (u == QLatin1String("CC") || u == QLatin1String("SCC"))
        return (date.year() - 1) % 100 >= 50 ? WallClock {first.addYears(100).toJulianDay(), 0} : start;
    throw ServerError::oracle(1821, QStringLiteral("date format not recognized"));
}

WallClock OracleDateFormat::trunc(const WallClock& moment, const QString& unit)
{
    const QString u = unit.trimmed().toUpper();
    const QDate date = QDate::fromJulianDay(moment.julianDay);
    const qint64 micros = moment.microsOfDay;
    constexpr qint64 minute = 60 * microsPerSecond;
    if (u == QLatin1String("MI"))
        return {moment.julianDay, micros / minute * minute};
    if (u == QLatin1String("HH") || u == QLatin1String("HH12") || u == QLatin1String("HH24"))
        return {moment.julianDay, micros / (60 * minute) * (60 * minute)};
    if (u.isEmpty() || u == QLatin1String("DD") || u == QLatin1String("DDD") || u == QLatin1String("J"))
        return {moment.julianDay, 0};
    if (u == QLatin1String("DAY") || u == QLatin1String("DY") || u == QLatin1String("D"))
        return {moment.julianDay - date.dayOfWeek() % 7, 0}; // weeks begin on Sunday
    if (u == QLatin1String("IW"))
        return {moment.julianDay - (date.dayOfWeek() - 1), 0};
    if (u == QLatin1String("WW"))
        return {moment.julianDay - (date.dayOfYear() - 1) % 7, 0};
    if (u == QLatin1String("W"))
        return {moment.julianDay - (date.day() - 1) % 7, 0};
    if (u == QLatin1String("MM") || u == QLatin1String("MON") || u == QLatin1String("MONTH")
        || u == QLatin1String("RM"))
        return join(date.year(), date.month(), 1, 0);
    if (u == QLatin1String("Q"))
        return join(date.year(), (date.month() - 1) / 3 * 3 + 1, 1, 0);
    if (isYearUnit(u))
        return join(date.year(), 1, 1, 0);
    if (isIsoYearUnit(u)) {
        int isoYear = 0;
        date.weekNumber(&isoYear);
        return {isoYearStart(isoYear), 0};
    }
    if (u == QLatin1String("CC") || u == QLatin1String("SCC"))
        return join((date.year() - 1) / 100 * 100 + 1, 1, 1, 0);
    throw ServerError::oracle(1821, QStringLiteral("date format not recognized"));
}

} // namespace zx::embedded
