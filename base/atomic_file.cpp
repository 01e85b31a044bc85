/*
 * Gives a file name its new content in one step: the bytes are prepared under a temporary name in
 * the same folder, and a rename puts them in place. Replacing a file, keeping a copy of it and
 * moving a damaged one aside all rest on that rename. The cleanup knows temporaries by their names
 * alone, so both ways of making such a name must keep to the marker followed by six characters.
 */
#include "base/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdint>
#include <system_error>

#include "base/format.h"
#include "base/log.h"

namespace base {
namespace {
// write may take fewer bytes than it was given, so the rest is offered again: of 10 bytes with 4
// taken, 6 remain. On false, errno still tells the caller why.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal came before anything was written, so the same bytes are tried again.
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

WriteResult Failure(const std::filesystem::path& path, std::string_view step, int error) {
    return {false, Format("could not {0} {1}: {2}", step, path.string(), std::strerror(error))};
}

// A fresh name beside `path` in the form RemoveLeftoverTemporaries knows.
std::string TemporaryNameBeside(const std::filesystem::path& path, std::uint64_t salt) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = path.string() + ".tmp.";
    // Both the attempt number and the process id go in, so a retry gets a different name and two
    // processes are unlikely to share one.
    std::uint64_t bits = (salt * 0x9E3779B97F4A7C15ull) ^ static_cast<std::uint64_t>(::getpid());
    for (int i = 0; i < 6; ++i, bits /= 36) name += kLetters[bits % 36];
    return name;
}
}  // namespace

WriteResult ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::string temp = path.string() + ".tmp.XXXXXX";
    // mkstemp fills in the X's in place, so from here on temp is the name of the file it created.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return Failure(path, "create a temporary file for", errno);
    // The flush must come before the rename, or a crash could leave the target's name on content
    // that never reached the disk.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once because close and unlink may overwrite errno.
    int failure = ok ? 0 : errno;
    // close can report a late write error; it counts only when the earlier steps succeeded, so the
    // first error is the one returned.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Failure(path, "write", failure);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        failure = errno;
        ::unlink(temp.c_str());
        return Failure(path, "replace", failure);
    }
    SyncFolder(path.parent_path());
    return {true, {}};
}

WriteResult KeepCopyAs(const std::filesystem::path& path, const std::filesystem::path& copy,
                       std::string_view bytes) {
    for (std::uint64_t attempt = 1; attempt < 100; ++attempt) {
        const std::string temp = TemporaryNameBeside(copy, attempt);
        // link refuses a name that exists, so EEXIST means trying the next one. It cannot replace
        // an existing copy either, hence the temporary name and the rename.
        if (::link(path.c_str(), temp.c_str()) != 0) {
            if (errno == EEXIST) continue;
            return ReplaceFileAtomically(copy, bytes);  // a file system without hard links
        }
        if (::rename(temp.c_str(), copy.c_str()) != 0) {
            const int failure = errno;
            ::unlink(temp.c_str());
            return Failure(copy, "replace", failure);
        }
        return {true, {}};
    }
    return Failure(copy, "find a temporary name for", EEXIST);
}

namespace {
// The name mkstemp gives a replace's temporary file: target + ".tmp.XXXXXX".
bool IsLeftoverTemporary(const std::string& name) {
    constexpr std::string_view kMarker = ".tmp.";
    constexpr size_t kRandomPart = 6;
    // The name must be longer than the 11 characters of the suffix: "a.tmp.k3x9q0" has 12 and
    // matches, while ".tmp.k3x9q0" has no target name and does not.
    return name.size() > kMarker.size() + kRandomPart &&
           name.compare(name.size() - kRandomPart - kMarker.size(), kMarker.size(), kMarker) == 0;
}
}  // namespace

int RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    int removed = 0;
    // Stepped with an error code: a folder that cannot be listed is no reason to stop.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // Kept apart from the loop's own error, so one file that cannot be examined or deleted
        // does not end the pass.
        std::error_code ignored;
        if (!entry->is_regular_file(ignored) || !IsLeftoverTemporary(entry->path().filename().string())) continue;
        if (std::filesystem::remove(entry->path(), ignored)) ++removed;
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
        // rename would silently replace an earlier damaged file of that name, so a free one is
        // looked for first.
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
