#pragma once

namespace zx::alerts {

/// Creates the windows of the alerts and issue tracking area once, each registered under its
/// instance name: the issue class, group and issue lists and the alert, channel and recipient lists,
/// each followed by its add and edit dialogs, the recipient roles and the alert trail.
/// Runs at start-up after DM exists (WindowRegistry::addWindowMaker).
void create_alerts_windows();

} // namespace zx::alerts
