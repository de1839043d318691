#include "MonitorFixture.h"

#include "platform/db/Session.h"
#include "platform/db/embedded/DateText.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace zx::test {

void MonitorFixture::SetUp()
{
    DmFixture::SetUp();
    trail = std::make_unique<TrailDatabase>(10, 1);
    writeRows({});
    logOn(trail->descriptor());
    zx::auditing::fr_sys_trail_monitor = new zx::auditing::Tfr_sys_trail_monitor;
}

void MonitorFixture::TearDown()
{
    delete zx::auditing::fr_sys_trail_monitor.data();
    DmFixture::TearDown();
    trail.reset();
}

void MonitorFixture::writeRows(const std::vector<MonitorRow>& rows)
{
    trail->raw().exec(QStringLiteral("DELETE FROM sys_unf_trail"));
    const auto text = [](const char* value) { return *value ? QVariant(QString::fromLatin1(value)) : QVariant(); };
    for (const MonitorRow& row : rows) {
        trail->raw().execute(
            QStringLiteral("INSERT INTO sys_unf_trail(timestamp_sts, policy_type_id, username, action_name, "
                           "object_owner, object_name, userhost, returncode) VALUES (?, 2, ?, ?, ?, ?, ?, ?)"),
            QVariantList {zx::embedded::DateText::fromDateTime(now().addSecs(-row.secondsAgo)), text(row.username),
                text(row.action), text(row.owner), text(row.object), text(row.host), row.returnCode});
    }
}

void MonitorFixture::search(const QString& range, const QString& bucket)
{
    window().ComboBox_Date_Range->setCurrentText(range);
    (bucket == QLatin1String("Hour") ? window().RadioButton_Hour : window().RadioButton_Min)->setChecked(true);
    window().Button_Search->click();
}

} // namespace zx::test
