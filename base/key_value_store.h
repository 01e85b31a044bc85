#pragma once
// A persistent store of 32-bit integers and texts by key (case-sensitive), kept
// as one file. The file is read once, when the store is opened, and rewritten
// (atomically) whenever a value changes; setting a value it already holds
// writes nothing.
//
// A missing file is a first run: the store starts empty. A file that cannot be
// decoded is moved aside (never deleted, so it can still be looked at) and the
// store starts empty too, with a log line.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace base {

class KeyValueStore {
public:
    explicit KeyValueStore(std::filesystem::path file);

    bool HasKey(std::string_view key) const;
    // A key holding the other type reads as absent.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetString(std::string_view key, std::string_view value);

    const std::filesystem::path& file() const { return file_; }

    // The file content for a set of values, and back; exposed for tests.
    using Value = std::variant<std::int32_t, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    static std::string Encode(const Values& values);
    static bool Decode(std::string_view bytes, Values& values);

private:
    void Set(std::string_view key, Value value);
    void Load();

    std::filesystem::path file_;
    Values values_;
};

}  // namespace base
