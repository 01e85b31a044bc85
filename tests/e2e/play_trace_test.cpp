// A recorded play of three levels through the real binary, compared line by
// line with tests/e2e/play_trace.txt: what the player hears and reads, the
// scores, the host calls, the saved boards and the game's log lines.
//
// The boards are dealt with fixed seeds before the run, so every tap lands on
// a known animal: a cancel, a double tap inside the selection pulse, a wrong
// pair, a pair of one animal that cannot be joined, pairs cleared slowly and
// in quick succession, a pause, the automatic match, the bomb, the exchange
// popup with a host reward, a time-out and two wins.
//
// Any change in what a play shows, plays, stores or logs shows up here as a
// diff. When such a change is meant, record the file again:
//     PZM_RECORD_PLAY_TRACE=1 ctest --preset ci -R PlayTrace
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "logic/connection_rule.h"
#include "logic/deal.h"
#include "logic/game_data_manager.h"
#include "logic/game_environment.h"
#include "logic/level_map_file.h"
#include "tests/base/temp_folder.h"
#include "tests/e2e/board_solver.h"
#include "tests/e2e/pzm_process.h"

namespace {

using nlohmann::json;
using PZMGame::GridPoint;
using PZMGame::MapInfo;

const std::filesystem::path kTraceFile = std::filesystem::path(PZM_SOURCE_DIR) / "tests/e2e/play_trace.txt";

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A board of the level dealt from a fixed seed; the first seed whose deal can
// be cleared without props.
struct DealtLevel {
    MapInfo board;
    std::vector<e2e::TilePair> order;
};

DealtLevel DealLevel(int level) {
    const std::string path = (std::filesystem::path(PZM_ASSETS_DIR) /
                              PZMGame::LevelMapRelativePath(PZMGame::DeviceClassPrefix(1080, 1920), level))
                                 .string();
    const auto cells = PZMGame::ParseLevelMap(ReadText(path), path);
    EXPECT_TRUE(cells) << path;
    for (std::uint64_t seed = 1; cells && seed < 200; ++seed) {
        PZMGame::ShuffleRandom random(static_cast<std::uint64_t>(level) * 1000 + seed);
        MapInfo board = PZMGame::DealMapInfo(level, *cells, random);
        if (auto order = e2e::SolveBoard(board)) return {std::move(board), std::move(*order)};
    }
    ADD_FAILURE() << "no seeded deal of level " << level << " can be cleared";
    return {};
}

const PZMGame::BaseBlockInfo& Cell(const MapInfo& board, GridPoint p) {
    return board.m_blockBaseInfoList[static_cast<size_t>(p.y)][static_cast<size_t>(p.x)];
}

std::vector<GridPoint> Tiles(const MapInfo& board) {
    std::vector<GridPoint> tiles;
    for (int y = 0; y < board.rowCount(); ++y)
        for (int x = 0; x < board.colCount(); ++x)
            if (Cell(board, {x, y}).blockType == PZMGame::BlockType_Fill) tiles.push_back({x, y});
    return tiles;
}

std::string TapCell(GridPoint p) {
    return "tapcell " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

// The steps of a play that does not change the board: ends with nothing pending.
std::string SelectionSteps(const MapInfo& board) {
    const std::vector<GridPoint> tiles = Tiles(board);
    const GridPoint a = tiles.front();
    GridPoint b = a;
    for (const GridPoint p : tiles)
        if (Cell(board, p).animationName != Cell(board, a).animationName) {
            b = p;
            break;
        }
    std::string script = TapCell(a) + "wait 0.5\ndump\n" +  // pending a
                         TapCell(a) + "wait 0.5\ndump\n" +  // cancelled
                         TapCell(a) + "frames 3\n" + TapCell(a) +
                         "wait 0.5\ndump\n" +              // second tap inside the pulse
                         TapCell(b) + "wait 0.5\ndump\n";  // wrong pair: b pending
    // Two tiles of one animal (neither a's nor b's) that cannot be joined.
    for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t j = i + 1; j < tiles.size(); ++j) {
            const auto& animal = Cell(board, tiles[i]).animationName;
            if (animal != Cell(board, tiles[j]).animationName || animal == Cell(board, a).animationName ||
                animal == Cell(board, b).animationName)
                continue;
            if (PZMGame::CanConnect(board.m_blockBaseInfoList, tiles[i], tiles[j])) continue;
            return script + TapCell(tiles[i]) + "wait 0.5\n" + TapCell(tiles[j]) + "wait 0.5\ndump\n" +
                   TapCell(tiles[j]) + "wait 0.5\ndump\n";
        }
    return script + TapCell(b) + "wait 0.5\ndump\n";
}

// Clears the board: the first half pair by pair, then a pause, then the rest
// two pairs at a time with their pulses overlapping.
std::string ClearingSteps(const std::vector<e2e::TilePair>& order) {
    std::string script;
    const size_t half = order.size() / 2;
    for (size_t i = 0; i < half; ++i)
        script += TapCell(order[i].first) + TapCell(order[i].second) + "wait 0.45\ndump\n";
    script += "press PauseBtn\nwait 0.6\ndump\npress ContinueBtn\nwait 0.6\ndump\n";
    for (size_t i = half; i < order.size(); i += 2) {
        script += TapCell(order[i].first) + TapCell(order[i].second);
        if (i + 1 < order.size()) script += TapCell(order[i + 1].first) + TapCell(order[i + 1].second);
        script += "wait 0.45\ndump\n";
    }
    return script + "wait 1\ndump\nwait 2\ndump\n";
}

// The pair the automatic match takes: the first joinable pair in row order.
e2e::TilePair FirstJoinablePair(const MapInfo& board) {
    const std::vector<GridPoint> tiles = Tiles(board);
    for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t j = i + 1; j < tiles.size(); ++j)
            if (Cell(board, tiles[i]).animationName == Cell(board, tiles[j]).animationName &&
                PZMGame::CanConnect(board.m_blockBaseInfoList, tiles[i], tiles[j]))
                return {tiles[i], tiles[j]};
    ADD_FAILURE() << "no joinable pair";
    return {};
}

// Props, then the time runs out. The level starts with one bomb.
std::string PropSteps(const MapInfo& board) {
    const std::vector<GridPoint> tiles = Tiles(board);
    const GridPoint a = tiles.front();
    const e2e::TilePair matched = FirstJoinablePair(board);
    GridPoint target = a;
    for (const GridPoint p : tiles)
        if (!(p == matched.first) && !(p == matched.second)) {
            target = p;
            break;
        }
    const GridPoint empty = matched.first;
    return "dump\n" + TapCell(a) +
           "wait 0.5\npress AutoConnectBtn\nwait 0.2\ndump\n"                  // clears the pending tile
           "press UseBombBtn\nwait 0.2\npress UseBombBtn\nwait 0.2\ndump\n" +  // armed, pressed again
           TapCell(empty) +
           "wait 0.2\ndump\n" +  // an empty cell: still armed
           TapCell(target) +
           "wait 0.7\ndump\n"                    // dropped on target's animal
           "press UseBombBtn\nwait 0.6\ndump\n"  // none left: exchange popup
           "host onReward GameExchange\nhost adsClose GameExchange\nwait 0.6\ndump\n"
           "setint refreshMap 0\npress RefreshBtn\nwait 0.6\ndump\npress CloseBtn\nwait 0.6\ndump\n"
           "press AutoConnectBtn\nwait 0.2\ndump\n"
           "press PauseBtn\nwait 0.6\ndump\npress CloseBtn\nwait 0.6\ndump\n"
           "wait 120\ndump\nwait 2\ndump\n";  // the time-out and its interstitial
}

// One line per dump with what a play observes; the preferences the play
// touches (not the device's identity or the server's timestamps).
std::string TraceLine(const json& dump) {
    json line;
    for (const char* key :
         {"scene", "gameStatus", "gameLevels", "currentScore", "playTime", "removed", "remaining",
          "gamePropStatus", "preSelected", "board", "popups", "toasts", "sounds", "hostCalls"})
        if (dump.contains(key)) line[key] = dump[key];
    for (const char* key : {"refreshMap", "autoConnnect", "useBomb", "currentGameLevel", "gameSuspendNum"})
        if (dump["prefs"].contains(key)) line["prefs"][key] = dump["prefs"][key];
    return line.dump();
}

// A saved board as its result and a digest of its bytes (FNV-1a), so a
// rewrite that changes anything else in the file shows too.
std::string SavedBoardLine(int level) {
    const std::string bytes = ReadText(PZMGame::GameDataManager::MapInfoPersistencePath(level));
    std::uint64_t digest = 14695981039346656037ull;
    for (const unsigned char c : bytes) digest = (digest ^ c) * 1099511628211ull;
    const auto board = PZMGame::GameDataManager::BaseMapInfoByLevels(level);
    std::ostringstream line;
    line << "saved board " << level << ": score " << (board ? board->scoreObtained : -1) << ", stars "
         << (board ? board->starObtained : -1) << ", " << bytes.size() << " bytes, digest " << std::hex
         << digest;
    return line.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The log without the lines of server requests, which carry clocks and nonces.
std::string GameLogLines(const std::string& log) {
    std::istringstream lines(log);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("signature:", 0) == 0 || line.find("http") != std::string::npos) continue;
        kept += line + "\n";
    }
    return kept;
}

TEST(PlayTrace, ThreeLevelsPlayAsRecorded) {
    base::testing::TempFolder data;
    PZMGame::SetDataFolders({PZM_ASSETS_DIR, data.path()});
    DealtLevel level1 = DealLevel(1);
    DealtLevel level2 = DealLevel(2);
    DealtLevel level3 = DealLevel(3);
    // Level 2 was won before: its loss below must leave that result, and
    // level 3 open.
    level2.board.scoreObtained = 1200;
    level2.board.starObtained = 2;
    for (const DealtLevel* level : {&level1, &level2, &level3})
        ASSERT_TRUE(PZMGame::GameDataManager::UpdateMapInfo(level->board));
    PZMGame::SetDataFolders({".", "."});

    const std::string script =
        "press PlayBtn\nwait 0.3\npress btn1/Button\nwait 0.5\npress PlayBtn\nwait 4\ndump\n" +
        SelectionSteps(level1.board) + ClearingSteps(level1.order) + "press NextBtn\nwait 4\n" +
        PropSteps(level2.board) +
        "press MenuBtn\nwait 0.5\ndump\n"
        "press btn3/Button\nwait 0.5\npress PlayBtn\nwait 4\ndump\n" +
        SelectionSteps(level3.board) + ClearingSteps(level3.order) + "press MenuBtn\nwait 0.5\ndump\n";
    const std::filesystem::path log = data.path() / "trace-log.txt";
    const e2e::PzmRun run = e2e::RunPzm(script, data.path(), {}, false, e2e::kNoServer, log.string());
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    std::string trace = "# dumps\n";
    for (const json& dump : run.dumps) trace += TraceLine(dump) + "\n";
    PZMGame::SetDataFolders({PZM_ASSETS_DIR, data.path()});
    for (int level = 1; level <= 3; ++level) trace += SavedBoardLine(level) + "\n";
    PZMGame::SetDataFolders({".", "."});
    trace += "# log\n" + GameLogLines(ReadText(log));

    if (std::getenv("PZM_RECORD_PLAY_TRACE") != nullptr) {
        std::ofstream(kTraceFile, std::ios::binary) << trace;
        GTEST_SKIP() << "recorded " << kTraceFile;
    }
    const std::string expected = ReadText(kTraceFile);
    ASSERT_FALSE(expected.empty()) << "no recorded trace at " << kTraceFile;
    const std::vector<std::string> want = Lines(expected), got = Lines(trace);
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i)
        ASSERT_EQ(i < want.size() ? want[i] : "(end)", i < got.size() ? got[i] : "(end)")
            << "first difference at line " << i + 1 << " of " << kTraceFile;
}

}  // namespace
