/*
 * Holds one backend pointer for the whole program and sends reads of shipped files through it,
 * using plain files while the pointer is null.
 */
#include "base/asset_reader.h"

namespace base {
namespace {
const FileBackend*& CurrentBackend() {
    static const FileBackend* backend = nullptr;
    return backend;
}
}  // namespace

FileRead ReadAssetFile(const std::filesystem::path& path, std::size_t maxBytes) {
    const FileBackend* backend = CurrentBackend();
    return ReadWholeFile(path, maxBytes, backend ? *backend : PlainFiles());
}

void SetAssetBackend(const FileBackend* backend) { CurrentBackend() = backend; }

}  // namespace base
