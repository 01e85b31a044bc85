/*
 * Reads files whole and replaces them so that a crash cannot leave a half-written target. The new
 * content goes to a temporary file, and only after it has been written, synced and closed does a
 * rename put it in place. The other functions tidy up around that: one deletes temporaries from
 * interrupted replaces, another moves a damaged file to a free name. Failures are logged and
 * returned, and callers decide what to do next.
 */
#include "base/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/format.h"
#include "base/log.h"

namespace base {
namespace {
// write may take only part of the data, so the rest is offered again: of 10 bytes with 4 written,
// the last 6 follow. A call interrupted by a signal is retried.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; some file systems refuse to sync a folder,
// which does not make the replace less atomic, so only a failure to open counts.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Reads errno, so it must run before any call that could change it, such as unlink.
void LogFailure(const std::filesystem::path& path, std::string_view step) {
    DebugLog(Format("could not {0} {1}: {2}", step, path.string(), std::strerror(errno)));
}
}  // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    // The temporary lies in the target's folder because rename cannot cross file systems. mkstemp
    // overwrites the six X's in place, so temp then holds the real name.
    std::string temp = path.string() + ".tmp.XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        LogFailure(path, "create a temporary file for");
        return false;
    }
    // The sync must come before the rename, or a crash could leave the new name pointing at
    // content that never reached the disk.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved because close may overwrite errno before the failure is logged.
    int failure = ok ? 0 : errno;
    // close can also report a write error; it counts only if no earlier step failed.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        errno = failure;
        LogFailure(path, "write");
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        LogFailure(path, "replace");
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

namespace {
// The name mkstemp gives a replace's temporary file: target + ".tmp.XXXXXX".
bool IsLeftoverTemporary(const std::string& name) {
    constexpr std::string_view kMarker = ".tmp.";
    constexpr size_t kRandomPart = 6;
    // Something must precede the marker: "a.tmp.Ab12Cd" has 12 characters and matches,
    // ".tmp.Ab12Cd" has 11 and does not.
    return name.size() > kMarker.size() + kRandomPart &&
           name.compare(name.size() - kRandomPart - kMarker.size(), kMarker.size(), kMarker) == 0;
}
}  // namespace

int RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    int removed = 0;
    // A folder that cannot be opened gives an empty walk and a result of 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error) || !IsLeftoverTemporary(entry.path().filename().string())) continue;
        if (std::filesystem::remove(entry.path(), error)) ++removed;
    }
    if (removed > 0) DebugLog(Format("removed {0} temporary file(s) left by interrupted writes in {1}", removed,
                                     folder.string()));
    return removed;
}

std::optional<std::filesystem::path> KeepFileAside(const std::filesystem::path& path) {
    std::error_code error;
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::filesystem::path aside = path.string() + ".corrupt";
        if (attempt > 1) aside += "." + std::to_string(attempt);
        // Taken names are skipped because rename would overwrite an earlier kept file. Attempts
        // run from 1 to 999, and a failed rename ends them at once.
        if (std::filesystem::exists(aside, error)) continue;
        std::filesystem::rename(path, aside, error);
        if (error) break;
        SyncFolder(path.parent_path());
        return aside;
    }
    DebugLog(Format("could not move {0} aside: {1}", path.string(), error.message()));
    return std::nullopt;
}

}  // namespace base
