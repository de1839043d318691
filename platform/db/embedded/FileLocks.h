#pragma once

#include <QString>

struct sqlite3;

namespace zx::embedded {

/// SQLite's record locks on Unix are POSIX locks: they belong to the process, and a close() of any
/// descriptor of the file anywhere in the process (a file dialog sniffing the type of the files in
/// a folder, say) silently releases all of them. Another program then takes the file for unused,
/// checkpoints and deletes the -wal and -shm files under us: lost commits, and a corrupted file.
///
/// install() routes the lock calls of SQLite's Unix file layer through one open file description
/// per file (Linux's OFD locks): those locks conflict with other processes' POSIX and OFD locks
/// exactly as POSIX locks do, but only the descriptor that holds them releases them, so a stray
/// close() elsewhere in the process cannot. It is done through SQLite's documented system-call
/// overrides (sqlite3_vfs::xSetSystemCall) before the first file is opened.
class FileLocks
{
public:
    /// Installs the override once per process; later calls do nothing. Call before any SQLite file
    /// of the process is opened.
    static void install();
    /// True when the kernel keeps per-description locks and the override is in use.
    static bool inUse();

    /// Whether the locks a WAL write transaction of db needs are still held: the shared lock on
    /// the database file and the write and alive locks of its -shm file. Asked right after a write
    /// transaction began (or before it commits). True when it cannot tell (no override in use).
    static bool writeLocksHeld(sqlite3* db);

    /// Closes the descriptor that holds the locks of a file of ours, as a faulty close() of exactly
    /// that descriptor would: the locks are gone. For tests of the lost-lock check only.
    static bool dropLocksForTest(const QString& path);
};

} // namespace zx::embedded
