#include "FailingVfs.h"

#include <atomic>
#include <sqlite3.h>

namespace zx::test {

namespace {

std::atomic<bool> writesFail {false};
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs failingVfs;

/// Our file: the real VFS's file follows it in the same block.
struct ShimFile
{
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file)
{
    return reinterpret_cast<ShimFile*>(file)->real;
}

const sqlite3_io_methods* methods(sqlite3_file* file)
{
    return real(file)->pMethods;
}

int shimClose(sqlite3_file* f)
{
    return methods(f)->xClose(real(f));
}
int shimRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    return methods(f)->xRead(real(f), buffer, amount, offset);
}
int shimWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    if (writesFail)
        return SQLITE_IOERR_WRITE;
    return methods(f)->xWrite(real(f), buffer, amount, offset);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    return methods(f)->xTruncate(real(f), size);
}
int shimSync(sqlite3_file* f, int flags)
{
    return methods(f)->xSync(real(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return methods(f)->xFileSize(real(f), size);
}
int shimLock(sqlite3_file* f, int level)
{
    return methods(f)->xLock(real(f), level);
}
int shimUnlock(sqlite3_file* f, int level)
{
    return methods(f)->xUnlock(real(f), level);
}
int shimCheckReservedLock(sqlite3_file* f, int* out)
{
    return methods(f)->xCheckReservedLock(real(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg)
{
    return methods(f)->xFileControl(real(f), op, arg);
}
int shimSectorSize(sqlite3_file* f)
{
    return methods(f)->xSectorSize(real(f));
}
int shimDeviceCharacteristics(sqlite3_file* f)
{
    return methods(f)->xDeviceCharacteristics(real(f));
}
int shimShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out)
{
    return methods(f)->xShmMap(real(f), page, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return methods(f)->xShmLock(real(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f)
{
    methods(f)->xShmBarrier(real(f));
}
int shimShmUnmap(sqlite3_file* f, int deleteFlag)
{
    return methods(f)->xShmUnmap(real(f), deleteFlag);
}
int shimFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    return methods(f)->xFetch(real(f), offset, amount, out);
}
int shimUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page)
{
    return methods(f)->xUnfetch(real(f), offset, page);
}

const sqlite3_io_methods shimMethods = {
    3,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReservedLock,
    shimFileControl,
    shimSectorSize,
    shimDeviceCharacteristics,
    shimShmMap,
    shimShmLock,
    shimShmBarrier,
    shimShmUnmap,
    shimFetch,
    shimUnfetch,
};

int shimOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* shim = reinterpret_cast<ShimFile*>(file);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    const int rc = realVfs->xOpen(realVfs, name, shim->real, flags, outFlags);
    shim->base.pMethods = rc == SQLITE_OK && shim->real->pMethods ? &shimMethods : nullptr;
    return rc;
}

} // namespace

void FailingVfs::install()
{
    if (realVfs)
        return;
    realVfs = sqlite3_vfs_find(nullptr);
    failingVfs = *realVfs;
    failingVfs.zName = "zx_failing";
    failingVfs.szOsFile = int(sizeof(ShimFile)) + realVfs->szOsFile;
    failingVfs.xOpen = shimOpen;
    sqlite3_vfs_register(&failingVfs, 1);
}

void FailingVfs::setFailing(bool failing)
{
    writesFail = failing;
}

} // namespace zx::test
