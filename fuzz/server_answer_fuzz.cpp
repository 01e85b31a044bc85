// A server answer body from anywhere, flattened as the client does for a 200,
// and once more under a small table limit so that short inputs reach it too.
// The flat table never grows past its limit.

#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "net/server_answer.h"

namespace {
std::size_t TableBytes(const net::FlatTable& table) {
    std::size_t bytes = 0;
    for (const auto& [path, value] : table) bytes += path.size() + value.size();
    return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogOnce();
    const net::HttpResult result{200, std::string(fuzz::AsText(data, size))};
    if (const auto table = net::TableFromResult(result))
        fuzz::Check(TableBytes(*table) <= net::FlattenLimits{}.maxTableBytes, "the table stays within its limit");

    const net::FlattenLimits small{.maxTableBytes = 2048};
    if (const auto table = net::FlattenJsonObject(result.body, small))
        fuzz::Check(TableBytes(*table) <= small.maxTableBytes, "a small table stays within its limit");
    return 0;
}
