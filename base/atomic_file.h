#pragma once
// Files that must never be found half-written: saved boards and preferences.
//
// A replace writes a temporary file beside the target, flushes it to the disk,
// renames it over the target and flushes the folder, so after a crash at any
// moment the target holds either its old or its new content. A temporary file
// left by a crash has its own name and is never read.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace base {

struct WriteResult {
    bool ok = false;
    std::string problem;  // on failure: "could not write PATH: No space left on device"

    explicit operator bool() const { return ok; }
};

// Replaces the file's content with `bytes`. On failure the old content, if
// any, is untouched and no temporary file is left behind; the caller logs.
[[nodiscard]] WriteResult ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Makes `copy` hold what `path` holds now (a hard link, or a written copy of
// `bytes`, the content the caller knows `path` has, where links are refused),
// replacing `copy` atomically. Used to keep the last good version of a file.
[[nodiscard]] WriteResult KeepCopyAs(const std::filesystem::path& path, const std::filesystem::path& copy,
                                     std::string_view bytes);

// Deletes the temporary files that crashed replaces left in `folder` (names
// ending ".tmp." and six characters); they are never read, and without this
// every crash in mid-write would leave one more for good. Call it when a
// folder is first opened, before any replace into it starts. Returns how many
// were removed.
int RemoveLeftoverTemporaries(const std::filesystem::path& folder);

// Renames a damaged file out of the way without deleting it: name + ".corrupt",
// or ".corrupt.2", ".corrupt.3" ... when that is taken. The new path, or none.
[[nodiscard]] std::optional<std::filesystem::path> KeepFileAside(const std::filesystem::path& path);

}  // namespace base
