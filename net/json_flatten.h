#pragma once
// A server answer as a flat table: every leaf of the JSON document (each
// scalar, and each empty object or array) keyed by its path from the root,
// member names joined by "." and array positions written "[i]", e.g.
// "response.nickname" or "items[2].id". Strings lose their quotes, integers
// are plain decimal; other leaves take their JSON text.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace net {

using FlatTable = std::map<std::string, std::string, std::less<>>;

struct FlattenLimits {
    std::size_t maxBytes = 256 * 1024;
    std::size_t maxDepth = 32;
    // Paths repeat their parents' names, so a long member name over a long
    // array would multiply a small body into a huge table: the paths and
    // values together may take this many bytes at most.
    std::size_t maxTableBytes = 1024 * 1024;
};

// The table of a body that is a JSON object; std::nullopt (and a log line)
// for anything else: malformed JSON, a non-object, too large or too deep, or
// a table that would grow past its limit.
std::optional<FlatTable> FlattenJsonObject(std::string_view body, FlattenLimits limits = {});

}  // namespace net
