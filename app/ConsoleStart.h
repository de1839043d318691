#pragma once

namespace zx::app {

/// The console's drivers: databases whose HOST is "embedded" live beside the executable, every other
/// is a real Oracle server reached through the Oracle client library.
void addConsoleDrivers();

/// Every window of the console created once, in the order start-up needs (the areas' makers
/// registered first).
void createConsoleWindows();

} // namespace zx::app
