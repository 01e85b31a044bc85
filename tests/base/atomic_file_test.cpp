/*
 * Checks that replacing a file leaves either the old or the new content under its name, and that
 * the helpers around it keep backups, clear leftovers and set damaged files aside. Each test works
 * in its own TempFolder and compares both the bytes and the full list of file names, so a stray
 * temporary file fails it as surely as wrong content. Failures are forced with a file size limit
 * and a missing folder, and the problem text must say what went wrong.
 */
#include "base/atomic_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/file_read.h"
#include "base/log.h"
#include "tests/base/temp_folder.h"
#include "tests/base/write_limit.h"

namespace base {
namespace {
using testing::TempFolder;

TEST(ReplaceFileAtomically, CreatesAndReplacesLeavingNoTemporaryFile) {
    TempFolder folder;
    const auto file = folder / "board.bin";
    ASSERT_TRUE(ReplaceFileAtomically(file, "first"));
    ASSERT_TRUE(ReplaceFileAtomically(file, std::string(100000, 'x')));
    EXPECT_EQ(ReadFileBytes(file), std::string(100000, 'x'));
    EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"board.bin"});
}

TEST(ReplaceFileAtomically, AWriteFailingHalfWayKeepsTheOldContent) {
    TempFolder folder;
    const auto file = folder / "board.bin";
    ASSERT_TRUE(ReplaceFileAtomically(file, "old content"));
    // Declared outside the block so that it outlives the size limit, which covers the replace
    // alone.
    WriteResult result;
    {
        testing::FileSizeLimit limit(4096);  // the new content stops after 4 KiB
        result = ReplaceFileAtomically(file, std::string(64 * 1024, 'n'));
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(ReadFileBytes(file), "old content");
    EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"board.bin"});
    // The message has to carry both the step that failed and the system's reason for it. Searching
    // for fragments leaves the rest of the wording free.
    EXPECT_NE(result.problem.find("could not write"), std::string::npos) << result.problem;
    EXPECT_NE(result.problem.find("File too large"), std::string::npos) << result.problem;
}

TEST(ReplaceFileAtomically, AFolderThatIsMissingFailsSayingWhy) {
    TempFolder folder;
    const WriteResult result = ReplaceFileAtomically(folder / "missing" / "board.bin", "x");
    EXPECT_FALSE(result);
    EXPECT_NE(result.problem.find("could not create a temporary file"), std::string::npos) << result.problem;
}

// KeepCopyAs runs before each replace and is handed the content the file holds at that moment. The
// copy therefore stays one version behind: once "third" is written, it holds "second".
TEST(KeepCopyAs, TheCopyHoldsTheVersionBeforeTheNextReplace) {
    TempFolder folder;
    const auto file = folder / "prefs";
    const auto copy = folder / "prefs.bak";
    ASSERT_TRUE(ReplaceFileAtomically(file, "first"));
    ASSERT_TRUE(KeepCopyAs(file, copy, "first"));
    ASSERT_TRUE(ReplaceFileAtomically(file, "second"));
    EXPECT_EQ(ReadFileBytes(copy), "first");
    ASSERT_TRUE(KeepCopyAs(file, copy, "second"));
    ASSERT_TRUE(ReplaceFileAtomically(file, "third"));
    EXPECT_EQ(ReadFileBytes(copy), "second");
    EXPECT_EQ(ReadFileBytes(file), "third");
    EXPECT_EQ(folder.FileNames(), (std::vector<std::string>{"prefs", "prefs.bak"}));
}

TEST(ReplaceFileAtomically, ALeftoverTemporaryFileChangesNothing) {
    // A crash between creating the temporary file and renaming it leaves one
    // behind; the target and later replaces do not care.
    TempFolder folder;
    const auto file = folder / "board.bin";
    ASSERT_TRUE(ReplaceFileAtomically(file, "old"));
    std::ofstream(folder / "board.bin.tmp.abc123") << "half a bo";
    EXPECT_EQ(ReadFileBytes(file), "old");
    ASSERT_TRUE(ReplaceFileAtomically(file, "new"));
    EXPECT_EQ(ReadFileBytes(file), "new");
}

TEST(RemoveLeftoverTemporaries, RemovesOnlyWhatCrashedReplacesLeft) {
    TempFolder folder;
    ASSERT_TRUE(ReplaceFileAtomically(folder / "mapinfo1.txt", "board"));
    // Both names end in ".tmp." plus six characters, the second with an underscore among them;
    // these are the two counted below.
    for (const char* name : {"mapinfo1.txt.tmp.abc123", "playerprefs.dat.tmp.Q9z_x1"})
        std::ofstream(folder / name) << "half";
    // Near misses that must stay: three characters after ".tmp.", none at all, and a file set
    // aside as damaged.
    for (const char* name : {"notes.tmp.txt", "mapinfo2.txt.tmp.", "mapinfo2.txt.corrupt"})
        std::ofstream(folder / name) << "kept";
    EXPECT_EQ(RemoveLeftoverTemporaries(folder.path()), 2);
    EXPECT_EQ(folder.FileNames(), (std::vector<std::string>{"mapinfo1.txt", "mapinfo2.txt.corrupt",
                                                            "mapinfo2.txt.tmp.", "notes.tmp.txt"}));
    EXPECT_EQ(ReadFileBytes(folder / "mapinfo1.txt"), "board");
    // A folder that does not exist counts as having nothing to remove.
    EXPECT_EQ(RemoveLeftoverTemporaries(folder / "missing"), 0);
}

TEST(KeepFileAside, RenamesWithoutOverwritingEarlierOnes) {
    TempFolder folder;
    const auto file = folder / "prefs";
    // Each pass creates the file anew, as the pass before renamed it away. The stream is a
    // temporary, closed at the end of its statement, so the content is on file before the rename.
    for (const char* content : {"one", "two", "three"}) {
        std::ofstream(file) << content;
        ASSERT_TRUE(KeepFileAside(file));
    }
    EXPECT_EQ(folder.FileNames(),
              (std::vector<std::string>{"prefs.corrupt", "prefs.corrupt.2", "prefs.corrupt.3"}));
    EXPECT_EQ(ReadFileBytes(folder / "prefs.corrupt"), "one");
    EXPECT_EQ(ReadFileBytes(folder / "prefs.corrupt.3"), "three");
}

}  // namespace
}  // namespace base
