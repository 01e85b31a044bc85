#pragma once
// Shipped files read through SDL's file layer, which also opens files inside
// an Android package; installed as the asset reader by StartBackend.

#include <filesystem>
#include <optional>
#include <string>

namespace engine::sdl {

// The whole file, or none when SDL cannot open or read it.
std::optional<std::string> ReadFileThroughSdl(const std::filesystem::path& path);

}  // namespace engine::sdl
