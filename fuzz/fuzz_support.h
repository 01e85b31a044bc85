#pragma once
// What every fuzz target shares: the debug log switched on into nowhere (so
// the readers build their log lines, which must be safe for any input too) and
// a check that stops the run when a reader breaks its own promise.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "base/log.h"

namespace fuzz {

inline void QuietLogOnce() {
    static const bool installed = [] {
        base::SetLogSink([](std::string_view) {});
        return true;
    }();
    (void)installed;
}

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void Check(bool holds, const char* what) {
    if (!holds) Fail(what);
}

inline std::string_view AsText(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
