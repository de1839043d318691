#include "FileLocks.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstdarg>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace zx::embedded {

namespace {

// Where SQLite's Unix locks lie (its file format and WAL-index documentation): the database
// file's shared range, and the -shm file's writer and "alive" (DMS) bytes.
constexpr off_t sharedFirst = 0x40000000 + 2;
constexpr off_t sharedSize = 510;
constexpr off_t walWriteLock = 120;
constexpr off_t walAliveLock = 128;

using OpenCall = int (*)(const char*, int, int);
using CloseCall = int (*)(int);
using FcntlCall = int (*)(int, int, ...);

/// One file SQLite has open, however many descriptors: the description that holds the process's
/// locks on it, and a second one from which they can be seen (a description's own locks never
/// conflict with it, another's do).
struct LockedFile
{
    int lockDescriptor = -1;
    int probeDescriptor = -1;
    int users = 0;
    QByteArray path;
};

using FileKey = std::pair<dev_t, ino_t>;

struct Registry
{
    std::mutex mutex;
    std::map<FileKey, LockedFile> files;
    std::unordered_map<int, FileKey> descriptors;
    std::unordered_map<QByteArray, FileKey> paths;
    OpenCall open = nullptr;
    CloseCall close = nullptr;
    FcntlCall fcntl = nullptr;
    bool inUse = false;
};

Registry& ownRegistry()
{
    static Registry r;
    return r;
}

// The registry in use: this copy's own, or the one of the copy of this code that installed the
// override first (a library loaded into the process may carry a copy of its own).
Registry* installed = nullptr;

Registry& registry()
{
    return installed ? *installed : ownRegistry();
}

// How copies find each other: a VFS of this name, never used to open a file, carries the
// registry of the copy that installed the override, through the one SQLite of the process.
constexpr char markerName[] = "zx-file-locks";
sqlite3_vfs marker {};

// A second description of the file behind descriptor: opening /proc/self/fd/N reaches the very
// inode, whatever became of its name meanwhile.
int reopen(int descriptor, int access)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(descriptor);
    return ::open(self.constData(), access | O_CLOEXEC);
}

int lockedOpen(const char* path, int flags, int mode)
{
    Registry& r = registry();
    const int descriptor = r.open(path, flags, mode);
    struct stat status
    {
    };
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return descriptor;
    const FileKey key {status.st_dev, status.st_ino};
    std::lock_guard guard(r.mutex);
    LockedFile& file = r.files[key];
    if (file.users == 0) {
        file.lockDescriptor = reopen(descriptor, O_RDWR);
        if (file.lockDescriptor < 0)
            file.lockDescriptor = reopen(descriptor, O_RDONLY);
        file.probeDescriptor = reopen(descriptor, O_RDONLY);
        file.path = path;
        r.paths[file.path] = key;
    }
    ++file.users;
    r.descriptors[descriptor] = key;
    return descriptor;
}

int lockedClose(int descriptor)
{
    Registry& r = registry();
    {
        std::lock_guard guard(r.mutex);
        const auto found = r.descriptors.find(descriptor);
        if (found != r.descriptors.end()) {
            const auto file = r.files.find(found->second);
            r.descriptors.erase(found);
            // SQLite keeps a descriptor open while the process holds locks on its file, so the
            // last one closing means there are none left to keep.
            if (file != r.files.end() && --file->second.users == 0) {
                if (file->second.lockDescriptor >= 0)
                    ::close(file->second.lockDescriptor);
                if (file->second.probeDescriptor >= 0)
                    ::close(file->second.probeDescriptor);
                const auto named = r.paths.find(file->second.path);
                if (named != r.paths.end() && named->second == file->first)
                    r.paths.erase(named);
                r.files.erase(file);
            }
        }
    }
    return r.close(descriptor);
}

int descriptionCommand(int command)
{
    switch (command) {
    case F_SETLK:
        return F_OFD_SETLK;
    case F_SETLKW:
        return F_OFD_SETLKW;
    case F_GETLK:
        return F_OFD_GETLK;
    default:
        return 0;
    }
}

int lockedFcntl(int descriptor, int command, ...)
{
    Registry& r = registry();
    va_list arguments;
    va_start(arguments, command);
    const int onDescription = descriptionCommand(command);
    if (onDescription == 0) {
        // SQLite passes an int or nothing to the other commands it uses.
        const int argument = command == F_GETFD || command == F_GETFL ? 0 : va_arg(arguments, int);
        va_end(arguments);
        return r.fcntl(descriptor, command, argument);
    }
    auto* lock = va_arg(arguments, struct flock*);
    va_end(arguments);
    int lockDescriptor = -1;
    {
        std::lock_guard guard(r.mutex);
        const auto found = r.descriptors.find(descriptor);
        if (found != r.descriptors.end())
            lockDescriptor = r.files[found->second].lockDescriptor;
    }
    if (lockDescriptor < 0)
        return r.fcntl(descriptor, command, lock);
    struct flock request = *lock;
    request.l_pid = 0; // required of description locks
    const int result = r.fcntl(lockDescriptor, onDescription, &request);
    if (result == 0 && command == F_GETLK)
        *lock = request;
    return result;
}

bool kernelKeepsDescriptionLocks()
{
    const int probe = ::memfd_create("zx-lock-probe", MFD_CLOEXEC);
    if (probe < 0)
        return false;
    struct flock lock
    {
    };
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    const bool supported = ::fcntl(probe, F_OFD_GETLK, &lock) == 0;
    ::close(probe);
    return supported;
}

// Whether another description would be refused this lock: our own locks, seen from outside.
bool conflicts(int probeDescriptor, short type, off_t start, off_t length)
{
    struct flock lock
    {
    };
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    if (::fcntl(probeDescriptor, F_OFD_GETLK, &lock) != 0)
        return false;
    return lock.l_type != F_UNLCK;
}

} // namespace

void FileLocks::install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (sqlite3_vfs* first = sqlite3_vfs_find(markerName)) {
            installed = static_cast<Registry*>(first->pAppData);
            return;
        }
        if (!kernelKeepsDescriptionLocks())
            return;
        sqlite3_vfs* unixVfs = sqlite3_vfs_find("unix");
        if (!unixVfs || unixVfs->iVersion < 3 || !unixVfs->xSetSystemCall)
            return;
        Registry& r = registry();
        r.open = reinterpret_cast<OpenCall>(unixVfs->xGetSystemCall(unixVfs, "open"));
        r.close = reinterpret_cast<CloseCall>(unixVfs->xGetSystemCall(unixVfs, "close"));
        r.fcntl = reinterpret_cast<FcntlCall>(unixVfs->xGetSystemCall(unixVfs, "fcntl"));
        if (!r.open || !r.close || !r.fcntl)
            return;
        // The three together or none: a lock taken one way must be released the same way.
        if (unixVfs->xSetSystemCall(unixVfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&lockedOpen)) != SQLITE_OK)
            return;
        unixVfs->xSetSystemCall(unixVfs, "close", reinterpret_cast<sqlite3_syscall_ptr>(&lockedClose));
        unixVfs->xSetSystemCall(unixVfs, "fcntl", reinterpret_cast<sqlite3_syscall_ptr>(&lockedFcntl));
        r.inUse = true;
        marker.iVersion = 1;
        marker.zName = markerName;
        marker.pAppData = &r;
        sqlite3_vfs_register(&marker, 0);
    });
}

bool FileLocks::inUse()
{
    return registry().inUse;
}

bool FileLocks::writeLocksHeld(sqlite3* db)
{
    Registry& r = registry();
    if (!r.inUse || !db)
        return true;
    const char* name = sqlite3_db_filename(db, "main");
    if (!name || !*name)
        return true; // in memory: nothing to lose
    const QByteArray databasePath(name);
    std::lock_guard guard(r.mutex);
    const auto probeOf = [&r](const QByteArray& path) {
        const auto named = r.paths.find(path);
        return named == r.paths.end() ? -1 : r.files[named->second].probeDescriptor;
    };
    const int database = probeOf(databasePath);
    const int shared = probeOf(databasePath + "-shm");
    if (database < 0 || shared < 0)
        return false; // a write transaction in WAL mode has both files open
    return conflicts(database, F_WRLCK, sharedFirst, sharedSize) && conflicts(shared, F_RDLCK, walWriteLock, 1)
        && conflicts(shared, F_WRLCK, walAliveLock, 1);
}

bool FileLocks::dropLocksForTest(const QString& path)
{
    Registry& r = registry();
    std::lock_guard guard(r.mutex);
    const auto named = r.paths.find(QFile::encodeName(path));
    if (named == r.paths.end())
        return false;
    LockedFile& file = r.files[named->second];
    ::close(file.lockDescriptor);
    // Keep the number taken, so that nothing else is reached through it later.
    file.lockDescriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    return true;
}

} // namespace zx::embedded
