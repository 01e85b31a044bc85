/*
 * Saves boards to disk, reads them back and deals new ones, checking what ends up in the file and
 * what the game sees. A board travels from UpdateMapInfo through the codec into its level's file,
 * and back through BaseMapInfoByLevels; PreloadGameMap fills a level that has no usable board from
 * a CSV map. Boards that cannot be written are held in memory, so several tests decode the file
 * directly to tell the two apart. The data folders, the camera view and the save alert listener
 * are shared settings, which a test must set before the calls that depend on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "base/atomic_file.h"
#include "base/byte_codec.h"
#include "base/file_read.h"
#include "base/log.h"
#include "base/save_trouble.h"
#include "logic/deal.h"
#include "logic/game_data_manager.h"
#include "logic/pzm_extensions.h"
#include "logic/saved_board_codec.h"
#include "tests/base/unprivileged.h"
#include "tests/base/write_limit.h"
#include "tests/logic/data_folder_fixture.h"

namespace PZMGame {
namespace {
using namespace GameDataManager;

class SavedBoards : public testing::DataFolderTest {};

// The awkward shapes in one board: an absent name beside an empty one, a name outside ASCII, and
// rows of 3, 0 and 2 cells.
MapInfo SampleBoard() {
    MapInfo map;
    map.gameLevels = 7;
    map.scoreObtained = 4200;
    map.starObtained = 3;
    // The last row stores -1 and 99 although its cell sits at row 2, column 0. A codec that
    // rebuilt positions from the place in the list, instead of storing them, would fail the
    // comparison.
    map.m_blockBaseInfoList = {
        {{BlockType_Fill, "Panda", 0, 0}, {BlockType_None, std::nullopt, 0, 1}, {BlockType_Fill, "", 0, 2}},
        {},  // a row of no cells keeps its length
        {{BlockType_Fill, "熊猫", -1, 99}, {BlockType_None, std::nullopt, 2, 1}},  // a short row too
    };
    return map;
}

TEST_F(SavedBoards, PathIsTheLevelInDecimalDirectlyInTheDataFolder) {
    EXPECT_EQ(MapInfoPersistencePath(1), data_.path().string() + "/mapinfo1.txt");
    EXPECT_EQ(MapInfoPersistencePath(12), data_.path().string() + "/mapinfo12.txt");
}

TEST_F(SavedBoards, EveryFieldSurvivesAWriteAndARead) {
    ASSERT_TRUE(UpdateMapInfo(SampleBoard()));
    const auto read = BaseMapInfoByLevels(7);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, SampleBoard());
    EXPECT_FALSE(read->m_blockBaseInfoList[0][1].animationName);   // absent stays absent
    EXPECT_EQ(read->m_blockBaseInfoList[0][2].animationName, "");  // empty stays empty
}

// Uses no fixture, so it sets the folders itself: assets first, then a data folder two levels
// below anything that exists. The closing call points the settings away from the temporary folder
// before that goes out of scope.
TEST(DataFolders, TheDataFolderIsCreatedWhenMissing) {
    base::testing::TempFolder root;
    SetDataFolders({root.path(), root / "deep" / "data"});
    MapInfo map;
    map.gameLevels = 2;
    EXPECT_TRUE(GameDataManager::UpdateMapInfo(map));
    EXPECT_EQ(GameDataManager::BaseMapInfoByLevels(2), map);
    SetDataFolders({".", "."});
}

// Looking up a level must have no side effect on the folder, or a mere look at the map would leave
// files behind.
TEST_F(SavedBoards, MissingLevelGivesNoneAndCreatesNothing) {
    EXPECT_FALSE(BaseMapInfoByLevels(5));
    EXPECT_TRUE(data_.FileNames().empty());
}

TEST_F(SavedBoards, UndecodableFilesGiveNoneWithALogLine) {
    const std::string good = EncodeMapInfo(SampleBoard());
    std::string flipped = good;
    // One changed bit leaves the length as it was, so a check of the size alone would let this
    // copy through.
    flipped[20] ^= 0x01;
    for (const std::string& bytes :
         {std::string(), std::string("PZMB"), good.substr(0, good.size() - 3), flipped}) {
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before the read below.
        std::ofstream(MapInfoPersistencePath(7), std::ios::binary) << bytes;
        // A new capture for each case, so that a line logged for an earlier one cannot satisfy the
        // check.
        base::ScopedLogCapture log;
        EXPECT_FALSE(BaseMapInfoByLevels(7)) << bytes.size();
        EXPECT_TRUE(log.Contains("could not be decoded"));
    }
}

TEST(SavedBoardCodec, RejectsIntactRecordsWithImpossibleContent) {
    // Sealed correctly, so only the decoder's own checks can catch these.
    auto sealed = [](auto fill) {
        // Three fixed numbers open every record; fill then writes the row count and whatever
        // follows. The seal is made last, over the finished bytes, so it matches even when the
        // content makes no sense.
        base::ByteWriter out;
        out.I32(1);
        out.I32(0);
        out.I32(0);
        fill(out);
        return base::SealRecord("PZMB", 1, out.bytes());
    };
    // Writes one cell with both positions at 0. Tag 0 needs no name bytes after it, as the
    // accepted record at the end of the test shows.
    auto cell = [](base::ByteWriter& out, std::int32_t type, std::uint8_t nameTag) {
        out.I32(type);
        out.I32(0);
        out.I32(0);
        out.U8(nameTag);
    };
    const std::string cases[] = {
        sealed([](base::ByteWriter& out) { out.U32(0xFFFFFFFF); }),  // rows beyond the file
        sealed([](base::ByteWriter& out) {
            out.U32(1);
            // Claims 2147483647 cells and then ends. The decoder has to weigh a count against the
            // bytes that are left, not take it as given.
            out.U32(0x7FFFFFFF);
        }),  // cells beyond it
        sealed([&](base::ByteWriter& out) {
            out.U32(1);
            out.U32(1);
            cell(out, 2, 0);
        }),  // no such type
        sealed([&](base::ByteWriter& out) {
            out.U32(1);
            out.U32(1);
            cell(out, 1, 7);
        }),  // bad name tag
        sealed([&](base::ByteWriter& out) {
            out.U32(1);
            out.U32(1);
            cell(out, 1, 0);
            // The cell before this byte is complete and valid, so the record fails only because
            // something is left over after the last row.
            out.U8(0);
        }),  // extra
    };
    for (const auto& bytes : cases) EXPECT_FALSE(DecodeMapInfo(bytes));
    // The counterpart to the rejected cases: one row, one cell, type 1, tag 0. It shows that the
    // helpers build a valid record, so the refusals above come from the altered values.
    EXPECT_TRUE(DecodeMapInfo(sealed([&](base::ByteWriter& out) {
        out.U32(1);
        out.U32(1);
        cell(out, 1, 0);
    })));
}

TEST_F(SavedBoards, LatestWinReplacesTheResultEvenWhenLower) {
    MapInfo map = SampleBoard();
    ASSERT_TRUE(UpdateMapInfo(map));
    // Goes from 3 stars and 4200 points down to 1 star and 200. Keeping the better result of the
    // two would fail here.
    map.starObtained = 1;
    map.scoreObtained = 200;
    ASSERT_TRUE(UpdateMapInfo(map));
    EXPECT_EQ(BaseMapInfoByLevels(7)->starObtained, 1);
    EXPECT_EQ(BaseMapInfoByLevels(7)->scoreObtained, 200);
}

TEST_F(SavedBoards, AWinTheDiskCannotTakeKeepsTheOldFileAndIsStoredLater) {
    MapInfo map = SampleBoard();
    ASSERT_TRUE(UpdateMapInfo(map));
    map.starObtained = 1;
    // 200 rows of 20 make 4000 cells. At 13 bytes each for type, positions and name tag that is
    // 52000 bytes before any name, far over the 1024 allowed below.
    map.m_blockBaseInfoList.assign(200, std::vector<BaseBlockInfo>(20, {BlockType_Fill, "Sheep", 0, 0}));
    int alerts = 0;
    // The lambda refers to the local counter, so the listener must not outlive this test; the last
    // line replaces it with an empty one.
    base::SetSaveAlertListener([&] { ++alerts; });
    base::ScopedLogCapture log;
    {
        // The limit holds only inside this block, so the save of level 8 further down has room
        // again.
        base::testing::FileSizeLimit limit(1024);
        EXPECT_FALSE(UpdateMapInfo(map));
        EXPECT_FALSE(UpdateMapInfo(map));  // every win that is not stored is told
    }
    EXPECT_EQ(alerts, 2);
    // Alerts and log lines are counted differently: two failed saves alert twice but log the
    // trouble once.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("File too large"));
    // Decodes the file itself, because BaseMapInfoByLevels would answer with the held win and hide
    // what is on the disk.
    EXPECT_EQ(DecodeMapInfo(*base::ReadFileBytes(MapInfoPersistencePath(7))), SampleBoard());  // intact
    EXPECT_EQ(BaseMapInfoByLevels(7), map);  // the game goes on with the win

    // A different level is saved on purpose: level 7 is not passed in again, yet its held win must
    // reach its own file with this write.
    MapInfo other = SampleBoard();
    other.gameLevels = 8;
    ASSERT_TRUE(UpdateMapInfo(other));  // room again: the held win goes with it
    EXPECT_EQ(DecodeMapInfo(*base::ReadFileBytes(MapInfoPersistencePath(7))), map);
    EXPECT_TRUE(log.Contains("is saved again"));
    base::SetSaveAlertListener({});
}

class PreloadGameMapTest : public testing::DataFolderTest {
protected:
    // Level 3's map for one device class. Tests that write it without calling SetCameraView rely
    // on the current view selecting that class.
    static constexpr const char* kSmallPhoneMap = "LinkMap/small_iPhone/map_3.csv";
};

TEST_F(PreloadGameMapTest, DealsOnceAndThenLeavesTheBoardAlone) {
    // Lines end in CR LF here and in a plain LF in other tests; both must parse.
    WriteAsset(kSmallPhoneMap, "0,1,1,0\r\n1,1,1,1\r\n0,1,1,0\r\n");
    PreloadGameMap(3);
    const auto first = BaseMapInfoByLevels(3);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameLevels, 3);
    EXPECT_EQ(first->scoreObtained, 0);
    EXPECT_EQ(first->starObtained, 0);
    // The map's rows hold 2, 4 and 2 ones, so 8 cells are to be filled.
    EXPECT_EQ(PZMExtensions::NeedFillBlockNum(first->m_blockBaseInfoList), 8);
    EXPECT_EQ(BaseMapInfoByLevels(3), first);

    // Later calls read no map file, even one for another device class.
    std::filesystem::remove_all(assets_.path() / "LinkMap");
    SetCameraView(CameraView{5, 1536, 2048});
    PreloadGameMap(3);
    EXPECT_EQ(BaseMapInfoByLevels(3), first);
}

TEST_F(PreloadGameMapTest, ReadsTheFileOfTheScreensDeviceClass) {
    struct Case {
        int width, height;
        const char* file;
    };
    // The first two screens share a width of 1080 and differ only in height, so the width alone
    // cannot pick the folder.
    for (const Case& c :
         {Case{1080, 2340, "LinkMap/iPhone/map_4.csv"}, Case{1080, 1920, "LinkMap/small_iPhone/map_4.csv"},
          Case{1536, 2048, "LinkMap/iPad/map_4.csv"}}) {
        // Only the expected class may have a map, or a wrong choice could still find one. The
        // saved board goes too, since PreloadGameMap would otherwise keep it and read no map at
        // all.
        std::filesystem::remove_all(assets_.path() / "LinkMap");
        std::filesystem::remove(MapInfoPersistencePath(4));
        WriteAsset(c.file, "1,1,1,1,1,1,1,1,1,1");
        SetCameraView(CameraView{5, c.width, c.height});
        PreloadGameMap(4);
        const auto board = BaseMapInfoByLevels(4);
        ASSERT_TRUE(board) << c.file;
        EXPECT_EQ(board->colCount(), 10) << c.file;
    }
}

TEST_F(PreloadGameMapTest, MissingOrRaggedMapSavesNothingAndTriesAgainLater) {
    base::ScopedLogCapture log;
    PreloadGameMap(3);
    EXPECT_FALSE(BaseMapInfoByLevels(3));
    EXPECT_TRUE(log.Contains("could not be read"));

    // Rows of 4 and 2 cells: the file can be read but is not a rectangle, so it is refused with a
    // different message from the missing one.
    WriteAsset(kSmallPhoneMap, "1,1,1,1\n1,1\n");
    PreloadGameMap(3);
    EXPECT_FALSE(BaseMapInfoByLevels(3));
    EXPECT_TRUE(log.Contains("rejected"));

    // No restart or reset comes between the failures and this success, so a failed attempt must
    // not be remembered against the level.
    WriteAsset(kSmallPhoneMap, "1,1,1,1\n1,1,1,1\n");
    PreloadGameMap(3);
    EXPECT_TRUE(BaseMapInfoByLevels(3));
}

TEST_F(PreloadGameMapTest, AFileThatCannotBeUsedIsKeptAsideAndTheLevelDealtAgain) {
    WriteAsset(kSmallPhoneMap, "1,1,1,1\n1,1,1,1\n");
    // A perfectly valid record, written below under level 3's name, so only comparing the level
    // inside with the one asked for exposes it.
    MapInfo otherLevel = DealMapInfo(5, {{BlockType_Fill, BlockType_Fill}});
    // Has no rows but the right level, so its result can be trusted although the board cannot be
    // played. That is why this case alone keeps its 2 stars.
    MapInfo noTiles;
    noTiles.gameLevels = 3;
    noTiles.starObtained = 2;
    noTiles.scoreObtained = 800;
    const struct {
        const char* what;
        std::string bytes;
        int stars;  // what the new deal keeps of the old file
        const char* logged;
    } cases[] = {
        {"another level's board", EncodeMapInfo(otherLevel), 0, "holds level 5"},
        {"a board without tiles", EncodeMapInfo(noTiles), 2, "dealing level 3 again"},
        {"damage", "not a board", 0, "could not be decoded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Also clears the ".corrupt" copy of the case before, so the one checked below must come
        // from this turn.
        for (const auto& name : data_.FileNames()) std::filesystem::remove(data_ / name);
        std::ofstream(MapInfoPersistencePath(3), std::ios::binary) << c.bytes;
        base::ScopedLogCapture log;
        PreloadGameMap(3);
        const auto board = BaseMapInfoByLevels(3);
        ASSERT_TRUE(board);
        EXPECT_EQ(board->gameLevels, 3);
        EXPECT_EQ(PZMExtensions::NeedFillBlockNum(board->m_blockBaseInfoList), 8);
        EXPECT_EQ(board->starObtained, c.stars);
        // The copy set aside must match the old file byte for byte, including bytes that do not
        // decode.
        EXPECT_EQ(base::ReadFileBytes(MapInfoPersistencePath(3) + ".corrupt"), c.bytes);
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

// Reading returns such a board as it is; only PreloadGameMap, when the level is about to be
// played, replaces it with a new deal.
TEST_F(PreloadGameMapTest, ABoardWithoutTilesStillShowsItsStarsOnTheMap) {
    MapInfo noTiles;
    noTiles.gameLevels = 3;
    noTiles.starObtained = 3;
    ASSERT_TRUE(UpdateMapInfo(noTiles));
    EXPECT_EQ(BaseMapInfoByLevels(3), noTiles);
}

TEST_F(PreloadGameMapTest, ASparseGigabyteFileIsKeptAsideUnread) {
    WriteAsset(kSmallPhoneMap, "1,1\n");
    { std::ofstream(MapInfoPersistencePath(3)) << ""; }
    // Growing the file sets its length to 1073741824 bytes without writing them, so the test costs
    // little time or disk space.
    std::filesystem::resize_file(MapInfoPersistencePath(3), std::uint64_t{1} << 30);
    base::ScopedLogCapture log;
    // The read alone refuses the file and leaves it in place; the preload after it moves it aside
    // and deals.
    EXPECT_FALSE(BaseMapInfoByLevels(3));
    PreloadGameMap(3);
    EXPECT_TRUE(BaseMapInfoByLevels(3));
    EXPECT_TRUE(log.Contains("too large"));
    EXPECT_EQ(std::filesystem::file_size(MapInfoPersistencePath(3) + ".corrupt"), std::uint64_t{1} << 30);
}

// A folder or a dangling link where the file should be: it is left alone, the
// level is played from a deal in memory, and once the file can be read again
// its own board and stars come back, unless a win has been held meanwhile.
TEST_F(PreloadGameMapTest, AnUnreadableFileIsLeftAloneAndTheLevelPlayedFromMemory) {
    WriteAsset(kSmallPhoneMap, "1,1,1,1\n1,1,1,1\n");
    WriteAsset("LinkMap/small_iPhone/map_4.csv", "1,1\n");
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling link" : "folder");
        SetDataFolders({assets_.path(), data_.path()});
        // Level 4's file from the turn before must go as well. If it stayed, the preload of level
        // 4 below would have nothing to write, and the held win would not be stored.
        for (const auto& name : data_.FileNames()) std::filesystem::remove_all(data_ / name);
        const std::string path = MapInfoPersistencePath(3);
        if (dangling)
            std::filesystem::create_symlink(data_ / "gone", path);
        else
            std::filesystem::create_directory(path);
        int alerts = 0;
        base::SetSaveAlertListener([&] { ++alerts; });
        base::ScopedLogCapture log;

        EXPECT_FALSE(BaseMapInfoByLevels(3));
        PreloadGameMap(3);
        auto board = BaseMapInfoByLevels(3);
        ASSERT_TRUE(board);
        board->starObtained = 2;
        EXPECT_FALSE(UpdateMapInfo(*board));
        // Whatever stood at the path must still be there and be of the same kind, with no
        // ".corrupt" copy or temporary file beside it.
        EXPECT_EQ(std::filesystem::is_symlink(path), dangling);
        EXPECT_EQ(std::filesystem::is_directory(path), !dangling);
        EXPECT_EQ(data_.FileNames(), std::vector<std::string>{"mapinfo3.txt"});
        EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                                [](const std::string& line) { return line.find("mapinfo3.txt") != std::string::npos; }),
                  1);  // one line about the file, however often it is tried
        EXPECT_TRUE(log.Contains(dangling ? "dangling symbolic link" : "Is a directory"));
        EXPECT_EQ(alerts, 2);  // the first trouble of the run, and the win

        // Removes the empty folder, or the link itself rather than its target, which makes the
        // path free for writing.
        std::filesystem::remove(path);
        PreloadGameMap(4);  // a later write stores the held win
        EXPECT_EQ(DecodeMapInfo(*base::ReadFileBytes(path)), board);
        base::SetSaveAlertListener({});
    }
}

TEST_F(PreloadGameMapTest, AHeldDealThatWasNeverWonYieldsToTheFileOnceReadable) {
    WriteAsset(kSmallPhoneMap, "1,1,1,1\n1,1,1,1\n");
    WriteAsset("LinkMap/small_iPhone/map_4.csv", "1,1\n");
    // Four tiles and 3 stars, against eight tiles and no stars for a deal from the map, so the two
    // cannot be confused in the final comparison.
    MapInfo won = DealMapInfo(3, {{BlockType_Fill, BlockType_Fill}, {BlockType_Fill, BlockType_Fill}});
    won.starObtained = 3;
    const std::string bytes = EncodeMapInfo(won);
    // A folder at the path keeps the file from being read or written, so the deal that follows
    // stays in memory.
    std::filesystem::create_directory(MapInfoPersistencePath(3));
    PreloadGameMap(3);
    ASSERT_TRUE(BaseMapInfoByLevels(3));
    std::filesystem::remove(MapInfoPersistencePath(3));
    std::ofstream(MapInfoPersistencePath(3), std::ios::binary) << bytes;
    // Level 4's save is the moment held boards are written out. The deal of level 3 has no win in
    // it, so it must be dropped there and not replace the 3 stars on disk.
    PreloadGameMap(4);
    EXPECT_EQ(BaseMapInfoByLevels(3), won);
    EXPECT_EQ(base::ReadFileBytes(MapInfoPersistencePath(3)), bytes);
}

TEST_F(PreloadGameMapTest, AFileWithoutPermissionKeepsItsStarsUntouched) {
    WriteAsset(kSmallPhoneMap, "1,1,1,1\n1,1,1,1\n");
    // The unprivileged run needs to get into both folders, so that the file's own permissions are
    // the only obstacle.
    base::testing::OpenFolderToAll(data_.path());
    base::testing::OpenFolderToAll(assets_.path());
    MapInfo won = DealMapInfo(3, {{BlockType_Fill, BlockType_Fill}});
    won.starObtained = 3;
    ASSERT_TRUE(UpdateMapInfo(won));
    const std::string path = MapInfoPersistencePath(3);
    const std::string bytes = *base::ReadFileBytes(path);
    std::filesystem::permissions(path, std::filesystem::perms::none);
    // Root ignores permission bits, so the check must run as an ordinary user. The lambda reports
    // by its return value: true means the save failed and no second file appeared.
    const auto result = base::testing::RunUnprivileged([&] {
        PreloadGameMap(3);
        auto board = BaseMapInfoByLevels(3);
        if (!board) return false;
        board->starObtained = 1;
        return !UpdateMapInfo(*board) && data_.FileNames() == std::vector<std::string>{"mapinfo3.txt"};
    });
    if (result == base::testing::Unprivileged::Impossible) GTEST_SKIP() << "cannot become an unprivileged user";
    EXPECT_EQ(result, base::testing::Unprivileged::Passed);
    // Makes the file readable again for the comparison of its bytes.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(base::ReadFileBytes(path), bytes);
}

}  // namespace
}  // namespace PZMGame
