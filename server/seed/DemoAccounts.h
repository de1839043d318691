#pragma once

namespace zx::embedded {
class SqliteDatabase;
}

namespace zx::server {

/// The accounts of a new database: Oracle's own, the schema owner ZANTORIX, one account per
/// product role, ordinary users without a product role, and accounts whose state shows each
/// logon path (expired, locked, grace period). Their names and passwords are in DEMO_ACCOUNTS.md.
class DemoAccounts
{
public:
    /// Creates them; runs once, right after the script that creates the product roles.
    static void create(zx::embedded::SqliteDatabase& db);
    /// The schema script after which they are created.
    static const char* const afterScript;
    /// The benchmark's test accounts, created right after the script of their schema, so a demo
    /// database made before them gains them too.
    static void createBench(zx::embedded::SqliteDatabase& db);
    static const char* const benchAfterScript;
};

} // namespace zx::server
