/*
 * Sends reads of shipped files through one replaceable process-wide function, falling back to
 * plain file reading while none is set.
 */
#include "base/asset_reader.h"

#include <utility>

#include "base/atomic_file.h"

namespace base {
namespace {
AssetReader& CurrentReader() {
    // Built on first use, so it exists whenever it is needed.
    static AssetReader reader;
    return reader;
}
}  // namespace

std::optional<std::string> ReadAssetBytes(const std::filesystem::path& path) {
    const AssetReader& reader = CurrentReader();
    return reader ? reader(path) : ReadFileBytes(path);
}

void SetAssetReader(AssetReader reader) { CurrentReader() = std::move(reader); }

}  // namespace base
