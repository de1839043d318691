#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace zx::test {

/// Puts the process in a time zone (a TZ name such as "Europe/Berlin") for the life of the object,
/// then back to the zone it had.
class TimeZoneScope
{
public:
    explicit TimeZoneScope(const char* zone)
        : m_saved(qgetenv("TZ"))
        , m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneScope()
    {
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    QByteArray m_saved;
    bool m_had;
};

} // namespace zx::test
