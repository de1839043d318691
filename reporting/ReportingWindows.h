#pragma once

namespace zx::reporting {

/// Creates the reporting center once, registered under its instance name "fr_REP_CENTER".
/// Runs at start-up after DM exists (WindowRegistry::addWindowMaker).
void create_reporting_windows();

} // namespace zx::reporting
