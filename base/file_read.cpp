/*
 * Reads a whole file or standard input into memory and sorts what happened into the four outcomes.
 * A backend's Open hands over an open file or says why it could not; ReadOpened then pulls chunks
 * from it, whatever its source, and enforces the cap and the expected size. Both kinds of read run
 * inside NothingEscapes, which turns exceptions into unreadable results.
 */
#include "base/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "base/format.h"

namespace base {
namespace {

FileRead Failed(ReadOutcome outcome, std::string problem) {
    FileRead read;
    read.outcome = outcome;
    read.problem = std::move(problem);
    return read;
}

std::string TooLargeText(std::uint64_t size, std::size_t maxBytes) {
    return Format("{0} bytes or more, above the {1} allowed", size, maxBytes);
}

// An open descriptor: a file opened here (closed with it), or standard input
// (left open, its size unknown).
class PlainOpenFile final : public OpenFile {
public:
    PlainOpenFile(int fd, std::optional<std::uint64_t> size, bool owned = true) : fd_(fd), size_(size), owned_(owned) {}
    ~PlainOpenFile() override {
        if (owned_) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    PlainOpenFile(const PlainOpenFile&) = delete;
    PlainOpenFile& operator=(const PlainOpenFile&) = delete;

    std::optional<std::uint64_t> Size() override { return size_; }
    std::int64_t Read(char* into, std::size_t capacity) override {
        for (;;) {
            const ssize_t got = ::read(fd_, into, capacity);
            if (got >= 0) return got;
            // The error travels as a negative number, so one return value serves for both counts
            // and failures; an interrupted read is simply repeated.
            if (errno != EINTR) return -errno;
        }
    }

private:
    int fd_;
    std::optional<std::uint64_t> size_;
    bool owned_;
};

class PlainFileBackend final : public FileBackend {
public:
    Opening Open(const std::filesystem::path& path) const override {
        // Non-blocking so that a pipe in place of a file cannot hang the game.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) return Refused(path, errno);
        struct stat info {};
        // Asks about the open descriptor, not the path, so the answer concerns the very file that
        // will be read even if the name is replaced meanwhile.
        if (::fstat(fd, &info) != 0) {
            const int error = errno;
            ::close(fd);
            return {ReadOutcome::Unreadable, std::strerror(error), nullptr};
        }
        // Opening a folder or a pipe for reading can succeed, so they are turned away here by
        // type.
        if (!S_ISREG(info.st_mode)) {
            ::close(fd);
            return {ReadOutcome::Unreadable,
                    S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file", nullptr};
        }
        return {ReadOutcome::Whole, {},
                std::make_unique<PlainOpenFile>(fd, static_cast<std::uint64_t>(info.st_size))};
    }

private:
    static Opening Refused(const std::filesystem::path& path, int error) {
        if (error == ENOENT) {
            // A link whose target is gone was put there by someone: not a first run.
            struct stat link {};
            // open follows links and gives ENOENT for a dangling one too; lstat looks at the link
            // itself and tells the two cases apart.
            if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
                return {ReadOutcome::Unreadable, "dangling symbolic link", nullptr};
            return {ReadOutcome::Absent, {}, nullptr};
        }
        return {ReadOutcome::Unreadable, std::strerror(error), nullptr};
    }
};

FileRead ReadOpened(OpenFile& file, std::size_t maxBytes) {
    const std::optional<std::uint64_t> size = file.Size();
    // Refused before any memory is reserved for it.
    if (size && *size > maxBytes) return Failed(ReadOutcome::TooLarge, TooLargeText(*size, maxBytes));
    FileRead read;
    read.outcome = ReadOutcome::Whole;
    read.bytes.reserve(size.value_or(0));
    char chunk[65536];
    for (;;) {
        // Cannot wrap below zero, because a chunk larger than the room returns before it is
        // appended. With a cap of 10 and 10 bytes held, room is 0 and one byte is asked for:
        // getting none means the file fits, getting one means it is too large.
        const std::size_t room = maxBytes - read.bytes.size();
        // One byte past the cap tells a file of exactly maxBytes from a longer one.
        const std::int64_t got = file.Read(chunk, std::min(sizeof chunk, room + 1));
        // A failed read drops the bytes gathered so far, so a partial file never reaches the
        // caller as content.
        if (got < 0) return Failed(ReadOutcome::Unreadable, std::strerror(static_cast<int>(-got)));
        if (got == 0) break;
        if (static_cast<std::size_t>(got) > room)
            return Failed(ReadOutcome::TooLarge, TooLargeText(read.bytes.size() + static_cast<std::size_t>(got), maxBytes));
        read.bytes.append(chunk, static_cast<std::size_t>(got));
    }
    // The file ended before the size it had when opened: what was read is not
    // the file, whoever cut it short.
    if (size && read.bytes.size() < *size)
        return Failed(ReadOutcome::Unreadable, Format("short read: {0} of {1} bytes", read.bytes.size(), *size));
    // A file that grew after it was opened still counts as whole if it stays within the cap.
    return read;
}

}  // namespace

std::string DescribeRead(const FileRead& read) {
    switch (read.outcome) {
        case ReadOutcome::Absent: return "absent";
        case ReadOutcome::Whole: return "read whole";
        case ReadOutcome::Unreadable: return "unreadable (" + read.problem + ")";
        case ReadOutcome::TooLarge: return "too large (" + read.problem + ")";
    }
    return "unknown";
}

const FileBackend& PlainFiles() {
    // Built on first use and kept until the program ends, so the reference can serve as a default
    // argument and be held by callers.
    static const PlainFileBackend backend;
    return backend;
}

// What `read` gives, with any exception taken as unreadable.
template <class Read>
FileRead NothingEscapes(Read read) {
    // Growing the buffer or allocating the open file can throw. bad_alloc is caught first because
    // it derives from std::exception, whose handler would otherwise take it and lose the ENOMEM
    // text.
    try {
        return read();
    } catch (const std::bad_alloc&) {
        return Failed(ReadOutcome::Unreadable, std::strerror(ENOMEM));
    } catch (const std::exception& error) {
        return Failed(ReadOutcome::Unreadable, error.what());
    } catch (...) {
        return Failed(ReadOutcome::Unreadable, "unknown failure");
    }
}

FileRead ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes, const FileBackend& backend) {
    return NothingEscapes([&] {
        FileBackend::Opening opening = backend.Open(path);
        // Whole from Open means only that the file was opened. If it comes without a file object
        // it is turned into unreadable, so the dereference below has something to point to.
        if (opening.outcome != ReadOutcome::Whole || !opening.file)
            return Failed(opening.outcome == ReadOutcome::Whole ? ReadOutcome::Unreadable : opening.outcome,
                          std::move(opening.problem));
        return ReadOpened(*opening.file, maxBytes);
    });
}

FileRead ReadStandardInput(std::size_t maxBytes) {
    return NothingEscapes([&] {
        // No size is known, so nothing is reserved and the short-read check does not apply; the
        // descriptor stays open for the rest of the program.
        PlainOpenFile input(STDIN_FILENO, std::nullopt, false);
        return ReadOpened(input, maxBytes);
    });
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    // 2 to the power 30, or 1073741824 bytes.
    constexpr std::size_t kToolCap = std::size_t{1} << 30;
    FileRead read = ReadWholeFile(path, kToolCap);
    // Absent, unreadable and too large all look the same to the caller here.
    if (!read.whole()) return std::nullopt;
    return std::move(read.bytes);
}

}  // namespace base
