#pragma once

#include <QDateTime>

namespace zx::embedded {
class SqliteDatabase;
}

namespace zx::server {

/// What a generated trail looks like: how many rows, over how many days up to which moment, and
/// the seed that makes the same options give the same rows.
struct TrailGeneratorOptions
{
    int rows = 30000;
    int days = 30;
    /// The last moment of the trail; Clock::now() when invalid.
    QDateTime end;
    quint64 seed = 1;
    /// The share of rows marked with an issue of the vocabulary (none when it is empty).
    double markedShare = 0.02;
    /// When above 0, the rows cover these seconds before the end instead of whole days.
    qint64 spanSeconds = 0;
};

/// Writes realistic unified audit trail rows: sessions of users logging on and off from their hosts
/// and programs, the actions they run on objects (queries, DML, DDL, grants, audit changes) under
/// the four policy types, mostly successful with some refused or failed, a few marked with issues.
/// Rows are spread evenly over the days and written in time order.
class TrailGenerator
{
public:
    /// Appends the rows (in one savepoint) and returns how many were written.
    static int generate(zx::embedded::SqliteDatabase& db, const TrailGeneratorOptions& options);

    /// The demo database's trail: tens of thousands of rows over the 30 days before its creation.
    static void seedDemo(zx::embedded::SqliteDatabase& db);
    static constexpr int demoRows = 30000;
    /// The schema script after which the demo trail is written.
    static const char* const afterScript;

    /// Keeps the demo trail recent, so the trail monitor shows rows at first use: when the newest
    /// row is older than the monitor's widest range (three hours), rows are added from the newest
    /// one (at most 30 days back) at the demo's density, and the last three hours at four rows a
    /// minute. Returns the rows added.
    static int topUpRecent(zx::embedded::SqliteDatabase& db);
    static constexpr qint64 recentSeconds = 3 * 3600;
    static constexpr int recentRows = 720;
};

} // namespace zx::server
