#pragma once
// Reading the files that ship inside the game (level maps, language files).
//
// On desktop they are plain files beside the game; on Android they lie inside
// the installed package, where only the platform's own file layer can open
// them. The platform installs its backend once at start-up; everything that
// reads a shipped file goes through ReadAssetFile, so the readers themselves
// know nothing of where the bytes come from. (Files the game writes, saved
// boards and preferences, are plain files everywhere: see atomic_file.h.)

#include <cstddef>
#include <filesystem>

#include "base/file_read.h"

namespace base {

// The whole shipped file, read through the installed backend (see file_read.h
// for the four outcomes).
[[nodiscard]] FileRead ReadAssetFile(const std::filesystem::path& path, std::size_t maxBytes);

// Replaces the backend, which must outlive its use (nullptr restores plain files).
void SetAssetBackend(const FileBackend* backend);

}  // namespace base
