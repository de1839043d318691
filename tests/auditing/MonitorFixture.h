#pragma once

#include "TrailDatabase.h"
#include "auditing/Tfr_sys_trail_monitor.h"
#include "tests/support/DmFixture.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace zx::test {

/// One trail row of a monitor test: seconds before the fixed server clock and the values the
/// monitor shows (empty texts are stored as NULL).
struct MonitorRow
{
    int secondsAgo;
    const char* username = "ALICE";
    const char* action = "SELECT";
    const char* owner = "HR";
    const char* object = "EMPLOYEES";
    const char* host = "ws-acc-014";
    int returnCode = 0;
};

/// DM logged on as ZANTORIX to a private database whose trail holds only the rows a test writes,
/// the server clock fixed at 05-03-2026 14:30:00; the monitor window created afresh.
class MonitorFixture : public DmFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    zx::auditing::Tfr_sys_trail_monitor& window() { return *zx::auditing::fr_sys_trail_monitor; }
    static QDateTime now() { return TrailDatabase::now(); }

    /// Replaces the trail by these rows.
    void writeRows(const std::vector<MonitorRow>& rows);
    /// Chooses the range and the bucket ("Min" or "Hour") and clicks Search.
    void search(const QString& range, const QString& bucket = QStringLiteral("Min"));

    std::unique_ptr<TrailDatabase> trail;
};

} // namespace zx::test
