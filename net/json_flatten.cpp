/*
 * Turns a JSON body into rows of path and text in stages: a check of the raw size, a parse that
 * watches nesting, and a recursive walk that charges each row to a shared byte budget. A failure
 * at any stage drops the whole result, so a caller never gets a partly filled table.
 */
#include "net/json_flatten.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/log.h"

namespace net {
namespace {
using Json = nlohmann::json;

std::string LeafText(const Json& leaf) {
    if (leaf.is_string()) return leaf.get<std::string>();
    return leaf.dump();  // integers in plain decimal; true, null, 1.5, {} and [] as written
}

bool HasChildren(const Json& node) {
    return node.is_structured() && !node.empty();
}

// The table being filled and the bytes it may still take.
struct TableBuilder {
    FlatTable table;
    std::size_t bytesLeft;
    bool overflowed = false;
};

// Extends the path on the way down and stores a row at each leaf: {"a":[5,true]} gives "a[0]" =
// "5" and "a[1]" = "true".
void Walk(const Json& node, const std::string& path, TableBuilder& out) {
    if (out.overflowed) return;
    // Checked before descending, so an overlong path stops the walk without waiting for a leaf.
    if (path.size() > out.bytesLeft) {
        out.overflowed = true;
        return;
    }
    if (!HasChildren(node)) {
        std::string text = LeafText(node);
        if (path.size() + text.size() > out.bytesLeft) {
            out.overflowed = true;
            return;
        }
        out.bytesLeft -= path.size() + text.size();
        // emplace keeps the first row when two paths coincide, as with {"a":{"b":1},"a.b":2},
        // which stores "1"; the second row is still charged.
        out.table.emplace(path, std::move(text));
        return;
    }
    if (node.is_object()) {
        for (const auto& [name, child] : node.items()) Walk(child, path + "." + name, out);
    } else {
        for (std::size_t i = 0; i < node.size(); ++i)
            Walk(node[i], path + "[" + std::to_string(i) + "]", out);
    }
}

// Depth is checked while parsing, so a hostile body never builds a deep tree.
bool ParseBounded(std::string_view body, std::size_t maxDepth, Json& out) {
    bool tooDeep = false;
    Json::parser_callback_t guard = [&](int depth, Json::parse_event_t event, Json&) {
        if (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) {
            // The root has depth 0, so with maxDepth 2 {"a":[1]} passes and {"a":[[1]]} does not.
            if (static_cast<std::size_t>(depth) >= maxDepth) tooDeep = true;
        }
        return !tooDeep;
    };
    out = Json::parse(body.begin(), body.end(), guard, /*allow_exceptions=*/false);
    // Dropping a nested value can leave a valid outer document, so the flag must be tested as well
    // as the parse result.
    return !tooDeep && !out.is_discarded();
}
}  // namespace

std::optional<FlatTable> FlattenJsonObject(std::string_view body, FlattenLimits limits) {
    if (body.size() > limits.maxBytes) {
        base::DebugLog(
            base::Format("Server answer ignored: {0} bytes is more than {1}", body.size(), limits.maxBytes));
        return std::nullopt;
    }
    Json document;
    if (!ParseBounded(body, limits.maxDepth, document)) {
        base::DebugLog("Server answer ignored: not valid JSON (or nested too deeply)");
        return std::nullopt;
    }
    if (!document.is_object()) {
        base::DebugLog("Server answer ignored: the JSON is not an object");
        return std::nullopt;
    }
    TableBuilder builder{{}, limits.maxTableBytes};
    // The root's members are walked here so that top-level names get no leading dot; {} gives an
    // empty table rather than a row.
    for (const auto& [name, child] : document.items()) Walk(child, name, builder);
    if (builder.overflowed) {
        base::DebugLog(base::Format("Server answer ignored: its table would take more than {0} bytes",
                                    limits.maxTableBytes));
        return std::nullopt;
    }
    return std::move(builder.table);
}

}  // namespace net
