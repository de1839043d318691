#pragma once

#include <QString>

namespace zx::embedded {

/// Marks that a user has a session on a database file, for every program on the file: a read lock
/// on one byte of "<file>-sessions" that stands for the user, held by the session's own open file
/// description (an OFD lock), so that a second session of the same process sees it as another
/// program's. It goes when the session ends, also when its program dies.
class SessionMark
{
public:
    /// Marks the session; nothing for a database without a file.
    SessionMark(const QString& databasePath, const QString& user);
    ~SessionMark();
    SessionMark(const SessionMark&) = delete;
    SessionMark& operator=(const SessionMark&) = delete;

    /// True when some session of the user, in this program or another, holds its mark on the file.
    static bool isConnected(const QString& databasePath, const QString& user);

private:
    int m_descriptor = -1;
};

} // namespace zx::embedded
