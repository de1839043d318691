#pragma once

namespace zx::embedded {
class SqliteDatabase;
}

namespace zx::server {

/// Brings the database's statement and object audit settings in line with the active audits of the
/// active standard audit policies: each such audit audits by access what its success/failure names,
/// over what the database has of its own, and kept_by names the database's keeper and every policy
/// that keeps the setting. A setting only policies made goes when no policy keeps it any more.
void followPolicyAudits(zx::embedded::SqliteDatabase& db);

} // namespace zx::server
