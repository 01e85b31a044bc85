/*
 * Checks that KeyValueStore brings its values back after a restart, and what it does when its file
 * is damaged, oversized, unreadable or cannot be written. Most tests fill a store in an inner
 * block and open a second one on the same path, so what the second one sees can only come from
 * disk. Damage leads to a ".corrupt" copy and a fallback to "prefs.bak", while a file that merely
 * cannot be read is left in place and writing is held back. The last test covers the sealed
 * record, the checksummed format that guards against such damage.
 */
#include "base/key_value_store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/atomic_file.h"
#include "base/byte_codec.h"
#include "base/crc32.h"
#include "base/file_read.h"
#include "base/log.h"
#include "base/save_trouble.h"
#include "tests/base/temp_folder.h"
#include "tests/base/unprivileged.h"
#include "tests/base/write_limit.h"

namespace base {
namespace {
using testing::TempFolder;

TEST(KeyValueStore, ValuesSurviveReopeningAndTypesStayApart) {
    TempFolder folder;
    const auto file = folder / "prefs";
    {
        KeyValueStore store(file);
        EXPECT_FALSE(store.HasKey("refreshMap"));
        EXPECT_EQ(store.GetInt("refreshMap"), 0);
        EXPECT_EQ(store.GetInt("shake_on", 1), 1);
        EXPECT_EQ(store.GetString("nickname"), "");
        // A negative number and the largest int cover the sign and the upper end of the range; the
        // nickname below adds non-ASCII letters, a line break and a quote.
        store.SetInt("refreshMap", -7);
        store.SetInt("big", INT32_MAX);
        store.SetString("nickname", "小明 \n,\"");
        store.SetString("empty", "");
    }
    KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("refreshMap"), -7);
    EXPECT_EQ(store.GetInt("big"), INT32_MAX);
    EXPECT_EQ(store.GetString("nickname"), "小明 \n,\"");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("refreshMap", "none"), "none");  // an int key is not a text
    // The same rule the other way round: a text read as a number gives the caller's default.
    EXPECT_EQ(store.GetInt("nickname", 5), 5);
    EXPECT_FALSE(store.HasKey("RefreshMap"));  // keys are case-sensitive
}

TEST(KeyValueStore, WritesOnlyWhenAValueChanges) {
    TempFolder folder;
    const auto file = folder / "prefs";
    KeyValueStore store(file);
    store.SetInt("bgm_on", 1);
    // Removing the file makes a write visible: it comes back only if the store writes again.
    std::filesystem::remove(file);
    store.SetInt("bgm_on", 1);  // unchanged: no write
    EXPECT_FALSE(std::filesystem::exists(file));
    store.SetInt("bgm_on", 0);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(KeyValueStore, DamagedFilesAreKeptAsideAndTheLastGoodVersionTakesOver) {
    TempFolder folder;
    const auto file = folder / "prefs";
    std::string older, newest;
    {
        KeyValueStore store(file);
        store.SetInt("useBomb", 3);
        // Taken between the two changes, so older holds useBomb alone and newest holds coinAmount
        // as well. The backup must equal older, one change behind the file.
        older = *ReadFileBytes(file);
        store.SetInt("coinAmount", 40);
        newest = *ReadFileBytes(file);
    }
    EXPECT_EQ(ReadFileBytes(folder / "prefs.bak"), older);
    std::string flipped = newest;
    // Flips a single bit and leaves the length as it was, so only a check of the content can
    // notice it.
    flipped[flipped.size() / 2] ^= 0x20;
    const std::string damaged[] = {"", "garbage", newest.substr(0, newest.size() - 1), newest + "x", flipped};
    for (const bool withBackup : {true, false}) {
        for (const auto& bytes : damaged) {
            SCOPED_TRACE(std::to_string(bytes.size()) + (withBackup ? " with backup" : " alone"));
            // Every pass starts from an empty folder. A "prefs.corrupt" left by the pass before
            // would push the next one to "prefs.corrupt.2", and an old backup would spoil the
            // cases without one.
            std::filesystem::remove_all(folder.path());
            std::filesystem::create_directory(folder.path());
            std::ofstream(file, std::ios::binary) << bytes;
            if (withBackup) std::ofstream(folder / "prefs.bak", std::ios::binary) << older;
            ScopedLogCapture log;
            KeyValueStore store(file);
            EXPECT_EQ(store.GetInt("useBomb"), withBackup ? 3 : 0);
            // Missing in both cases, since coinAmount was set after the version that the backup
            // holds.
            EXPECT_FALSE(store.HasKey("coinAmount"));
            EXPECT_TRUE(log.Contains(withBackup ? "starting from the last good version" : "first-run values"));
            EXPECT_EQ(ReadFileBytes(folder / "prefs.corrupt"), bytes);
        }
    }
}

TEST(KeyValueStore, AnOversizedFileIsKeptAsideUnread) {
    TempFolder folder;
    const auto file = folder / "prefs";
    { std::ofstream(file, std::ios::binary) << ""; }
    std::filesystem::resize_file(file, std::uint64_t{1} << 30);  // sparse
    ScopedLogCapture log;
    KeyValueStore store(file);
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(log.Contains("too large"));
    // The full size under the new name shows that the file was moved as it was, neither cut nor
    // rewritten.
    EXPECT_EQ(std::filesystem::file_size(folder / "prefs.corrupt"), std::uint64_t{1} << 30);
    // Setting the file aside frees its name, so the store can save again at once.
    store.SetInt("bgm_on", 1);
    EXPECT_EQ(KeyValueStore(file).GetInt("bgm_on"), 1);
}

TEST(KeyValueStore, AnUnreadableFileIsLeftAloneAndLaterChangesJoinIt) {
    TempFolder folder;
    const auto file = folder / "prefs";
    std::filesystem::create_directory(file);  // a folder where the file should be
    int alerts = 0;
    // The listener refers to the local counter, which is why it is taken out again at the end of
    // the test.
    SetSaveAlertListener([&] { ++alerts; });
    ScopedLogCapture log;
    {
        KeyValueStore store(file);
        EXPECT_TRUE(store.writesHeld());
        // The two kinds of change part ways when the file returns: a default gives way to a stored
        // value, a change made by SetInt is kept.
        store.SetDefaultInt("useBomb", 1);  // a first-run value
        store.SetInt("refreshMap", 4);      // the player's own change
        store.SetInt("refreshMap", 5);
        EXPECT_TRUE(std::filesystem::is_directory(file));
        // Three changes while writes are held still make one log line and one alert.
        EXPECT_EQ(log.lines().size(), 1u) << log.lines().back();
        EXPECT_TRUE(log.Contains("Is a directory"));
        EXPECT_TRUE(log.Contains("left as they are"));
        EXPECT_EQ(alerts, 1);

        // The folder goes and the real file, with the player's progress, is back.
        std::filesystem::remove(file);
        ASSERT_TRUE(ReplaceFileAtomically(file, KeyValueStore::Encode({{"useBomb", 3}, {"coinAmount", 50}})));
        // This change makes the store try again. It finds a readable file, merges its held changes
        // into it and writes the result.
        store.SetInt("gameModel", 2);
        EXPECT_FALSE(store.writesHeld());
    }
    KeyValueStore reopened(file);
    // useBomb is 3 from the file, not the default 1; refreshMap is 5, the later of the two held
    // changes; coinAmount comes from the file and gameModel from the last call.
    EXPECT_EQ(reopened.values(), (KeyValueStore::Values{
                                     {"coinAmount", 50}, {"useBomb", 3}, {"refreshMap", 5}, {"gameModel", 2}}));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.corrupt"));
    SetSaveAlertListener({});
}

TEST(KeyValueStore, AFileWithoutPermissionIsNeverRenamedNorReplaced) {
    TempFolder folder;
    testing::OpenFolderToAll(folder.path());
    const auto file = folder / "prefs";
    {
        KeyValueStore store(file);
        store.SetInt("coinAmount", 10);
        store.SetString("nickname", "player");  // the backup now holds coinAmount only
    }
    const std::string bytes = *ReadFileBytes(file);
    std::filesystem::permissions(file, std::filesystem::perms::none);
    // Only the file is shut; its backup stays readable to the test's other user.
    std::filesystem::permissions(folder / "prefs.bak", std::filesystem::perms::all);
    // The checks are gathered into one returned value, which decides between Passed and a failure.
    const auto result = testing::RunUnprivileged([&] {
        KeyValueStore store(file);
        store.SetInt("useBomb", 2);
        // Played on from the backup, and the file is neither moved nor written.
        return store.writesHeld() && store.GetInt("coinAmount") == 10 && store.GetInt("useBomb") == 2 &&
               !std::filesystem::exists(folder / "prefs.corrupt");
    });
    if (result == testing::Unprivileged::Impossible) GTEST_SKIP() << "cannot become an unprivileged user here";
    EXPECT_EQ(result, testing::Unprivileged::Passed);
    // Mode none shuts out the owner too, so reading the file back below needs these rights
    // restored.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(ReadFileBytes(file), bytes);
}

TEST(KeyValueStore, AnInterruptedWriteKeepsTheStoredValues) {
    TempFolder folder;
    const auto file = folder / "prefs";
    {
        KeyValueStore store(file);
        store.SetInt("refreshMap", 2);
        // Set after refreshMap is stored, so only the nickname, far longer than 64 bytes, runs
        // into the limit.
        testing::FileSizeLimit limit(64);
        store.SetString("nickname", std::string(4096, 'n'));  // cannot be written
    }
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("refreshMap"), 2);
    EXPECT_FALSE(reopened.HasKey("nickname"));
}

TEST(SealedRecord, RejectsOtherMagicVersionAndDamage) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);  // the standard check value
    const std::string sealed = SealRecord("TEST", 3, "payload");
    EXPECT_EQ(OpenRecord(sealed, "TEST", 3), "payload");
    EXPECT_FALSE(OpenRecord(sealed, "TEXT", 3));
    EXPECT_FALSE(OpenRecord(sealed, "TEST", 4));
    // One bit is flipped in every byte in turn, header and checksum included, so no part of the
    // record may go unchecked.
    for (std::size_t i = 0; i < sealed.size(); ++i) {
        std::string damaged = sealed;
        damaged[i] ^= 1;
        EXPECT_FALSE(OpenRecord(damaged, "TEST", 3)) << "byte " << i;
    }
    EXPECT_FALSE(OpenRecord(sealed.substr(0, 9), "TEST", 3));
}

}  // namespace
}  // namespace base
