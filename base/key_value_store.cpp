/*
 * Keeps the preferences in a map in memory and writes the whole map to a sealed file on each
 * change, with the previous good version beside it as a backup. Loading falls back to the backup
 * when the file is absent, damaged or unreadable. An unreadable file puts the store in a held
 * state: changes stay in memory, and each Save first tries to read the file again and merges the
 * two before it writes anything.
 */
#include "base/key_value_store.h"

#include "base/atomic_file.h"
#include "base/byte_codec.h"
#include "base/file_read.h"
#include "base/format.h"
#include "base/log.h"
#include "base/save_trouble.h"

namespace base {
namespace {
// OpenRecord accepts only this magic and version, so changing either makes existing files
// undecodable.
constexpr std::string_view kMagic = "PZMK";
constexpr std::uint16_t kVersion = 1;
// The tags are stored in the files; renumbering them would make old values read as the wrong type.
constexpr std::uint8_t kIntTag = 0;
constexpr std::uint8_t kTextTag = 1;
}  // namespace

// backup_ is built from the member file_, as the parameter has been moved from, so the class must
// declare file_ first.
KeyValueStore::KeyValueStore(std::filesystem::path file)
    : file_(std::move(file)), backup_(file_.string() + ".bak") {
    Load();
}

void KeyValueStore::Load() {
    const FileRead read = ReadWholeFile(file_, kMaxFileBytes);
    if (read.whole() && Decode(read.bytes, values_)) {
        // Set only when the file's content is known to be good; Save takes it as leave to copy the
        // file over the backup.
        onDisk_ = read.bytes;
        return;
    }
    // onDisk_ stays empty here, so the next save writes the file without touching the backup it
    // was restored from.
    if (read.outcome == ReadOutcome::Absent) {
        if (LoadBackup()) DebugLog(Format("preferences {0} are missing; restored from {1}", file_.string(),
                                          backup_.string()));
        return;
    }
    if (read.outcome == ReadOutcome::Unreadable) {
        held_ = true;
        const bool restored = LoadBackup();
        ReportSaveTrouble(file_,
                          Format("preferences {0} are {1}; they are left as they are and the game goes on from "
                                 "{2} in memory",
                                 file_.string(), DescribeRead(read),
                                 restored ? backup_.string() : std::string("first-run values")),
                          SaveAlert::Once);
        return;
    }
    const std::string fault = read.whole() ? std::string("could not be decoded") : DescribeRead(read);
    // Moved away before anything is saved, so that the next write does not replace the damaged
    // file.
    auto aside = KeepFileAside(file_);
    const bool restored = LoadBackup();
    DebugLog(Format("preferences {0} {1}; starting from {2}{3}", file_.string(), fault,
                    restored ? "the last good version " + backup_.string() : std::string("first-run values"),
                    aside ? " (kept as " + aside->string() + ")" : std::string()));
}

bool KeyValueStore::LoadBackup() {
    // Cleared first, so a missing or damaged backup leaves an empty map, which means first-run
    // values.
    values_.clear();
    const FileRead read = ReadWholeFile(backup_, kMaxFileBytes);
    return read.whole() && Decode(read.bytes, values_);
}

// While held: true once the file can be read again, with what it holds laid
// under the changes made meanwhile (and under nothing it lacks).
bool KeyValueStore::ReadFileAgain() {
    const FileRead read = ReadWholeFile(file_, kMaxFileBytes);
    // Still held; the changes and their keys wait for the next attempt.
    if (read.outcome == ReadOutcome::Unreadable) return false;
    Values fromFile;
    if (read.whole() && Decode(read.bytes, fromFile)) {
        // Say the file has a=1 and b=2, memory has a=0, b=5 and c=3, and only b was changed while
        // held. The result is a=1, b=5 and c=3.
        for (auto& [key, value] : values_)
            if (changedWhileHeld_.contains(key) || !fromFile.contains(key)) fromFile[key] = value;
        values_ = std::move(fromFile);
        onDisk_ = read.bytes;
    } else if (read.outcome != ReadOutcome::Absent) {
        auto aside = KeepFileAside(file_);
        DebugLog(Format("preferences {0} became readable but are damaged{1}", file_.string(),
                        aside ? "; kept as " + aside->string() : std::string()));
    }
    // Also reached when the file has gone or was damaged; the values in memory then stand as they
    // are.
    held_ = false;
    changedWhileHeld_.clear();
    return true;
}

void KeyValueStore::Save() {
    if (held_ && !ReadFileAgain()) return;
    // Encoded only now, because the merge above may have changed values_.
    const std::string bytes = Encode(values_);
    // The copy must come before the replace, while file_ still holds the old content. A failed
    // copy is reported but does not stop the save.
    if (onDisk_) {
        if (const WriteResult kept = KeepCopyAs(file_, backup_, *onDisk_); !kept)
            ReportSaveTrouble(backup_, kept.problem, SaveAlert::Never);
        else
            ReportSaveRecovered(backup_);
    }
    if (const WriteResult written = ReplaceFileAtomically(file_, bytes); !written) {
        // The value stays in memory and the next change tries the whole file again.
        ReportSaveTrouble(file_, written.problem + "; the preferences are kept in memory until they can be",
                          SaveAlert::Once);
        return;
    }
    // Updated only after a successful replace, so it keeps matching what the file holds.
    onDisk_ = bytes;
    ReportSaveRecovered(file_);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // A key stored as text gives the default here, just as a number does in GetString.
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
    Set(key, value, true);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value), true);
}

void KeyValueStore::SetDefaultInt(std::string_view key, std::int32_t value) {
    // Not marked as chosen, so if the store is held, the file's own value for this key wins in the
    // later merge.
    Set(key, value, false);
}

void KeyValueStore::Set(std::string_view key, Value value, bool chosen) {
    auto found = values_.find(key);
    // An equal value costs no disk write.
    if (found != values_.end() && found->second == value) return;
    if (found == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        found->second = std::move(value);
    // Recorded before Save, which may run the merge that consults this set.
    if (held_ && chosen) changedWhileHeld_.emplace(key);
    Save();
}

std::string KeyValueStore::Encode(const Values& values) {
    ByteWriter out;
    // The count lets Decode know where to stop. One entry "a" = 1 takes 14 bytes of payload: 4 for
    // the count, 5 for the key, 1 for the tag and 4 for the number.
    out.U32(static_cast<std::uint32_t>(values.size()));
    for (const auto& [key, value] : values) {
        out.Text(key);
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
    // Filled on the side and moved into `values` only after the last check, so a failed decode
    // leaves the caller's map untouched.
    Values decoded;
    // A count larger than the entries present ends at the first field that cannot be read.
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
            // The length of an unknown kind of value cannot be told, so nothing after it could be
            // read either.
            return false;
        }
    }
    // Bytes left over after the last entry mean the count and the content disagree, so the whole
    // record is refused.
    if (!count || !in.atEnd()) return false;
    values = std::move(decoded);
    return true;
}

}  // namespace base
