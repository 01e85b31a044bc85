/*
 * Checks that a store writes changed values to its file at once, reads them back when reopened,
 * and survives a damaged file or a failed write. The last test covers the sealed record format on
 * its own: magic, version, payload and checksum. Reopening matters in these tests, since a store
 * still in use could answer from memory.
 */
#include "base/key_value_store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/atomic_file.h"
#include "base/byte_codec.h"
#include "base/crc32.h"
#include "base/log.h"
#include "tests/base/temp_folder.h"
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
        // A missing key gives the caller's default, or 0 and "" when none is passed.
        EXPECT_EQ(store.GetInt("shake_on", 1), 1);
        EXPECT_EQ(store.GetString("nickname"), "");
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
    EXPECT_EQ(store.GetInt("nickname", 5), 5);
    EXPECT_FALSE(store.HasKey("RefreshMap"));  // keys are case-sensitive
}

TEST(KeyValueStore, WritesOnlyWhenAValueChanges) {
    TempFolder folder;
    const auto file = folder / "prefs";
    KeyValueStore store(file);
    store.SetInt("bgm_on", 1);
    // Deleting the file behind the store's back makes a write visible: the file exists again only
    // if the store wrote it.
    std::filesystem::remove(file);
    store.SetInt("bgm_on", 1);  // unchanged: no write
    EXPECT_FALSE(std::filesystem::exists(file));
    store.SetInt("bgm_on", 0);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(KeyValueStore, DamagedFilesAreKeptAsideAndTheStoreStartsEmpty) {
    TempFolder folder;
    const auto file = folder / "prefs";
    std::string good;
    {
        KeyValueStore store(file);
        store.SetInt("useBomb", 3);
        // Read while the store is still open, which works because SetInt has already written the
        // file.
        good = *ReadFileBytes(file);
    }
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x20;
    // Empty, foreign, one byte short, one byte long, and the right length with one bit flipped; a
    // length check alone would miss the last.
    const std::string damaged[] = {"", "garbage", good.substr(0, good.size() - 1), good + "x", flipped};
    for (const auto& bytes : damaged) {
        // Without a clean folder the next damaged file would be kept as "prefs.corrupt.2" and the
        // check below would read the earlier one.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directory(folder.path());
        std::ofstream(file, std::ios::binary) << bytes;
        // Must come before the store, whose opening logs the line.
        ScopedLogCapture log;
        KeyValueStore store(file);
        EXPECT_FALSE(store.HasKey("useBomb"));
        EXPECT_TRUE(log.Contains("could not be read")) << bytes.size();
        EXPECT_EQ(ReadFileBytes(folder / "prefs.corrupt"), bytes);
    }
}

TEST(KeyValueStore, AnInterruptedWriteKeepsTheStoredValues) {
    TempFolder folder;
    const auto file = folder / "prefs";
    {
        KeyValueStore store(file);
        store.SetInt("refreshMap", 2);
        // Set after the first value is stored, so only the nickname's write fails. It is destroyed
        // before the store, and the limit is gone when the file is reopened.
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
    // Flips the lowest bit of one byte at a time, so damage must be noticed wherever it falls in
    // the record.
    for (std::size_t i = 0; i < sealed.size(); ++i) {
        std::string damaged = sealed;
        damaged[i] ^= 1;
        EXPECT_FALSE(OpenRecord(damaged, "TEST", 3)) << "byte " << i;
    }
    EXPECT_FALSE(OpenRecord(sealed.substr(0, 9), "TEST", 3));
}

}  // namespace
}  // namespace base
