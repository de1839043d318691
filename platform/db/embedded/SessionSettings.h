#pragma once

#include <QString>

namespace zx::embedded {

struct SessionState;

/// ALTER SESSION SET NLS_DATE_FORMAT = '<mask>': the session writes dates as text and reads texts
/// as dates by the mask from then on. A mask with an element Oracle's dates do not know is refused
/// (ORA-01821) and the session keeps its format. Other statements are not this one's.
class SessionSettings
{
public:
    /// True when the statement was a session setting and is applied.
    static bool apply(SessionState& session, const QString& statement);
};

} // namespace zx::embedded
