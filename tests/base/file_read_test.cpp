/*
 * Checks that ReadWholeFile reports a file as whole only when it got every byte, and otherwise
 * says whether it was absent, unreadable or too large. The first tests use real file system
 * objects, such as links, a pipe and a sparse file. The last one puts FaultyFiles between the
 * reader and a real file to produce faults that a healthy disk does not show. Bytes are compared
 * exactly, problem texts by a fragment in most places.
 */
#include "base/file_read.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "tests/base/faulty_files.h"
#include "tests/base/temp_folder.h"
#include "tests/base/unprivileged.h"

namespace base {
namespace {
using testing::Fault;
using testing::FaultyFiles;
using testing::TempFolder;
namespace fs = std::filesystem;

// The table below spells this number out in "above the 1000 allowed", so the two change together.
constexpr std::size_t kCap = 1000;

// The stream is closed at the end of the statement, so the file is complete when the function
// returns.
void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

TEST(ReadWholeFile, TellsAbsentWholeUnreadableAndTooLargeApart) {
    TempFolder folder;
    Write(folder / "file", "content");
    Write(folder / "empty", "");
    // The limit is inclusive: 1000 bytes are still read whole, 1001 are too large.
    Write(folder / "exactly-cap", std::string(kCap, 'x'));
    Write(folder / "over-cap", std::string(kCap + 1, 'x'));
    fs::create_directory(folder / "folder");
    // The target comes first and the link second. "gone" is never created, and such a link must
    // count as unreadable, not as absent.
    fs::create_symlink(folder / "gone", folder / "dangling");
    fs::create_symlink(folder / "file", folder / "link");
    // Opening a pipe for reading normally waits for a writer. There is none here, so a reader that
    // opened it the plain way would hang the test.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    // A regular file used as a folder in "plain/below", which makes the system answer "Not a
    // directory" instead of "No such file".
    Write(folder / "plain", "x");
    const struct {
        const char* name;
        ReadOutcome outcome;
        const char* bytesOrProblem;
    } cases[] = {
        {"missing", ReadOutcome::Absent, ""},
        {"file", ReadOutcome::Whole, "content"},
        {"empty", ReadOutcome::Whole, ""},
        {"link", ReadOutcome::Whole, "content"},
        {"exactly-cap", ReadOutcome::Whole, nullptr},
        {"over-cap", ReadOutcome::TooLarge, "above the 1000 allowed"},
        {"folder", ReadOutcome::Unreadable, "Is a directory"},
        {"dangling", ReadOutcome::Unreadable, "dangling symbolic link"},
        {"pipe", ReadOutcome::Unreadable, "not a regular file"},
        {"plain/below", ReadOutcome::Unreadable, "Not a directory"},
    };
    for (const auto& c : cases) {
        const FileRead read = ReadWholeFile(folder / c.name, kCap);
        EXPECT_EQ(read.outcome, c.outcome) << c.name;
        // A null text means that only the outcome counts.
        if (c.bytesOrProblem == nullptr) continue;
        const std::string& seen = c.outcome == ReadOutcome::Whole ? read.bytes : read.problem;
        if (c.outcome == ReadOutcome::Whole) {
            EXPECT_EQ(seen, c.bytesOrProblem) << c.name;
        } else {
            EXPECT_NE(seen.find(c.bytesOrProblem), std::string::npos) << c.name << ": " << seen;
        }
    }
}

TEST(ReadWholeFile, ASparseGigabyteFileIsTooLargeWithoutBeingRead) {
    TempFolder folder;
    const fs::path file = folder / "huge";
    { std::ofstream(file, std::ios::binary) << ""; }
    fs::resize_file(file, std::uint64_t{1} << 30);  // sparse: no disk space used
    // The cap is 1 MiB against a file of 2^30 = 1073741824 bytes, the size that the message must
    // name.
    const FileRead read = ReadWholeFile(file, std::size_t{1} << 20);
    EXPECT_EQ(read.outcome, ReadOutcome::TooLarge);
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_NE(read.problem.find("1073741824"), std::string::npos) << read.problem;
}

TEST(ReadWholeFile, AFileWithoutPermissionIsUnreadable) {
    TempFolder folder;
    testing::OpenFolderToAll(folder.path());
    const fs::path file = folder / "secret";
    Write(file, "stars");
    fs::permissions(file, fs::perms::none);
    // Permission bits do not stop root, so the read has to run as another user or it would succeed
    // when the tests run as root.
    const auto result = testing::RunUnprivileged([&] {
        const FileRead read = ReadWholeFile(file, kCap);
        return read.outcome == ReadOutcome::Unreadable && read.problem == "Permission denied";
    });
    if (result == testing::Unprivileged::Impossible) GTEST_SKIP() << "cannot become an unprivileged user here";
    EXPECT_EQ(result, testing::Unprivileged::Passed);
}

TEST(ReadWholeFile, FaultsOfTheBackendNeverPassForAWholeFile) {
    TempFolder folder;
    const fs::path file = folder / "data";
    const std::string content(300, 'd');
    Write(file, content);
    // With a chunk of 64 and an error at 150, the backend hands out at most 64, 64 and 22 bytes
    // and then fails with EIO. With the end at 100 it still reports a size of 300, so the
    // shortfall can be noticed.
    const struct {
        const char* what;
        Fault fault;
        ReadOutcome outcome;
        const char* problem;
    } cases[] = {
        {"reads of one byte", {.chunk = 1}, ReadOutcome::Whole, ""},
        {"no size up front", {.sizeUnknown = true, .chunk = 7}, ReadOutcome::Whole, ""},
        {"open refused", {.openError = EIO}, ReadOutcome::Unreadable, "Input/output error"},
        {"open says absent", {.openError = ENOENT}, ReadOutcome::Absent, ""},
        {"I/O error half way", {.chunk = 64, .errorAt = 150}, ReadOutcome::Unreadable, "Input/output error"},
        {"I/O error at once", {.errorAt = 0}, ReadOutcome::Unreadable, "Input/output error"},
        {"ends before its size", {.endAt = 100}, ReadOutcome::Unreadable, "short read: 100 of 300"},
        {"claims a huge size", {.size = std::uint64_t{1} << 40}, ReadOutcome::TooLarge, "1099511627776"},
        {"no size, longer than the cap", {.sizeUnknown = true}, ReadOutcome::TooLarge, "above the 200"},
    };
    for (const auto& c : cases) {
        FaultyFiles backend;
        backend.Set(file, c.fault);
        // The row is picked by the word "cap" in its description, so rewording a row can change
        // its limit. 200 lies below the 300 bytes of content.
        const std::size_t cap = std::string_view(c.what).find("cap") != std::string_view::npos ? 200 : kCap;
        const FileRead read = ReadWholeFile(file, cap, backend);
        EXPECT_EQ(read.outcome, c.outcome) << c.what;
        // A failed read must hand back no bytes, not even the part that had arrived.
        EXPECT_EQ(read.bytes, c.outcome == ReadOutcome::Whole ? content : "") << c.what;
        EXPECT_NE(read.problem.find(c.problem), std::string::npos) << c.what << ": " << read.problem;
    }
}

}  // namespace
}  // namespace base
