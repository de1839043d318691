#pragma once

#include "TrailDatabase.h"
#include "auditing/Tfr_sys_unf_trail.h"
#include "auditing/Tfr_sys_unf_trail_mark.h"
#include "auditing/TrailFilterPanel.h"
#include "tests/support/DmFixture.h"

#include <QString>

#include <functional>
#include <memory>

namespace zx::test {

/// DM logged on as ZANTORIX to a private database whose trail holds 3000 generated rows over the
/// three days up to the fixed server clock (05-03-2026 14:30:00); the trail window and its marking
/// dialog created afresh and activated.
class TrailWindowFixture : public DmFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    zx::auditing::Tfr_sys_unf_trail& window() { return *zx::auditing::fr_sys_unf_trail; }
    zx::auditing::Tfr_sys_unf_trail_mark& markDialog() { return *zx::auditing::fr_sys_unf_trail_mark; }

    /// Puts a filter at an operator through its popup item, with the value typed into its edit.
    void setFilter(const QString& panel, const QString& caption, const QString& value = {});
    /// Chooses the range item, the mode ("Records" or "Count") and clicks Search.
    void search(const QString& range, const QString& mode);
    /// A custom range from and to the given texts (dd-mm-yyyy and hh:mm:ss).
    void customRange(const QString& fromDate, const QString& fromTime, const QString& toDate, const QString& toTime);
    /// Lets the user's column filter on the list show only rows whose column shows one of the texts.
    void filterList(const QString& field, const QStringList& texts);
    /// Runs the steps while the marking dialog is shown modally by the trail window's "Mark" button;
    /// a dialog still open after them is closed.
    void whileMarking(const std::function<void()>& steps);
    /// Picks class, group and issue in the marking dialog by their ids.
    void pickIssue(int classId, int groupId, int issueId);

    std::unique_ptr<TrailDatabase> trail;
};

} // namespace zx::test
