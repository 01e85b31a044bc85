/*
 * Turns a text key into the words to show, in a chain: the device language picks a file code, the
 * file is read whole, parsed into a map and searched. Nothing is kept between calls. Each failing
 * step logs its own reason and ends the lookup with empty text, so a caller cannot tell a failure
 * from an entry whose value is empty.
 */
#include "game/common/pzm_data.h"

#include <algorithm>

#include "base/asset_reader.h"
#include "base/log.h"
#include "engine/core/paths.h"
#include "game/common/platform_bridge.h"

namespace {

// Far above the few kilobytes of the shipped language files.
constexpr std::size_t kLanguageFileCap = 1 << 20;

std::string_view Trim(std::string_view text) {
    // A fixed ASCII set, so the bytes of a multi-byte UTF-8 character, all 0x80 or above, are
    // never trimmed away.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::map<std::string, std::string, std::less<>>> PZMData::ParseLanguageText(
    std::string_view text) {
    std::map<std::string, std::string, std::less<>> entries;
    int lineNumber = 0;
    // The bound is <= so that empty text still passes once and gives an empty map, not a fault.
    // For "a#1\nb#2" (7 characters) begin goes 0, 4, 8 and the loop ends; a final newline only
    // adds one blank line.
    for (size_t begin = 0; begin <= text.size();) {
        const size_t end = std::min(text.find('\n', begin), text.size());
        ++lineNumber;
        // Blank lines (a line of spaces or a lone "\r" of a CRLF file too) carry nothing.
        const std::string_view line = Trim(text.substr(begin, end - begin));
        begin = end + 1;
        if (line.empty()) continue;
        // Only the ends of the line were trimmed: "a # b" gives the key "a " and the value " b",
        // spaces included.
        const size_t hash = line.find('#');
        if (hash == std::string_view::npos) {
            base::DebugLog("language file line " + std::to_string(lineNumber) + " has no '#': " + std::string(line));
            return std::nullopt;
        }
        // Text after a second '#' is dropped.
        std::string_view value = line.substr(hash + 1);
        value = value.substr(0, value.find('#'));
        auto [slot, added] = entries.emplace(std::string(line.substr(0, hash)), std::string(value));
        if (!added) {
            base::DebugLog("language file line " + std::to_string(lineNumber) + " repeats the key " + slot->first);
            return std::nullopt;
        }
    }
    return entries;
}

std::string PZMData::localStringByKey(std::string_view key, std::string_view language) {
    const std::string path =
        engine::Paths::Combine(engine::Paths::StreamingAssets(), "Language/" + std::string(language) + ".json");
    const base::FileRead content = base::ReadAssetFile(path, kLanguageFileCap);
    if (content.outcome == base::ReadOutcome::Absent) {
        base::DebugLog("language file missing: " + path);
        return {};
    }
    // Refused before parsing, since a file cut short could parse without a fault and merely seem
    // to lack keys.
    if (!content.whole()) {
        base::DebugLog("language file " + path + " is " + base::DescribeRead(content));
        return {};
    }
    const auto entries = ParseLanguageText(content.bytes);
    if (!entries) {
        base::DebugLog("language file faulty: " + path);
        return {};
    }
    const auto found = entries->find(key);
    if (found == entries->end()) {
        base::DebugLog("language key missing: " + std::string(key) + " in " + path);
        return {};
    }
    return found->second;
}

std::string PZMData::LanguageFileCode(std::string_view deviceLanguage) {
    std::string code(deviceLanguage);
    // The match is exact, so "zh_CN", or the empty text that comes without a host, ends up as
    // "en".
    if (code == "zh_tw") code = "zh_hk";
    if (code != "zh_tw" && code != "zh_hk" && code != "zh_cn" && code != "en") code = "en";
    return code;
}

std::string PZMData::localStringByKey(std::string_view key) {
    // A new bridge for each lookup, so the host is looked up and asked for the language every
    // time.
    PlatformBridge bridge;
    const std::string code = LanguageFileCode(bridge.currentLanguage());
    base::DebugLog("current currentDeviceLanguage:-" + code + "-key:" + std::string(key));
    return localStringByKey(key, code);
}
