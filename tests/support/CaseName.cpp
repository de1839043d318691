#include "CaseName.h"

#include <cctype>

namespace zx::test {

std::string caseName(const char* title)
{
    std::string name(title);
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

} // namespace zx::test
