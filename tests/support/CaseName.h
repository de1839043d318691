#pragma once

#include <string>

namespace zx::test {

/// A case title as a test name: letters and digits kept, every other character an underscore.
std::string caseName(const char* title);

} // namespace zx::test
