#pragma once
// The game's two data folders, settable by the app (flags, Android paths).
//   StreamingAssets: read-only data shipped with the game ("LinkMap/", "Language/").
//   PersistentData:  per-user writable folder (preferences, saved boards).
// Defaults: "assets" and "data" relative to the working directory.

#include <string>
#include <string_view>

namespace engine {

class Paths {
public:
    static const std::string& StreamingAssets();
    static void SetStreamingAssets(std::string folder);
    static const std::string& PersistentData();
    static void SetPersistentData(std::string folder);
    // Joins with exactly one '/' between the parts.
    static std::string Combine(std::string_view folder, std::string_view relative);
};

}  // namespace engine
