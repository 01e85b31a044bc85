#pragma once
// Reading a whole file, the one way every reader of the game does it: saved
// boards, preferences, the device id, server.ini, and the shipped level maps
// and language files (through the platform's backend, which on Android opens
// files inside the installed package).
//
// A read has four outcomes, and callers must keep them apart:
//   absent      nothing there: a first run, a level never played;
//   whole       every byte of the file;
//   unreadable  something is there but could not be opened or read (a folder
//               in its place, no permission, a dangling link, an I/O error):
//               it may hold the player's progress, so it is left alone;
//   too large   bigger than the cap the caller gives, which is set well above
//               anything the game writes: read no further, treat as damage.
// No exception leaves these functions.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace base {

enum class ReadOutcome { Absent, Whole, Unreadable, TooLarge };

struct FileRead {
    ReadOutcome outcome = ReadOutcome::Absent;
    std::string bytes;    // the content, when whole
    std::string problem;  // why it is unreadable (the errno text) or too large

    bool whole() const { return outcome == ReadOutcome::Whole; }
};

// What a log line says about a read that was not whole: "absent",
// "unreadable (Permission denied)", "too large (... bytes, ...)".
std::string DescribeRead(const FileRead& read);

// A file opened by a backend.
class OpenFile {
public:
    virtual ~OpenFile() = default;
    // The size, when the backend knows it before reading.
    [[nodiscard]] virtual std::optional<std::uint64_t> Size() = 0;
    // Reads up to `capacity` bytes: how many were read (0 at the end of the
    // file), or a negative errno value.
    [[nodiscard]] virtual std::int64_t Read(char* into, std::size_t capacity) = 0;
};

// Where the bytes come from: plain files, SDL's file layer, a test's faults.
class FileBackend {
public:
    struct Opening {
        ReadOutcome outcome = ReadOutcome::Absent;  // Whole means opened
        std::string problem;
        std::unique_ptr<OpenFile> file;
    };
    virtual ~FileBackend() = default;
    [[nodiscard]] virtual Opening Open(const std::filesystem::path& path) const = 0;
};

// The operating system's files. A folder, a device or a dangling link in
// place of a file is unreadable, not absent.
const FileBackend& PlainFiles();

// The whole file, read through `backend`, at most `maxBytes` of it.
[[nodiscard]] FileRead ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                     const FileBackend& backend = PlainFiles());

// Standard input to its end, at most `maxBytes` of it; a read that fails (a
// folder given as input, a broken device) is unreadable.
[[nodiscard]] FileRead ReadStandardInput(std::size_t maxBytes);

// The whole content or none, for tools and tests that need no more than that.
[[nodiscard]] std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

}  // namespace base
