#pragma once
// A persistent store of 32-bit integers and texts by key (case-sensitive), kept
// as one file. The file is read once, when the store is opened, and rewritten
// (atomically) whenever a value changes; setting a value it already holds
// writes nothing. Before each rewrite the version on disk, which the store
// read or wrote itself and so knows to be good, is kept beside it as
// file + ".bak".
//
// Opening:
//   - a missing file is a first run: the store starts empty (or from the
//     backup, if only that is left);
//   - a damaged or oversized file is moved aside (never deleted, so it can
//     still be looked at) and the store starts from the backup, else empty,
//     with a log line;
//   - a file that cannot be read is left exactly as it is: it may hold the
//     player's progress. The store plays on from the backup (else empty) in
//     memory and writes nothing to the file; each change tries to read it
//     again, and once it can be read, the changes made meanwhile are laid
//     over what it holds and written.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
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
    // A first-run value: stored like SetInt, but when the file could not be
    // read at opening and can be later, its own value of the key wins.
    void SetDefaultInt(std::string_view key, std::int32_t value);

    const std::filesystem::path& file() const { return file_; }
    // True while the file could not be read, so nothing has been written to it.
    bool writesHeld() const { return held_; }

    // Far above anything the game stores (a few hundred bytes).
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    using Value = std::variant<std::int32_t, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    const Values& values() const { return values_; }

    // The file content for a set of values, and back; exposed for tests.
    static std::string Encode(const Values& values);
    [[nodiscard]] static bool Decode(std::string_view bytes, Values& values);

private:
    void Set(std::string_view key, Value value, bool chosen);
    void Load();
    [[nodiscard]] bool LoadBackup();
    [[nodiscard]] bool ReadFileAgain();
    void Save();

    std::filesystem::path file_;
    std::filesystem::path backup_;
    Values values_;
    bool held_ = false;
    std::set<std::string, std::less<>> changedWhileHeld_;
    std::optional<std::string> onDisk_;  // the bytes the file holds, when known good
};

}  // namespace base
