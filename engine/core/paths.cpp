/*
 * Keeps two process-wide folder strings, separate from any Runtime, and joins path pieces without
 * touching the disk.
 */
#include "engine/core/paths.h"

namespace engine {

namespace {
// A function-local static is built on the first call, so other static initialisers can use it too.
std::string& StreamingFolder() {
    static std::string folder = "assets";
    return folder;
}
std::string& PersistentFolder() {
    static std::string folder = "data";
    return folder;
}
}  // namespace

const std::string& Paths::StreamingAssets() { return StreamingFolder(); }
void Paths::SetStreamingAssets(std::string folder) { StreamingFolder() = std::move(folder); }
const std::string& Paths::PersistentData() { return PersistentFolder(); }
void Paths::SetPersistentData(std::string folder) { PersistentFolder() = std::move(folder); }

// Slashes are trimmed only where the parts meet: "data//" and "/a/b" give "data/a/b".
std::string Paths::Combine(std::string_view folder, std::string_view relative) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
    // Tested after trimming, so a part made only of slashes also drops out, separator included.
    if (folder.empty()) return std::string(relative);
    if (relative.empty()) return std::string(folder);
    std::string joined;
    joined.reserve(folder.size() + 1 + relative.size());
    joined.append(folder).append("/").append(relative);
    return joined;
}

}  // namespace engine
