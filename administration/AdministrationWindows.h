#pragma once

namespace zx::administration {

/// Creates the windows of database administration once, each registered in the WindowRegistry
/// under its instance name. Hand it to WindowRegistry::addWindowMaker() before createAll().
void create_administration_windows();

} // namespace zx::administration
