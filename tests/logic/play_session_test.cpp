// The play session without a scene: scripts of taps, prop presses and frames
// of time against boards drawn as text, and the events each step reports.
#include "logic/play_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "logic/game_data.h"
#include "logic/preference_keys.h"
#include "tests/logic/board_pictures.h"
#include "tests/logic/data_folder_fixture.h"

namespace PZMGame::testing {
namespace {

// Scripts count time in these frames: 22 of them are about 0.367 s and 23 about 0.383 s. Changing
// the length moves the frame on which a pair is judged and breaks the expected lines.
constexpr float kFrame = 1.0f / 60.0f;

// Turns a live board back into the saved form that Begin takes beside it, so both describe the
// same tiles. The saved cell lists its row before its column, so y comes before x here, the
// reverse of GridPoint.
MapInfo LevelBoard(const BlockRows& live) {
    MapInfo board;
    for (const auto& row : live) {
        auto& saved = board.m_blockBaseInfoList.emplace_back();
        for (const BlockInfo& cell : row)
            saved.push_back({cell.blockType, cell.animationName, cell.blockIndex.y, cell.blockIndex.x});
    }
    board.gameLevels = 1;
    return board;
}

// Starts a session on a drawn board. The seed is fixed so that a reshuffle gives the same result
// on every run, which the reshuffle test relies on.
PlaySession SessionOn(const std::vector<std::string>& picture) {
    PlaySession session(ShuffleRandom(7));
    const BlockRows live = LiveBoard(picture);
    session.Begin(LevelBoard(live), live);
    return session;
}

std::string Point(GridPoint p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// Turns an event into the short text that scripts compare. A kind absent from the map makes
// names.at throw, so a new kind needs an entry here, and a case below if it carries more than a
// cell.
std::string Describe(const PlayEvent& event) {
    using Kind = PlayEvent::Kind;
    static const std::map<Kind, const char*> names{{Kind::Selected, "Selected"},
                                                   {Kind::Cancelled, "Cancelled"},
                                                   {Kind::Deselected, "Deselected"},
                                                   {Kind::Mismatch, "Mismatch"},
                                                   {Kind::PairRemoved, "PairRemoved"},
                                                   {Kind::BombDropped, "BombDropped"},
                                                   {Kind::TileBombed, "TileBombed"},
                                                   {Kind::PropMissing, "PropMissing"},
                                                   {Kind::PropUsed, "PropUsed"},
                                                   {Kind::BombArmed, "BombArmed"},
                                                   {Kind::Reshuffled, "Reshuffled"},
                                                   {Kind::Won, "Won"},
                                                   {Kind::Lost, "Lost"}};
    std::string text = names.at(event.kind);
    switch (event.kind) {
        // The tile just judged comes first and the one that was pending second. The word same
        // marks two tiles of one animal with no path between them, as opposed to two different
        // animals.
        case Kind::Mismatch:
            return text + " " + Point(event.cell) + " after " + Point(event.other) +
                   (event.sameAnimal ? " same" : "");
        // The path is printed with both end tiles in it, so neighbours at 0,0 and 1,0 read as via
        // 0,0 1,0. The word auto marks a pair that the player did not pick.
        case Kind::PairRemoved: {
            text +=
                " " + Point(event.cell) + " " + Point(event.other) + (event.byPlayer ? "" : " auto") + " via";
            for (const GridPoint p : event.path) text += " " + Point(p);
            return text;
        }
        // The number printed is the enum value, the same number a prop step takes in a script.
        case Kind::PropMissing:
        case Kind::PropUsed:
            return text + " " + std::to_string(static_cast<int>(event.prop));
        case Kind::Won:
            return text + " " + std::to_string(event.stars);
        // These kinds concern the whole board or session, so no cell is printed for them.
        case Kind::Reshuffled:
        case Kind::BombArmed:
        case Kind::Lost:
            return text;
        default:
            return text + " " + Point(event.cell);
    }
}

// Runs one step of a script the way the game scene's frame does: the end
// test, the input, then one frame's Tick. Steps:
//   tap X Y      a tap in this frame          frames N     N frames, no input
//   prop P       a prop press (1 bomb, 2 reshuffle, 3 automatic match)
// Returns what the step reported, events joined by "; ".
std::string Step(PlaySession& session, const std::string& step) {
    std::istringstream words(step);
    std::string verb;
    words >> verb;
    std::vector<std::string> seen;
    auto record = [&](const PlayEvents& events) {
        for (const PlayEvent& event : events) seen.push_back(Describe(event));
    };
    // Lists one frame's events in a fixed order: the end test's, the input's, then Tick's. Because
    // the end test stands ahead of Tick, a board cleared by a Tick is reported as won one frame
    // later, which is why scripts show PairRemoved and Won on different frames.
    auto frame = [&](const PlayEvents& input) {
        if (auto end = session.CheckGameStatus()) seen.push_back(Describe(*end));
        record(input);
        record(session.Tick(kFrame));
    };
    if (verb == "tap") {
        int x = 0, y = 0;
        words >> x >> y;
        // A tap is passed on only while the session is running; otherwise the frame still passes,
        // with no input.
        frame(session.running() ? session.Tap({x, y}) : PlayEvents{});
    } else if (verb == "prop") {
        int prop = 0;
        words >> prop;
        // A prop press has no such check here, so it is the session itself that has to ignore a
        // press after the end.
        frame(session.UseProp(static_cast<GamePropStatus>(prop)));
    } else if (verb == "frames") {
        int count = 0;
        words >> count;
        // Events from all N frames are joined into one text. To pin an event to one frame, a
        // script splits the wait, as in frames 22 expecting nothing and then frames 1 expecting
        // the verdict.
        for (int i = 0; i < count; ++i) frame({});
    } else {
        // An unknown verb fails the test but returns normally, so the rest of the script still
        // runs.
        ADD_FAILURE() << "unknown step " << step;
    }
    std::string joined;
    for (const std::string& event : seen) joined += (joined.empty() ? "" : "; ") + event;
    return joined;
}

// An empty reported text is a real expectation: the step must produce no event at all.
struct ScriptLine {
    const char* step;
    const char* reported;
};

// Uses EXPECT, so a wrong line does not stop the script. Later lines then run on whatever state it
// left, and the first failure is the one to read.
void RunScript(PlaySession& session, const std::vector<ScriptLine>& script) {
    for (const ScriptLine& line : script) EXPECT_EQ(Step(session, line.step), line.reported) << line.step;
}

// A tapped tile is judged 23 frames (0.38 s) after the frame of its tap.
TEST(PlaySession, TapsAndTheWaitBeforeAPairIsJudged) {
    // The tap's own frame ticks too, and the verdict falls 23 frames after it. In the quick
    // succession case the taps land on frames 1 to 4. Tile 1,0 is judged on frame 25 and goes with
    // 0,0; tile 2,0 on frame 26 finds nothing pending and reports nothing; tile 3,0 on frame 27
    // goes with 2,0. Two pairs at 200 points make the score of 400. The last field is the tile
    // still pending when the script ends.
    const struct {
        const char* name;
        std::vector<std::string> board;
        std::vector<ScriptLine> script;
        int score;
        std::optional<GridPoint> pending;
    } cases[] = {
        {"a joinable pair goes once the second pulse ends",
         {"AA.."},
         {{"tap 0 0", "Selected 0,0"},
          {"frames 23", ""},
          {"tap 1 0", "Selected 1,0"},
          {"frames 22", ""},
          {"frames 1", "PairRemoved 0,0 1,0 via 0,0 1,0"}},
         200,
         std::nullopt},
        {"the pending tile tapped again is cancelled",
         {"AB"},
         {{"tap 0 0", "Selected 0,0"}, {"frames 30", ""}, {"tap 0 0", "Cancelled 0,0"}, {"frames 30", ""}},
         0,
         std::nullopt},
        {"a second tap inside the pulse is not taken, and after a cancel neither",
         {"AB"},
         {{"tap 0 0", "Selected 0,0"},
          {"frames 5", ""},
          {"tap 0 0", ""},
          {"frames 30", ""},
          {"tap 0 0", "Cancelled 0,0"},
          {"tap 0 0", ""},
          {"frames 23", ""},
          {"tap 0 0", "Selected 0,0"},
          {"frames 30", ""}},
         0,
         GridPoint{0, 0}},
        {"two animals: the later tile stays selected and pending",
         {"AB"},
         {{"tap 0 0", "Selected 0,0"},
          {"tap 1 0", "Selected 1,0"},
          {"frames 22", ""},
          {"frames 1", "Mismatch 1,0 after 0,0"}},
         0,
         GridPoint{1, 0}},
        {"one animal with no path between: same",
         {"BBBBB", "BABAB", "BBBBB"},
         {{"tap 1 1", "Selected 1,1"},
          {"frames 30", ""},
          {"tap 3 1", "Selected 3,1"},
          {"frames 30", "Mismatch 3,1 after 1,1 same"}},
         0,
         GridPoint{3, 1}},
        {"pairs in quick succession each judge against the one before",
         {"AABB"},
         {{"tap 0 0", "Selected 0,0"},
          {"tap 1 0", "Selected 1,0"},
          {"tap 2 0", "Selected 2,0"},
          {"tap 3 0", "Selected 3,0"},
          {"frames 20", ""},
          {"frames 1", "PairRemoved 0,0 1,0 via 0,0 1,0"},
          {"frames 1", ""},
          {"frames 1", "PairRemoved 2,0 3,0 via 2,0 3,0"}},
         400,
         std::nullopt},
        {"empty cells, removed tiles and points off the board take no tap",
         {"AA.", "..."},
         {{"tap 2 0", ""},
          {"tap 0 1", ""},
          {"tap 5 5", ""},
          {"tap -1 0", ""},
          {"tap 0 0", "Selected 0,0"},
          {"tap 1 0", "Selected 1,0"},
          {"frames 30", "PairRemoved 0,0 1,0 via 0,0 1,0; Won 3"},
          {"tap 0 0", ""}},
         200,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlaySession session = SessionOn(c.board);
        RunScript(session, c.script);
        EXPECT_EQ(session.currentScore, c.score);
        EXPECT_EQ(session.preSelected(), c.pending);
        for (const auto& row : session.m_blockInfoList)
            for (const BlockInfo& cell : row)
                if (cell.isLiveTile()) {
                    // An empty optional equals no index, so with nothing pending no live tile may
                    // still be marked selected. After a mismatch this also checks that the earlier
                    // tile lost its mark.
                    EXPECT_EQ(cell.selected, session.preSelected() == cell.blockIndex)
                        << Point(cell.blockIndex);
                }
    }
}

TEST(PlaySession, EndOfTheLevel) {
    // Four tiles: 8.8 s.
    {
        SCOPED_TRACE("clearing the board wins, with the stars of the time left");
        PlaySession session = SessionOn({"AABB"});
        EXPECT_FLOAT_EQ(session.targetPlayTime, 8.8f);
        // Play starts at 5.28 s. The 27 frames up to the removal add 0.45 s, so 5.73 of 8.8 s is
        // used and about 0.349 is left, between the limits of 0.25 and 0.4 for two stars.
        session.playTime = 8.8f * 0.6f;  // 35% left once the board is clear
        RunScript(session, {{"tap 0 0", "Selected 0,0"},
                            {"tap 1 0", "Selected 1,0"},
                            {"tap 2 0", "Selected 2,0"},
                            {"tap 3 0", "Selected 3,0"},
                            {"frames 23", "PairRemoved 0,0 1,0 via 0,0 1,0; PairRemoved 2,0 3,0 via 2,0 3,0"},
                            {"frames 1", "Won 2"},
                            {"frames 30", ""}});
        EXPECT_TRUE(session.ended());
        EXPECT_EQ(session.gameStatus, GameStatus::Popup);
        // RecordWin is what puts the result into the level's own record: two pairs at 200 points
        // and the two stars just reported.
        session.RecordWin();
        EXPECT_EQ(session.mapInfo.scoreObtained, 400);
        EXPECT_EQ(session.mapInfo.starObtained, 2);
    }
    {
        SCOPED_TRACE("the clock runs out; a pulse that ends later removes nothing");
        PlaySession session = SessionOn({"AABB"});
        // The two taps use up two of the three frames left. The loss is looked for across three
        // frames, not on an exact one, so rounding in the summed time does not matter. The 40
        // frames afterwards run well past the second tap's 23, so its verdict would have shown.
        session.playTime = 8.8f - 3 * kFrame;
        RunScript(session, {{"tap 0 0", "Selected 0,0"},
                            {"tap 1 0", "Selected 1,0"},
                            {"frames 3", "Lost"},
                            {"tap 2 0", ""},
                            {"frames 40", ""}});
        EXPECT_EQ(session.currentScore, 0);
        EXPECT_EQ(session.RemovedCount(), 0);
        // A popup's closing sets the status back; the play stays over.
        session.gameStatus = GameStatus::Normal;
        // Taken after the status is back to Normal, so what holds the clock now is the ended play
        // and not the popup. Prop 3 must not even report that it is missing.
        const float frozen = session.playTime;
        RunScript(session, {{"tap 2 0", ""}, {"prop 3", ""}, {"frames 10", ""}});
        EXPECT_EQ(session.playTime, frozen);
    }
    {
        SCOPED_TRACE("winning and running out of time in one frame wins");
        PlaySession session = SessionOn({"AA"});
        RunScript(session, {{"tap 0 0", "Selected 0,0"}, {"tap 1 0", "Selected 1,0"}, {"frames 22", ""}});
        // Half a frame is left, so the Tick that removes the last pair also carries the clock past
        // the limit. The next end test finds both conditions met and must report the win, with one
        // star as no time remains.
        session.playTime = session.targetPlayTime - kFrame / 2;
        RunScript(session, {{"frames 1", "PairRemoved 0,0 1,0 via 0,0 1,0"}, {"frames 1", "Won 1"}});
    }
    {
        SCOPED_TRACE("under a popup the clock stands, the pulses end and their pair is judged");
        PlaySession session = SessionOn({"AABB"});
        RunScript(session, {{"tap 0 0", "Selected 0,0"}, {"tap 1 0", "Selected 1,0"}});
        // A popup that opens in mid-play stops taps and the clock, but Tick still has to run the
        // pulses, or the pair already tapped would wait until the popup closes.
        session.gameStatus = GameStatus::Popup;
        const float frozen = session.playTime;
        RunScript(session, {{"tap 2 0", ""}, {"frames 30", "PairRemoved 0,0 1,0 via 0,0 1,0"}});
        EXPECT_EQ(session.playTime, frozen);
    }
}

TEST(PlaySession, StarsFollowTheShareOfTimeLeft) {
    const struct {
        float fill;
        int stars;
    } cases[] = {{1.0f, 3},  {0.45f, 3}, {0.4f, 3}, {0.39f, 2}, {0.3f, 2},
                 {0.25f, 2}, {0.24f, 1}, {0.1f, 1}, {0.0f, 1}};
    // A limit belongs to the higher rating: 0.4 still gives three stars and 0.25 still gives two.
    // A win with nothing left keeps one star.
    for (const auto& c : cases) EXPECT_EQ(play_rules::StarsForFill(c.fill), c.stars) << c.fill;
    EXPECT_FLOAT_EQ(play_rules::TimeLeftShare(44, 22), 0.5f);
    // 50 s played of 44 would come to a negative share, so it is held at 0.
    EXPECT_FLOAT_EQ(play_rules::TimeLeftShare(44, 50), 0.0f);
    EXPECT_FLOAT_EQ(play_rules::TimeLeftShare(0, 0), 1.0f) << "no time at all counts as full";
}

// Prop counts live in the stored preferences, not in the session, so these tests need the
// temporary folders and set the counts themselves.
class PlaySessionProps : public DataFolderTest {
protected:
    // The order is reshuffle, automatic match, bomb, which is not the order of the prop numbers in
    // scripts, where the bomb is 1.
    void SetCounts(int refresh, int autoConnect, int bomb) {
        PlayerPrefs().SetInt(PreferenceKeys::kRefreshMap, refresh);
        PlayerPrefs().SetInt(PreferenceKeys::kAutoConnect, autoConnect);
        PlayerPrefs().SetInt(PreferenceKeys::kUseBomb, bomb);
    }
};

TEST_F(PlaySessionProps, EachPropActsOrSaysItHasRunOut) {
    // The three counts before the script are what the player starts with; the three after the
    // score are what must remain. A missing prop leaves -2 as it is, without raising it to 0. The
    // automatic match joins 0,0 and 2,1 over the top edge, through row -1. Pressing the armed bomb
    // again reports its use but does not arm it twice, and the count still ends at 0. The 150
    // points are for the three bombed tiles.
    const struct {
        const char* name;
        std::vector<std::string> board;
        int refresh, autoConnect, bomb;
        std::vector<ScriptLine> script;
        int score, refreshLeft, autoConnectLeft, bombLeft;
    } cases[] = {
        {"a prop at zero (or below) does nothing else",
         {"AB", "BA"},
         0,
         -2,
         0,
         {{"prop 2", "PropMissing 2"},
          {"prop 3", "PropMissing 3"},
          {"prop 1", "PropMissing 1"},
          {"tap 0 0", "Selected 0,0"}},
         0,
         0,
         -2,
         0},
        {"the automatic match takes the first joinable pair in row order and clears the pending tile",
         {"AB.", "BCA", "C.."},
         0,
         1,
         0,
         {{"tap 2 1", "Selected 2,1"},
          {"frames 30", ""},
          {"prop 3", "PropUsed 3; Deselected 2,1; PairRemoved 0,0 2,1 auto via 0,0 0,-1 1,-1 2,-1 2,1"}},
         200,
         0,
         0,
         0},
        {"no joinable pair: the count is spent all the same",
         {"AB", "BA"},
         0,
         1,
         0,
         {{"prop 3", "PropUsed 3"}},
         0,
         0,
         0,
         0},
        {"the bomb: armed once, an empty cell leaves it armed, a tile drops it on its animal",
         {"AB.", "BAA"},
         0,
         0,
         1,
         {{"prop 1", "PropUsed 1; BombArmed"},
          {"prop 1", "PropUsed 1"},
          {"tap 2 0", ""},
          {"tap 1 1", "BombDropped 1,1; TileBombed 0,0; TileBombed 1,1; TileBombed 2,1"},
          {"tap 1 0", "Selected 1,0"}},
         150,
         0,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetCounts(c.refresh, c.autoConnect, c.bomb);
        PlaySession session = SessionOn(c.board);
        RunScript(session, c.script);
        EXPECT_EQ(session.currentScore, c.score);
        EXPECT_EQ(GameData::RefreshMapNum(), c.refreshLeft);
        EXPECT_EQ(GameData::AutoConnectNum(), c.autoConnectLeft);
        EXPECT_EQ(GameData::UseBombNum(), c.bombLeft);
        // No prop mode may outlast its script. A bomb still armed would take the player's next tap
        // as a drop instead of a selection.
        EXPECT_EQ(session.gamePropStatus, GamePropStatus::GamePropNone);
    }
}

TEST_F(PlaySessionProps, ReshuffleMovesAnimalsAmongTheTilesOnly) {
    SetCounts(1, 0, 0);
    PlaySession session = SessionOn({"AB.C", "C.BA", "DDEE"});
    RunScript(session, {{"tap 0 0", "Selected 0,0"}, {"frames 30", ""}});
    // Gathers the animals in row order and skips empty cells, so the lists show a change of
    // places, and once sorted, a change in which animals there are.
    auto animals = [&] {
        std::vector<std::string> names;
        for (const auto& row : session.m_blockInfoList)
            for (const BlockInfo& cell : row)
                if (cell.animationName) names.push_back(*cell.animationName);
        return names;
    };
    std::vector<std::string> before = animals();
    RunScript(session, {{"prop 2", "PropUsed 2; Deselected 0,0; Reshuffled"}});
    std::vector<std::string> after = animals();
    // A shuffle can by chance leave the order as it was, so this depends on the fixed seed
    // together with this board. Changing either means checking it again.
    EXPECT_NE(after, before) << "seed 7 moves something";
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    // Equal once sorted: the ten tiles still hold two each of A, B, C, D and E, so none was lost,
    // doubled or swapped for another animal.
    EXPECT_EQ(after, before);
    // The two gaps in the picture must stay gaps, so animals move only between cells that already
    // hold a tile.
    for (const GridPoint empty : {GridPoint{2, 0}, GridPoint{1, 1}})
        EXPECT_EQ(session.cellAt(empty)->blockType, BlockType_None);
    EXPECT_FALSE(session.preSelected());
    EXPECT_EQ(GameData::RefreshMapNum(), 0);
}

// A tile that a prop removed while it was pending or still pulsing is never
// judged and never stays pending.
TEST_F(PlaySessionProps, ARemovedTileNeverStaysPending) {
    SetCounts(0, 0, 1);
    PlaySession session = SessionOn({"AB", "BA"});
    // The first 30 frames let the pulse of 0,0 end, so it is already pending when the bomb on 1,1
    // removes it. The last 30 give a late verdict the time to appear.
    RunScript(session, {{"tap 0 0", "Selected 0,0"},
                        {"prop 1", "PropUsed 1; BombArmed"},
                        {"frames 30", ""},
                        {"tap 1 1", "BombDropped 1,1; TileBombed 0,0; TileBombed 1,1"},
                        {"frames 30", ""}});
    EXPECT_FALSE(session.preSelected());
    // Of the four tiles only the two B tiles are left.
    EXPECT_EQ(session.RemainingCount(), 2);
}

TEST(PlaySession, AStuckBoardHasTilesButNoJoinablePair) {
    // Being stuck takes both remaining tiles and no joinable pair. The board with two walled-in A
    // tiles is not stuck, because neighbouring B tiles can still go, and an empty board has no
    // pair but no tiles either.
    const struct {
        std::vector<std::string> board;
        bool stuck;
    } cases[] = {
        {{"AB", "BA"}, true}, {{"AA"}, false}, {{"BBBBB", "BABAB", "BBBBB"}, false}, {{"..."}, false}};
    for (const auto& c : cases) EXPECT_EQ(SessionOn(c.board).HasNoJoinablePair(), c.stuck) << c.board[0];
}

}  // namespace
}  // namespace PZMGame::testing
