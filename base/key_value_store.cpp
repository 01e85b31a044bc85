/*
 * Keeps all values in a map in memory and treats the file as a snapshot of that whole map. The
 * constructor loads it, the getters read memory only, and both setters go through Set, which
 * encodes every entry and replaces the file. Encode and Decode must stay mirror images: a count,
 * then key, tag and value for each entry, sealed with the magic and version.
 */
#include "base/key_value_store.h"

#include <system_error>

#include "base/atomic_file.h"
#include "base/byte_codec.h"
#include "base/format.h"
#include "base/log.h"

namespace base {
namespace {
constexpr std::string_view kMagic = "PZMK";
constexpr std::uint16_t kVersion = 1;
// The tags are stored in the file, so renumbering them would make existing files misread or
// rejected.
constexpr std::uint8_t kIntTag = 0;
constexpr std::uint8_t kTextTag = 1;
}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void KeyValueStore::Load() {
    std::error_code error;
    // This overload returns false on an error too, so a path that cannot be examined is treated as
    // a first run and nothing is moved aside.
    if (!std::filesystem::exists(file_, error)) return;
    auto bytes = ReadFileBytes(file_);
    if (bytes && Decode(*bytes, values_)) return;
    values_.clear();
    auto aside = KeepFileAside(file_);
    DebugLog(Format("preferences {0} could not be read; starting from first-run values{1}", file_.string(),
                    aside ? " (kept as " + aside->string() + ")" : std::string()));
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const auto* value = std::get_if<std::int32_t>(&found->second);
    return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void KeyValueStore::Set(std::string_view key, Value value) {
    auto found = values_.find(key);
    // Comparing variants also compares the held type, so replacing the integer 5 with the text "5"
    // counts as a change and is written.
    if (found != values_.end() && found->second == value) return;
    if (found == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        found->second = std::move(value);
    // A failed write is logged by the replace; the value stays in memory and the
    // next change tries the whole file again.
    ReplaceFileAtomically(file_, Encode(values_));
}

std::string KeyValueStore::Encode(const Values& values) {
    ByteWriter out;
    out.U32(static_cast<std::uint32_t>(values.size()));
    for (const auto& [key, value] : values) {
        out.Text(key);
        // A single entry "a" = 5 becomes count 1, text "a", tag 0, integer 5.
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            out.U8(kIntTag);
            out.I32(*number);
        } else {
            out.U8(kTextTag);
            out.Text(std::get<std::string>(value));
        }
    }
    return SealRecord(kMagic, kVersion, out.bytes());
}

bool KeyValueStore::Decode(std::string_view bytes, Values& values) {
    auto payload = OpenRecord(bytes, kMagic, kVersion);
    if (!payload) return false;
    ByteReader in(*payload);
    auto count = in.U32();
    Values decoded;
    // A count larger than the data ends at the first failed read, which rejects the whole record.
    for (std::uint32_t i = 0; count && i < *count && in.ok(); ++i) {
        auto key = in.Text();
        auto tag = in.U8();
        if (!key || !tag) return false;
        if (*tag == kIntTag) {
            auto number = in.I32();
            if (!number) return false;
            decoded[*key] = *number;
        } else if (*tag == kTextTag) {
            auto text = in.Text();
            if (!text) return false;
            decoded[*key] = std::move(*text);
        } else {
            return false;
        }
    }
    // Bytes left after the last entry also reject the record. The caller's map is assigned only
    // past this point, so a failed decode leaves it unchanged.
    if (!count || !in.atEnd()) return false;
    values = std::move(decoded);
    return true;
}

}  // namespace base
