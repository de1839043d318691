#pragma once

namespace zx::test {

/// A VFS over the default one whose writes fail (SQLITE_IOERR_WRITE) while failing() is set, as a
/// full disk or a broken one would. Installing it makes it the default for connections opened
/// afterwards; it stays for the rest of the program.
class FailingVfs
{
public:
    static void install();
    static void setFailing(bool failing);
};

} // namespace zx::test
