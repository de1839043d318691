#pragma once

namespace zx::auditing {

/// Creates the windows of auditing once, each registered in the WindowRegistry under its instance
/// name. Hand it to WindowRegistry::addWindowMaker() before createAll().
void create_auditing_windows();

} // namespace zx::auditing
