#pragma once
// Reading the files that ship inside the game (level maps, language files).
//
// On desktop they are plain files beside the game; on Android they lie inside
// the installed package, where only the platform's own file layer can open
// them. The platform installs its reader once at start-up; everything that
// reads a shipped file goes through ReadAssetBytes, so the readers themselves
// know nothing of where the bytes come from. (Files the game writes, saved
// boards and preferences, are plain files everywhere: see atomic_file.h.)

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace base {

using AssetReader = std::function<std::optional<std::string>(const std::filesystem::path& path)>;

// The whole content of a shipped file, or none when it cannot be read.
std::optional<std::string> ReadAssetBytes(const std::filesystem::path& path);

// Replaces the reader (an empty one restores the plain file reader).
void SetAssetReader(AssetReader reader);

}  // namespace base
