#pragma once

#include <cstdio>
#include <cstdlib>

/// A property every input must keep; a broken one aborts, which the fuzzer and the replay report.
#define ZX_FUZZ_CHECK(condition)                                                                                       \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition);                      \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)
