#include "MemoryBound.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <sqlite3.h>
#include <unistd.h>

namespace zx::embedded::MemoryBound {

qint64 forMachine(qint64 physicalBytes)
{
    constexpr qint64 mebibyte = 1024 * 1024;
    constexpr qint64 least = 256 * mebibyte;
    constexpr qint64 most = 1024 * mebibyte;
    return std::clamp(physicalBytes / 8, least, most);
}

qint64 physicalMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : 0;
}

void applyOnce()
{
    static std::once_flag applied;
    std::call_once(applied, [] { sqlite3_hard_heap_limit64(forMachine(physicalMemory())); });
}

qint64 current()
{
    applyOnce();
    return sqlite3_hard_heap_limit64(-1);
}

qint64 set(qint64 bytes)
{
    applyOnce();
    return sqlite3_hard_heap_limit64(bytes);
}

qint64 longestValue()
{
    const qint64 bound = current();
    return bound > 0 ? std::min<qint64>(bound / 8, std::numeric_limits<int>::max()) : -1;
}

zx::db::ServerError outOfMemory()
{
    return zx::db::ServerError::oracle(4030,
        QStringLiteral("out of process memory when trying to allocate beyond %1 bytes (statement heap,embedded server)")
            .arg(current()));
}

} // namespace zx::embedded::MemoryBound
