#include "SessionMark.h"

#include <QByteArray>

#include <fcntl.h>
#include <unistd.h>

namespace zx::embedded {

namespace {

/// The file beside the database; none for a database without a file.
QByteArray marksFile(const QString& databasePath)
{
    if (databasePath.isEmpty() || databasePath == QLatin1String(":memory:"))
        return {};
    return (databasePath + QStringLiteral("-sessions")).toLocal8Bit();
}

/// The byte that stands for the user: the same in every program (FNV-1a of the stored name), far
/// enough apart that two names meet on one byte practically never.
off_t byteOf(const QString& user)
{
    quint64 hash = 14695981039346656037ULL;
    for (const char c : user.toUtf8()) {
        hash ^= quint8(c);
        hash *= 1099511628211ULL;
    }
    return off_t(hash >> 2); // below the largest offset a lock may take
}

struct flock byteLock(short type, const QString& user)
{
    struct flock lock
    {
    };
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byteOf(user);
    lock.l_len = 1;
    return lock;
}

} // namespace

SessionMark::SessionMark(const QString& databasePath, const QString& user)
{
    const QByteArray path = marksFile(databasePath);
    if (path.isEmpty())
        return;
    m_descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_descriptor < 0)
        return;
    struct flock lock = byteLock(F_RDLCK, user);
    // Read locks of other sessions never stand in the way; a drop's probe holds none.
    if (::fcntl(m_descriptor, F_OFD_SETLK, &lock) != 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
}

SessionMark::~SessionMark()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool SessionMark::isConnected(const QString& databasePath, const QString& user)
{
    const QByteArray path = marksFile(databasePath);
    if (path.isEmpty())
        return false;
    const int descriptor = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0)
        return false; // no session ever marked the file
    struct flock lock = byteLock(F_WRLCK, user);
    const bool probed = ::fcntl(descriptor, F_OFD_GETLK, &lock) == 0;
    ::close(descriptor);
    return probed && lock.l_type != F_UNLCK;
}

} // namespace zx::embedded
