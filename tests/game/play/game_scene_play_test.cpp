// Play in the real game scene: pairing, the pair step's timing, removal,
// failed pairs, double taps, the end of a level, pause.
#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "engine/render/line_renderer.h"
#include "game/common/pzm_data.h"
#include "logic/game_data_manager.h"
#include "tests/game/play/game_scene_fixture.h"

namespace PZMGame::testing {
namespace {

// Plays the game scene through taps, key presses and waits of simulated time, then checks its
// cells, labels, sounds and stored preferences. Most tests start a level through the fixture, look
// up a pair or tile on the live board, tap it, and wait past the pulse before reading the outcome.
// The pair step runs about 0.38 seconds after a tap, so what is pending, removed or scored must
// not be read earlier. The layout tests at the end build their own harness instead and compare a
// resized board with one started fresh at that size.
TEST_F(GameSceneTest, OpeningFreezesPlayThenShowsBoardAndBars) {
    PlayerPrefs().SetInt(PreferenceKeys::kCurrentGameLevel, 3);
    engine::SceneManager::LoadSceneAsync("GameScene");
    Frames(2);
    GameSceneManager* game = manager();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->gameStatus, GameStatus::OpeningAnimation);
    EXPECT_EQ(game->gameLevels, 3);
    EXPECT_EQ(PlayerPrefs().GetInt(PreferenceKeys::kGameSuspendNum), 1);
    EXPECT_EQ(engine::GameObject::Find("TopBar"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("spirte00"), nullptr);
    EXPECT_EQ(LabelText("OpeningRibbon/BeginStageLabel"),
              base::Format(PZMData::localStringByKey("levelInfo"), 3));
    // The opening still runs here, a second in, and the play clock must not have moved: time spent
    // on the ribbon is not taken from the player.
    Wait(1.0f);
    EXPECT_EQ(game->playTime, 0.0f);

    // The loop is capped at 300 frames, so an opening that never ends fails the assertion below
    // instead of hanging the run.
    for (int i = 0; i < 300 && game->gameStatus != GameStatus::Normal; ++i) Frames(1);
    ASSERT_EQ(game->gameStatus, GameStatus::Normal);
    EXPECT_NE(engine::GameObject::Find("TopBar"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("OpeningRibbon/BeginStageLabel"), nullptr);
    EXPECT_EQ(LiveTiles().size(), static_cast<size_t>(game->RemainingCount()));
    for (const LiveBlockInfo* tile : LiveTiles()) EXPECT_NE(tile->tileView(), nullptr) << tile->ToString();
    // The time limit grows with the board at 2.2 seconds a tile, so a board of 20 tiles would give
    // 44 seconds.
    EXPECT_FLOAT_EQ(game->targetPlayTime, static_cast<float>(game->RemainingCount()) * 2.2f);
    EXPECT_EQ(LabelText("TopBar/LevelPill/Text"), "<#FFFFFF>关卡:</color><#F6FF9C>3</color>");
    EXPECT_EQ(LabelText("TopBar/RemovedCount/Caption"), PZMData::localStringByKey("removeNum"));
}

TEST_F(GameSceneTest, BandBetweenTheBarsIsAboutSixPointSixUnits) {
    StartLevel(1);
    // The absolute value lets the two margins add up to the height of the band even when the
    // bottom one is negative.
    EXPECT_NEAR(manager()->marginTop + std::fabs(manager()->marginBottom), 6.6f, 0.02f);
}

TEST_F(GameSceneTest, JoinablePairVanishesAfterThePulseWithScoreAndCounter) {
    StartLevelWithJoinablePair(1);
    // The pair is searched for on the board as dealt, so the test depends on no fixed cell
    // positions.
    const auto pair = FindPair(true);
    ASSERT_TRUE(pair);
    TapCell(pair->a);
    // Half a second outlasts the first tile's pulse, so its pair step has run and the tile is
    // pending before the partner is tapped.
    Wait(0.5f);
    ASSERT_EQ(manager()->preSelectedPoint(), pair->a);
    TapCell(pair->b);
    // The check stops two frames short of the 0.38 second pulse and the next wait runs two frames
    // past it. The removal is thereby pinned to a window of four frames.
    Wait(0.38f - 2 * kFrame);
    EXPECT_EQ(Cell(pair->b).blockType, BlockType_Fill) << "removed before the pulse ended";
    Wait(4 * kFrame);
    EXPECT_TRUE(Cell(pair->a).removed);
    EXPECT_TRUE(Cell(pair->b).removed);
    EXPECT_FALSE(Cell(pair->a).tileObject);
    // One pair is worth 200 points but counts as two removed tiles, which is why score and counter
    // differ here.
    EXPECT_EQ(manager()->currentScore, 200);
    EXPECT_EQ(manager()->RemovedCount(), 2);
    EXPECT_EQ(LabelText("TopBar/RemovedCount"), "2");
    EXPECT_EQ(LabelText("TopBar/ScorePill/Text"), "<#FFFFFF>当前分数:</color><#F6FF9C>200</color>");
    // The joining line outlives the tiles it joined, so it must still exist right after the
    // removal and be gone a second later.
    EXPECT_NE(engine::GameObject::Find("lineAnimation"), nullptr);
    // Each tap plays the choose sound as it lands, while the delete sound plays once for the pair.
    EXPECT_EQ(SoundCount("pzmChoose"), 2);
    EXPECT_EQ(SoundCount("pzmDeleteicon"), 1);
    EXPECT_FALSE(manager()->preSelectedPoint());
    Wait(1.0f);
    EXPECT_EQ(engine::GameObject::Find("lineAnimation"), nullptr) << "the line clears itself";

    // The emptied cells take no more taps.
    engine::SoundLog::Clear();
    TapCell(pair->a);
    Wait(0.5f);
    EXPECT_EQ(SoundCount("pzmChoose"), 0);
    EXPECT_FALSE(manager()->preSelectedPoint());
}

TEST_F(GameSceneTest, EqualPairThatCannotBeJoinedPlaysErrorAndShakes) {
    // The board must hold two equal tiles with no path between them, since unequal tiles would not
    // show that the path is what fails here.
    StartLevelWithBlockedEqualPair(12);
    const auto pair = FindPair(false);
    ASSERT_TRUE(pair);
    TapCell(pair->a);
    Wait(0.5f);
    // The resting place is read before the second tap, because the failed pair shakes the tiles
    // and a later reading could catch one out of place.
    const engine::Vec3 rest = Cell(pair->b).tileView()->position();
    TapCell(pair->b);
    Wait(0.38f);
    EXPECT_EQ(SoundCount("error"), 1);
    EXPECT_FALSE(Cell(pair->a).selected);
    // After a failed pair the second tile takes over as the pending one, so the player can go on
    // from it without tapping it again.
    EXPECT_TRUE(Cell(pair->b).selected);
    EXPECT_EQ(manager()->preSelectedPoint(), pair->b);
    Wait(0.05f);
    const engine::Vec3 shaken = Cell(pair->b).tileView()->position();
    // Shortly after the failure the tile is left of and above its resting place. Checking both
    // axes shows that the shake is running and which way it first goes.
    EXPECT_LT(shaken.x, rest.x);
    EXPECT_GT(shaken.y, rest.y);
    Wait(0.4f);
    EXPECT_NEAR(Cell(pair->b).tileView()->position().x, rest.x, 1e-4f);
    EXPECT_NEAR(Cell(pair->b).tileView()->position().y, rest.y, 1e-4f);
    EXPECT_EQ(manager()->currentScore, 0);

    // A second shake during the first still brings every tile home.
    manager()->PlayShakeAnimation();
    // The second shake starts 0.08 seconds into the first, while tiles are displaced. If it took
    // their current positions as home, they would settle off centre.
    Wait(0.08f);
    manager()->PlayShakeAnimation();
    Wait(0.5f);
    for (const LiveBlockInfo* tile : LiveTiles()) {
        // The comparison is with the cell's centre and not with a position recorded earlier, so a
        // drift left by the first shake would show up too.
        EXPECT_NEAR(tile->tileView()->position().x, tile->cellCentre().x, 1e-4f) << tile->ToString();
        EXPECT_NEAR(tile->tileView()->position().y, tile->cellCentre().y, 1e-4f) << tile->ToString();
    }
}

// The first tap has to become pending before the second arrives, hence the wait between them. A
// second tap inside the pulse has another outcome, which the double tap test covers.
TEST_F(GameSceneTest, TappingThePendingTileAgainCancelsIt) {
    StartLevel(1);
    const GridPoint tile = LiveTiles().front()->blockIndex;
    TapCell(tile);
    Wait(0.5f);
    TapCell(tile);
    Wait(0.5f);
    // The second tap plays the cancel sound in place of the choose sound, so each count stays at
    // one after two taps.
    EXPECT_EQ(SoundCount("pzmChoose"), 1);
    EXPECT_EQ(SoundCount("pzmCancelBlock"), 1);
    EXPECT_FALSE(manager()->preSelectedPoint());
    EXPECT_FALSE(Cell(tile).selected);
}

// Taps that arrive while a tile's pair step is still pending.
TEST_F(GameSceneTest, DoubleTapDuringThePendingStepNeverPairsATileWithItself) {
    StartLevelWithJoinablePair(1);
    const auto pair = FindPair(true);
    ASSERT_TRUE(pair);
    // The gaps run from two taps within the same frame to taps 20 frames apart, and each must end
    // the same way: the tile stays on the board, pending and unscored.
    for (int gapFrames : {0, 1, 5, 20}) {
        SCOPED_TRACE(gapFrames);
        TapCell(pair->a);
        Frames(gapFrames);
        TapCell(pair->a);
        Wait(0.5f);
        EXPECT_EQ(Cell(pair->a).blockType, BlockType_Fill);
        EXPECT_EQ(manager()->currentScore, 0);
        EXPECT_EQ(manager()->RemovedCount(), 0);
        EXPECT_EQ(manager()->preSelectedPoint(), pair->a);
        EXPECT_TRUE(Cell(pair->a).selected) << "the pending tile shows its bubble";
        // Leave nothing pending for the next round.
        TapCell(pair->a);
        Wait(0.5f);
        ASSERT_FALSE(manager()->preSelectedPoint());
    }
    // The partner, tapped quickly after, still pairs normally.
    TapCell(pair->a);
    TapCell(pair->a);
    TapCell(pair->b);
    Wait(0.5f);
    EXPECT_TRUE(Cell(pair->a).removed);
    EXPECT_TRUE(Cell(pair->b).removed);
    EXPECT_EQ(manager()->currentScore, 200);
}

// A tile can leave the board by a bomb as well as by pairing. If it stayed pending after that, the
// next tap would be paired with an empty cell.
TEST_F(GameSceneTest, RemovedTileNeverStaysPending) {
    // One bomb is put in the preferences before the level starts, so that the button has something
    // to use.
    PlayerPrefs().SetInt(PreferenceKeys::kUseBomb, 1);
    StartLevel(1);
    const GridPoint tile = LiveTiles().front()->blockIndex;
    // The bomb is armed while the tile's pulse runs; its pair step then
    // makes it pending, and the bomb removes it.
    TapCell(tile);
    Press("UseBombBtn");
    // The wait lets the pair step of the first tap finish with the bomb already armed, which makes
    // the tile pending. The next tap then goes to the bomb and not to a cancel.
    Wait(0.5f);
    TapCell(tile);
    Frames(2);
    EXPECT_TRUE(Cell(tile).removed);
    EXPECT_FALSE(manager()->preSelectedPoint());
}

TEST_F(GameSceneTest, ClearingTheBoardWinsWithStarsAndStoresTheResult) {
    StartSolvableLevel(2);
    // This is a copy taken before play, so the saved level can later be compared with the board as
    // it was dealt.
    const MapInfo before = *GameDataManager::BaseMapInfoByLevels(2);
    const auto plan = PlanClearingPairs();
    ASSERT_FALSE(plan.empty());
    // The last pair is held back so the clock can be set just before it goes. Writing the bound as
    // i + 1 keeps it from wrapping around, as size() - 1 would on an empty plan.
    for (size_t i = 0; i + 1 < plan.size(); ++i) PlayPair(plan[i]);
    // 30% of the time left when the last pair goes: two stars.
    manager()->playTime = manager()->targetPlayTime * 0.7f;
    PlayPair(plan.back());
    Frames(2);
    // Play stops and the win is stored at once; its popup waits until the
    // last line and its bursts are over.
    EXPECT_EQ(manager()->gameStatus, GameStatus::Popup);
    EXPECT_EQ(TopPopupName(), "");
    EXPECT_NE(engine::GameObject::Find("lineAnimation"), nullptr);
    // Each pair in the plan adds 200, so a plan of 10 pairs ends at 2000.
    const int score = static_cast<int>(plan.size()) * 200;
    EXPECT_EQ(manager()->currentScore, score);
    ASSERT_TRUE(WaitForPopup("GameWinPopup"));
    EXPECT_EQ(engine::GameObject::Find("lineAnimation"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Explosion"), nullptr);

    const auto saved = GameDataManager::BaseMapInfoByLevels(2);
    ASSERT_TRUE(saved);
    // With 70% of the time used, two stars are stored, and the popup's star images below must
    // agree: earned, earned, missed.
    EXPECT_EQ(saved->starObtained, 2);
    EXPECT_EQ(saved->scoreObtained, score);
    EXPECT_EQ(saved->m_blockBaseInfoList, before.m_blockBaseInfoList) << "the board is kept as dealt";

    Wait(0.5f);
    EXPECT_EQ(LabelText("GameWinPopup/ScoreLabel"),
              "<#00ABCE>分数:</color><#00E447>" + std::to_string(score) + "</color>");
    const std::vector<std::string> expected{GamePopStatus::kStarEarned, GamePopStatus::kStarEarned,
                                            GamePopStatus::kStarMissed};
    for (int i = 0; i < 3; ++i) {
        // The star objects are numbered from 1 while the expected list is indexed from 0.
        auto* star = engine::GameObject::Find("GameWinPopup/Content/Stars/Star " + std::to_string(i + 1));
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->GetComponent<engine::Image>()->sprite->name, expected[static_cast<size_t>(i)]);
    }
    // The play stays frozen under the popup, even when a popup's closing
    // sets the status back to Normal: the level does not end twice.
    const float frozen = manager()->playTime;
    // The clock is checked twice, once with the popup up and once after the status is forced back
    // to Normal. The second check shows that a finished level stays finished whatever its status
    // says.
    Wait(1.0f);
    EXPECT_EQ(manager()->playTime, frozen);
    manager()->SetGameStatus(GameStatus::Normal);
    Wait(1.0f);
    EXPECT_EQ(manager()->playTime, frozen);
    // A level that ended twice would add a second popup with its background, giving four children
    // instead of two.
    EXPECT_EQ(engine::GameObject::Find("PopupCanvas")->childCount(), 2u)
        << "one win popup and its background";
}

TEST_F(GameSceneTest, ResultPopupButtonsRestartGoOnOrReturnToTheMap) {
    if (!engine::SceneManager::HasScene("LevelScene"))
        engine::SceneManager::Register("LevelScene", [] { engine::CreateObject("LevelSceneStandIn"); });
    // Each case starts again from level 4, so restarting must give 4 and going on must give 5. A
    // level of 0 marks the case that leaves the game scene.
    const struct {
        const char* button;
        const char* scene;
        int level;  // played next, when the scene is the game again
    } cases[] = {{"RestartBtn", "GameScene", 4}, {"NextBtn", "GameScene", 5}, {"MenuBtn", "LevelScene", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        StartSolvableLevel(4);
        // One pause is taken first so the stored counter stands at 2. Otherwise the check for 1
        // after the button would pass even if nothing reset it.
        Press("PauseBtn");
        Press("ContinueBtn");
        EXPECT_EQ(PlayerPrefs().GetInt(PreferenceKeys::kGameSuspendNum), 2);
        Wait(0.6f);  // the closing popup's background still takes taps
        // The plan is made once, before the first pair is played, and the pairs are then played in
        // that order. Later pairs may rely on cells that earlier ones have emptied.
        for (const TilePair& pair : PlanClearingPairs()) PlayPair(pair);
        ASSERT_TRUE(WaitForPopup("GameWinPopup"));
        Wait(0.5f);
        Press(c.button);
        Frames(2);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.scene);
        // The map scene has no game to inspect, so the checks on level, score and clock below are
        // skipped for it.
        if (c.level == 0) continue;
        ASSERT_NE(manager(), nullptr);
        EXPECT_EQ(manager()->gameLevels, c.level);
        EXPECT_EQ(manager()->currentScore, 0);
        EXPECT_EQ(manager()->playTime, 0.0f);
        EXPECT_EQ(PlayerPrefs().GetInt(PreferenceKeys::kGameSuspendNum), 1) << "pauses count again from 1";
    }
}

TEST_F(GameSceneTest, RunningOutOfTimeLoses) {
    StartLevel(1);
    const MapInfo before = *GameDataManager::BaseMapInfoByLevels(1);
    // The clock is set 0.1 seconds short of the limit, and the 0.2 second wait then carries play
    // over it, so the loss comes from the running clock itself.
    manager()->playTime = manager()->targetPlayTime - 0.1f;
    Wait(0.2f);
    EXPECT_EQ(manager()->gameStatus, GameStatus::Popup);
    EXPECT_EQ(TopPopupName(), "GameLosePopup");
    EXPECT_EQ(*GameDataManager::BaseMapInfoByLevels(1), before) << "a loss stores nothing";
    auto* bar = engine::GameObject::Find("TopBar/TimeRing/CircleBarAnimation")->GetComponent<engine::Image>();
    // The ring must read exactly zero, even though the wait went on past the limit.
    EXPECT_EQ(bar->fillAmount, 0.0f);
}

// The pair step comes some time after the tap, so the level can end in between. The step must then
// leave the board alone, or tiles would vanish and score under the popup.
TEST_F(GameSceneTest, PairTappedJustBeforeTheTimeOutIsNotRemovedUnderTheLosePopup) {
    StartLevelWithJoinablePair(1);
    const auto pair = FindPair(true);
    ASSERT_TRUE(pair);
    TapCell(pair->a);
    Wait(0.5f);
    TapCell(pair->b);
    manager()->playTime = manager()->targetPlayTime;  // the time runs out during b's pulse
    // The wait covers the rest of the pulse, so the moment when the pair would have been removed
    // has passed before the checks.
    Wait(0.6f);
    ASSERT_EQ(TopPopupName(), "GameLosePopup");
    EXPECT_FALSE(Cell(pair->a).removed);
    EXPECT_FALSE(Cell(pair->b).removed);
    EXPECT_EQ(manager()->currentScore, 0);
    EXPECT_EQ(SoundCount("pzmDeleteicon"), 0);
    EXPECT_EQ(engine::GameObject::Find("lineAnimation"), nullptr);
}

TEST_F(GameSceneTest, PauseFreezesTheClockAndCountsPauses) {
    StartLevel(1);
    for (int pause = 1; pause <= 2; ++pause) {
        SCOPED_TRACE(pause);
        Press("PauseBtn");
        EXPECT_EQ(manager()->gameStatus, GameStatus::Popup);
        EXPECT_EQ(TopPopupName(), "GamePausePopup");
        const float frozen = manager()->playTime;
        // Two seconds pass under the popup, and the clock must be exactly equal afterwards and not
        // merely close.
        Wait(2.0f);
        EXPECT_EQ(manager()->playTime, frozen);
        EXPECT_EQ(LabelText("GamePausePopup/SuspendNum"), std::to_string(pause));
        // The preference holds the number the next pause will show. The first pause shows 1 and
        // leaves 2, the second shows 2 and leaves 3.
        EXPECT_EQ(PlayerPrefs().GetInt(PreferenceKeys::kGameSuspendNum), pause + 1);
        Press("ContinueBtn");
        EXPECT_EQ(manager()->gameStatus, GameStatus::Normal);
        // The popup takes about half a second to close, so 0.6 seconds is enough for it to be gone
        // and for the clock to move on.
        Wait(0.6f);
        EXPECT_GT(manager()->playTime, frozen);
        EXPECT_EQ(GameCommon::TopPopup(true), nullptr) << "the popup is gone";
    }
}

// The same key has three meanings depending on what is on top: it opens the pause popup during
// play, closes that popup, and leaves for the map from a result popup.
TEST_F(GameSceneTest, EscapePausesAndClosesThePopup) {
    StartLevel(1);
    engine::Input::InjectKeyDown(engine::Key::Escape);
    Frames(1);
    // The key is released between presses so that the next one is a separate press and not the
    // same key held down.
    engine::Input::InjectKeyUp(engine::Key::Escape);
    Frames(1);
    EXPECT_EQ(TopPopupName(), "GamePausePopup");
    engine::Input::InjectKeyDown(engine::Key::Escape);
    Frames(1);
    engine::Input::InjectKeyUp(engine::Key::Escape);
    Frames(1);
    EXPECT_EQ(manager()->gameStatus, GameStatus::Normal);
    EXPECT_EQ(TopPopupName(), "");

    // From a result popup the key leads back to the map; the level does not
    // resume (it would only end again).
    if (!engine::SceneManager::HasScene("LevelScene"))
        engine::SceneManager::Register("LevelScene", [] { engine::CreateObject("LevelSceneStandIn"); });
    // Using up the time is the quickest way to a result popup, and the wait gives it time to open
    // before the key is pressed.
    manager()->playTime = manager()->targetPlayTime;
    Wait(0.6f);
    ASSERT_EQ(TopPopupName(), "GameLosePopup");
    engine::Input::InjectKeyDown(engine::Key::Escape);
    Frames(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LevelScene");
}

TEST_F(GameSceneTest, ArrowKeysAndEnterTapTheHighlightedTile) {
    StartLevel(1);
    auto press = [&](engine::Key key) {
        engine::Input::InjectKeyDown(key);
        Frames(1);
        engine::Input::InjectKeyUp(key);
        Frames(1);
    };
    press(engine::Key::Right);
    // The highlight is optional and is checked before it is read. Its starting cell is taken from
    // the game, so the test does not depend on where it first appears.
    ASSERT_TRUE(manager()->keyboardCursor());
    const GridPoint start = *manager()->keyboardCursor();
    press(engine::Key::Return);
    // Enter acts like a tap, so the tile becomes pending only after its pulse.
    Wait(0.5f);
    EXPECT_EQ(manager()->preSelectedPoint(), start);

    // The highlight is a frame inside its cell, unlike the selection's bubble.
    engine::GameObject* cursor = engine::GameObject::Find("KeyboardCursor");
    ASSERT_NE(cursor, nullptr);
    auto* frame = cursor->GetComponent<engine::LineRenderer>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(cursor->GetComponent<engine::SpriteRenderer>(), nullptr);
    const Rect cell = Cell(start).rect;
    // An empty frame would let the loop below pass without checking a single point.
    ASSERT_FALSE(frame->positions().empty());
    for (const engine::Vec3& p : frame->positions()) {
        // The comparisons are strict, so a point on the cell's border fails as well: the frame has
        // to lie wholly inside.
        EXPECT_TRUE(p.x > cell.x && p.x < cell.x + cell.width && p.y > cell.y && p.y < cell.y + cell.height)
            << p.x << "," << p.y;
    }
}

// The highlight stops at the board's edges, and Enter on an empty cell there
// does nothing.
TEST_F(GameSceneTest, TheHighlightStopsAtTheBoardsEdges) {
    StartLevel(20);
    auto press = [&](engine::Key key, int times) {
        for (int i = 0; i < times; ++i) {
            engine::Input::InjectKeyDown(key);
            Frames(1);
            engine::Input::InjectKeyUp(key);
            Frames(1);
        }
    };
    const int cols = manager()->columnCount();
    const int rows = manager()->rowCount();
    // A board of 8 by 10 would get 12 presses, enough to cross it from any cell and still push
    // against the edge.
    const int beyond = std::max(cols, rows) + 2;  // more presses than the board is wide or tall
    const struct {
        engine::Key key;
        GridPoint expected;
    } walks[] = {{engine::Key::Up, {-1, 0}},  // x stays where the highlight started
                 {engine::Key::Left, {0, 0}},
                 {engine::Key::Right, {cols - 1, 0}},
                 {engine::Key::Down, {cols - 1, rows - 1}},
                 {engine::Key::Left, {0, rows - 1}},
                 {engine::Key::Up, {0, 0}}};
    int emptyCorners = 0;
    for (const auto& walk : walks) {
        press(walk.key, beyond);
        ASSERT_TRUE(manager()->keyboardCursor());
        const GridPoint at = *manager()->keyboardCursor();
        EXPECT_EQ(at.y, walk.expected.y);
        if (walk.expected.x >= 0) {
            EXPECT_EQ(at.x, walk.expected.x);
        }
        // The first walk may stop away from a corner, and a corner that holds a tile would rightly
        // answer Enter. Both are left out of the empty cell check.
        if (walk.expected.x < 0 || Cell(at).blockType == BlockType_Fill) continue;
        ++emptyCorners;
        // The log is cleared for each corner, so the count below belongs to this press alone.
        engine::SoundLog::Clear();
        press(engine::Key::Return, 1);
        Wait(0.5f);
        EXPECT_EQ(SoundCount("pzmChoose"), 0) << at.x << "," << at.y;
        EXPECT_FALSE(manager()->preSelectedPoint());
    }
    // Without this check the test would pass unnoticed on a board whose corners are all filled.
    // The first corner is reached twice and may be counted twice, which does no harm here.
    EXPECT_GT(emptyCorners, 0) << "level 20 leaves corners of its grid empty";
}

TEST_F(GameSceneTest, LevelWithoutBoardReturnsToTheLevelSelectionWithAToast) {
    if (!engine::SceneManager::HasScene("LevelScene"))
        engine::SceneManager::Register("LevelScene", [] { engine::CreateObject("LevelSceneStandIn"); });
    // There is no board for level 999, and the number is also easy to recognise in the toast's
    // text.
    PlayerPrefs().SetInt(PreferenceKeys::kCurrentGameLevel, 999);
    engine::SceneManager::LoadSceneAsync("GameScene");
    Wait(0.3f);
    bool toast = false;
    // The toast is found by its text among the labels, so the test does not depend on the object's
    // name or place.
    engine::ForEachObject([&](engine::GameObject& object) {
        if (auto* label = object.GetComponent<engine::Label>();
            label && label->text.find("999") != std::string::npos)
            toast = true;
    });
    EXPECT_TRUE(toast);
    EXPECT_EQ(engine::GameObject::Find("spirte00"), nullptr);
    Wait(1.0f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LevelScene");
}

// Where every cell and tile view of the running level sits.
struct BoardLayout {
    // Cells are stored row by row and include the empty ones. Views are stored only for cells that
    // have one, so an index into one list does not fit the other.
    std::vector<Rect> cells;
    std::vector<engine::Vec3> views;  // position; z holds the view's scale
};

// The fixed order, rows first and then columns, lets two layouts of the same board be compared
// entry by entry.
BoardLayout LayoutOf(GameSceneHarness& game) {
    BoardLayout layout;
    for (int y = 0; y < game.manager()->rowCount(); ++y)
        for (int x = 0; x < game.manager()->columnCount(); ++x) {
            LiveBlockInfo& cell = *game.manager()->cellAt({x, y});
            layout.cells.push_back(cell.rect);
            if (engine::GameObject* view = cell.tileView())
                layout.views.push_back({view->position().x, view->position().y, view->localScale.x});
        }
    return layout;
}

void ExpectSameLayout(const BoardLayout& resized, const BoardLayout& fresh) {
    // The sizes are asserted first because the loops index both lists by the size of the fresh
    // one. A failed assertion leaves this helper but not the test that called it.
    ASSERT_EQ(resized.cells.size(), fresh.cells.size());
    ASSERT_EQ(resized.views.size(), fresh.views.size());
    for (size_t i = 0; i < fresh.cells.size(); ++i) {
        EXPECT_NEAR(resized.cells[i].x, fresh.cells[i].x, 1e-4f) << i;
        EXPECT_NEAR(resized.cells[i].y, fresh.cells[i].y, 1e-4f) << i;
        EXPECT_NEAR(resized.cells[i].width, fresh.cells[i].width, 1e-4f) << i;
    }
    for (size_t i = 0; i < fresh.views.size(); ++i)
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR((&resized.views[i].x)[axis], (&fresh.views[i].x)[axis], 1e-4f) << i << " axis " << axis;
}

// A window resized during a level lays the board out again by the rule a
// level started at the new size follows: no column is cut off, and taps,
// lines and tiles use the new cells.
TEST(BoardRelayout, AResizedLevelIsLaidOutAsOneStartedAtTheNewSize) {
    constexpr int kLevel = 30;
    // The window starts at 540 by 960. The new sizes make it larger in both directions, wider than
    // tall, and narrower at the same height.
    for (const auto& [w, h] : {std::pair{1536, 2048}, std::pair{1400, 900}, std::pair{400, 960}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // These outlive the inner block, so the first game is destroyed before the second harness
        // starts, while its layout and board remain for the comparison.
        BoardLayout resized;
        MapInfo board;
        {
            GameSceneHarness game(540, 960);
            ASSERT_TRUE(game.Start());
            ASSERT_TRUE(game.StartLevel(kLevel));
            // A tile picked before the resize stays picked, in its new place.
            const GridPoint picked = game.LiveTiles().front()->blockIndex;
            game.TapCell(picked);
            // The pulse has to be over before the layout is taken, since it changes the tile's
            // scale and the scale is part of what is compared.
            game.Wait(0.5f);
            ASSERT_TRUE(game.Resize(w, h));
            game.Frames(2);
            resized = LayoutOf(game);
            // The board is kept so that the second game can be given the same deal. Otherwise its
            // cells and tiles could differ for reasons unrelated to the window.
            board = *GameDataManager::BaseMapInfoByLevels(kLevel);
            EXPECT_EQ(game.manager()->preSelectedPoint(), picked);
            const engine::Vec3 screen =
                engine::Camera::main()->WorldToScreenPoint(game.Cell(picked).cellCentre());
            EXPECT_GT(screen.x, 0);
            EXPECT_LT(screen.x, static_cast<float>(w));
            game.TapCell(picked);  // hit-testing uses the new cells: the tap cancels
            game.Wait(0.5f);
            EXPECT_FALSE(game.manager()->preSelectedPoint().has_value());
        }
        GameSceneHarness fresh(w, h);
        ASSERT_TRUE(fresh.Start());
        // The stored board has to be in place before the level starts, because the start is what
        // lays it out.
        ASSERT_TRUE(GameDataManager::UpdateMapInfo(board));
        ASSERT_TRUE(fresh.StartLevel(kLevel));
        ExpectSameLayout(resized, LayoutOf(fresh));
    }
}

// A tile whose pulse is still running when the window changes (the pick's
// pulse, the answer of a second tap) comes to rest at the new tile size.
TEST(BoardRelayout, ATilePulsingThroughAResizeRestsAtTheNewSize) {
    GameSceneHarness game(540, 960);
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.StartLevel(30));
    const auto tiles = game.LiveTiles();
    const GridPoint first = tiles.front()->blockIndex;
    // The second tile has a different animationName, so the second tap does not offer two tiles
    // alike.
    const auto other = std::find_if(tiles.begin(), tiles.end(), [&](const LiveBlockInfo* tile) {
        return tile->animationName != tiles.front()->animationName;
    });
    ASSERT_NE(other, tiles.end());
    const GridPoint second = (*other)->blockIndex;
    // Both steps run in one level, so the second resize starts from 1536 by 2048 and happens with
    // the first tile already picked.
    const struct {
        GridPoint tap;
        int width, height;
    } steps[] = {{first, 1536, 2048}, {second, 1400, 900}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.width) + "x" + std::to_string(step.height));
        game.TapCell(step.tap);
        game.Frames(3);  // mid-pulse
        ASSERT_TRUE(game.Resize(step.width, step.height));
        game.Wait(0.6f);
        // The check covers the whole board and not just the tapped tile, as each tile must rest at
        // the scale that fits the current window.
        for (const LiveBlockInfo* tile : game.LiveTiles())
            EXPECT_NEAR(tile->tileView()->localScale.x, tile->TileScale(), 1e-4f)
                << tile->blockIndex.x << "," << tile->blockIndex.y;
    }
}

}  // namespace
}  // namespace PZMGame::testing
