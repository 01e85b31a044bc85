// The props in the real game scene: counts, grey buttons at zero, the
// exchange popup, the bomb, the reshuffle, the automatic match, and the cue
// on a board where nothing can be joined.
#include <map>

#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "logic/game_data_manager.h"
#include "tests/game/play/game_scene_fixture.h"

namespace PZMGame::testing {
namespace {

// Tallies tiles by animal. An animal with no tile left has no entry at all, so count(name) tells
// whether it is gone, and two equal tallies mean that no animal was lost or swapped, wherever the
// tiles now lie. The name is dereferenced, so pass only tiles that still have one, as those from
// LiveTiles() do.
std::map<std::string, int> AnimalCounts(const std::vector<const LiveBlockInfo*>& tiles) {
    std::map<std::string, int> counts;
    for (const LiveBlockInfo* tile : tiles) ++counts[*tile->animationName];
    return counts;
}

TEST_F(GameSceneTest, EachPropAtZeroOpensTheExchangePopup) {
    const struct {
        const char* button;
        const char* key;
    } props[] = {{"RefreshBtn", PreferenceKeys::kRefreshMap},
                 {"AutoConnectBtn", PreferenceKeys::kAutoConnect},
                 {"UseBombBtn", PreferenceKeys::kUseBomb}};
    // The zeros are stored before the level starts, so the buttons are already grey and read "0"
    // when the loop first looks at them.
    for (const auto& prop : props) PlayerPrefs().SetInt(prop.key, 0);
    StartLevel(1);
    for (const auto& prop : props) {
        SCOPED_TRACE(prop.button);
        auto* icon =
            engine::GameObject::Find(std::string(prop.button) + "/Icon")->GetComponent<engine::Image>();
        ASSERT_TRUE(icon->material);
        EXPECT_EQ(icon->material->shading, engine::Shading::Greyscale);
        EXPECT_EQ(LabelText(std::string(prop.button) + "/CircleBg/Text"), "0");
        // Taken before the press, to show afterwards that a refused prop moved and removed no
        // tile.
        const auto before = AnimalCounts(LiveTiles());
        // Without clearing, the second and third rounds would also count the warnings of the
        // rounds before.
        engine::SoundLog::Clear();
        Press(prop.button);
        EXPECT_EQ(SoundCount("pzmWarning"), 1);
        EXPECT_EQ(manager()->gameStatus, GameStatus::Popup);
        EXPECT_EQ(manager()->gamePropStatus, GamePropStatus::GamePropNone);
        // With the ads code installed, its component renames the popup
        // "GameExchange" so that the host can address it.
        const std::string popup = TopPopupName();
        EXPECT_TRUE(popup == "GameExchangePopup" || popup == "GameExchange") << popup;
        EXPECT_NE(engine::GameObject::Find(popup + "/WatchAdBtn"), nullptr);
        EXPECT_EQ(AnimalCounts(LiveTiles()), before);
        EXPECT_EQ(PlayerPrefs().GetInt(prop.key), 0);
        Press("CloseBtn");
        EXPECT_EQ(manager()->gameStatus, GameStatus::Normal);
        // Play resumes at once on closing, but the popup takes about half a second to go. The wait
        // keeps the old one from being found as the top popup in the next round.
        Wait(0.6f);
    }
}

TEST_F(GameSceneTest, TheAdsLinkFillsTheExchangePopupAndItsGrantResumesPlay) {
    // An ads link that shows nothing: it notes which prop was offered and keeps the callback, so
    // the test itself decides when the prop is granted.
    struct ExchangeOnly : GameSceneAds {
        std::function<void(GamePropStatus)> grant;
        GamePropStatus offered = GamePropStatus::GamePropNone;
        void ShowInterstitialAds(const std::string&) override {}
        void ReportInterstitialShown() override {}
        void InstallExchange(engine::GameObject&, GamePropStatus type,
                             std::function<void(GamePropStatus)> granted) override {
            offered = type;
            grant = std::move(granted);
        }
    } ads;
    PlayerPrefs().SetInt(PreferenceKeys::kUseBomb, 0);
    StartLevel(1);
    // The real link is kept and put back right after the press. The test's link lives on the
    // stack, and the manager must not be left pointing at it when the test ends.
    GameSceneAds* wired = manager()->ads;
    EXPECT_NE(wired, nullptr) << "content wires the online link";
    manager()->ads = &ads;
    Press("UseBombBtn");
    manager()->ads = wired;
    EXPECT_EQ(ads.offered, GamePropStatus::GamePropBomb);
    ASSERT_TRUE(ads.grant);
    // The callback carries only the prop's type, so the new count is stored first. The label can
    // then read "1" once the grant resumes play.
    PlayerPrefs().SetInt(PreferenceKeys::kUseBomb, 1);
    ads.grant(GamePropStatus::GamePropBomb);
    EXPECT_EQ(manager()->gameStatus, GameStatus::Normal);
    EXPECT_EQ(LabelText("UseBombBtn/CircleBg/Text"), "1");
}

TEST_F(GameSceneTest, BombRemovesEveryTileOfOneAnimal) {
    PlayerPrefs().SetInt(PreferenceKeys::kUseBomb, 2);
    StartLevel(12);
    Press("UseBombBtn");
    EXPECT_EQ(manager()->gamePropStatus, GamePropStatus::GamePropBomb);
    EXPECT_EQ(PlayerPrefs().GetInt(PreferenceKeys::kUseBomb), 2) << "arming costs nothing";
    EXPECT_EQ(SoundCount("pzmSelectbomb"), 1);

    // A tap beside the board leaves the bomb armed.
    engine::Input::InjectTap(5, static_cast<float>(height_) / 2);
    Frames(1);
    EXPECT_EQ(manager()->gamePropStatus, GamePropStatus::GamePropBomb);

    // While armed, the bomb's button beats.
    engine::GameObject* bombButton = engine::GameObject::Find("UseBombBtn");
    // Starts at the resting scale, so a button that never grows leaves it at 1 and fails the check
    // below.
    float largest = 1;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        largest = std::max(largest, bombButton->localScale.x);
    }
    EXPECT_GT(largest, 1.05f);

    const LiveBlockInfo* target = LiveTiles().front();
    // Copied, not referenced: removing the tile clears its name, and the checks after the tap
    // still need it.
    const std::string animal = *target->animationName;
    const int sameAnimal = AnimalCounts(LiveTiles())[animal];
    const int tilesBefore = manager()->RemainingCount();
    TapCell(target->blockIndex);
    EXPECT_EQ(SoundCount("pzmUsingbomb"), 1);
    EXPECT_EQ(AnimalCounts(LiveTiles()).count(animal), 0u);
    EXPECT_EQ(manager()->RemainingCount(), tilesBefore - sameAnimal);
    EXPECT_EQ(manager()->RemovedCount(), sameAnimal);
    // A bombed tile earns 50, so four of them earn 200, as much as the single pair in the
    // automatic match test.
    EXPECT_EQ(manager()->currentScore, 50 * sameAnimal);
    EXPECT_EQ(manager()->gamePropStatus, GamePropStatus::GamePropNone);
    // The prop is spent only now, on the hit: 2 while armed, 1 after.
    EXPECT_EQ(PlayerPrefs().GetInt(PreferenceKeys::kUseBomb), 1);
    EXPECT_EQ(LabelText("UseBombBtn/CircleBg/Text"), "1");
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("lineAnimation"), nullptr) << "no line for the bomb";
    EXPECT_EQ(bombButton->localScale.x, 1.0f) << "used, the bomb's button is still again";
}

TEST_F(GameSceneTest, ReshuffleKeepsCellsAndAnimalsAndDropsThePendingTile) {
    PlayerPrefs().SetInt(PreferenceKeys::kRefreshMap, 2);
    StartLevel(12);
    std::vector<GridPoint> cells;
    // The cells are kept in the order LiveTiles() gives them, so the list taken after the
    // reshuffle can be compared element by element.
    for (const LiveBlockInfo* tile : LiveTiles()) cells.push_back(tile->blockIndex);
    const auto animals = AnimalCounts(LiveTiles());
    const GridPoint pending = cells.front();
    TapCell(pending);
    // Gives the tap time to be judged, so that the tile really is pending when the reshuffle
    // comes.
    Wait(0.5f);
    ASSERT_EQ(manager()->preSelectedPoint(), pending);

    Press("RefreshBtn");
    EXPECT_EQ(SoundCount("pzmRefresh"), 1);
    // The pending cell may hold another animal after the reshuffle, so the selection must go both
    // from the manager and from the cell itself.
    EXPECT_FALSE(manager()->preSelectedPoint());
    EXPECT_FALSE(Cell(pending).selected);
    std::vector<GridPoint> after;
    for (const LiveBlockInfo* tile : LiveTiles()) after.push_back(tile->blockIndex);
    EXPECT_EQ(after, cells);
    EXPECT_EQ(AnimalCounts(LiveTiles()), animals);
    EXPECT_EQ(PlayerPrefs().GetInt(PreferenceKeys::kRefreshMap), 1);
    // The picture must follow the new name. If only the names were dealt anew, the player would
    // see one animal and the matching would use another.
    for (const LiveBlockInfo* tile : LiveTiles()) {
        auto* animal =
            tile->tileView()->FindChild("animationSpriteRender")->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(animal->sprite->name, LiveBlockInfo::AnimalSpritePath(*tile->animationName));
    }
}

TEST_F(GameSceneTest, AutomaticMatchRemovesTheFirstJoinablePairInRowOrder) {
    PlayerPrefs().SetInt(PreferenceKeys::kAutoConnect, 1);
    StartLevelWithJoinablePair(12);
    // Looked up before the press, while the pair is still on the board. The test holds only as
    // long as FindPair and the automatic match search in the same order.
    const auto first = FindPair(true);
    ASSERT_TRUE(first);
    Press("AutoConnectBtn");
    EXPECT_TRUE(Cell(first->a).removed);
    EXPECT_TRUE(Cell(first->b).removed);
    EXPECT_EQ(manager()->currentScore, 200);
    EXPECT_EQ(PlayerPrefs().GetInt(PreferenceKeys::kAutoConnect), 0);
    EXPECT_EQ(LabelText("AutoConnectBtn/CircleBg/Text"), "0");
    EXPECT_NE(engine::GameObject::Find("lineAnimation"), nullptr);
}

// Two animals crossed on a 2 x 2 board: neither pair can be joined.
MapInfo CrossedBoard(int level) {
    MapInfo board;
    board.gameLevels = level;
    // Equal animals sit on a diagonal, and both corners a line could turn at hold the other
    // animal.
    const char* names[2][2] = {{"Cow", "Pig"}, {"Pig", "Cow"}};
    for (int row = 0; row < 2; ++row) {
        // The reference stays valid for this row only: the next emplace_back may move the rows.
        auto& cells = board.m_blockBaseInfoList.emplace_back();
        for (int col = 0; col < 2; ++col)
            cells.push_back({BlockType_Fill, std::string(names[row][col]), row, col});
    }
    return board;
}

TEST_F(GameSceneTest, StuckBoardMakesTheReshuffleButtonPulseUntilTheBoardChanges) {
    PlayerPrefs().SetInt(PreferenceKeys::kUseBomb, 1);
    // The board is saved before the level starts, so that level 7 plays this one.
    ASSERT_TRUE(GameDataManager::UpdateMapInfo(CrossedBoard(7)));
    StartLevel(7);
    Frames(2);
    EXPECT_TRUE(manager()->isStuckCueOn());
    engine::GameObject* refresh = engine::GameObject::Find("RefreshBtn");
    float largest = 1;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        largest = std::max(largest, refresh->localScale.x);
    }
    EXPECT_GT(largest, 1.03f);
    EXPECT_LT(largest, 1.1f) << "gently";

    Press("UseBombBtn");
    // The bomb on the Cow at 0,0 also takes the one at 1,1. Both corners between the two Pigs are
    // then empty, so a line can turn there and the board is no longer stuck.
    TapCell({0, 0});
    Frames(2);
    EXPECT_FALSE(manager()->isStuckCueOn()) << "the two left can be joined";
    EXPECT_EQ(refresh->localScale.x, 1.0f);
    EXPECT_EQ(manager()->gameStatus, GameStatus::Normal) << "the cue changes nothing else";
}

TEST_F(GameSceneTest, BoardWithFewerThanFourKindsLeavesGoalSlotsEmpty) {
    ASSERT_TRUE(GameDataManager::UpdateMapInfo(CrossedBoard(8)));
    StartLevel(8);
    // The crossed board has two Cows and two Pigs, so two slots read "2" and the other two have
    // nothing to show.
    EXPECT_EQ(LabelText("TopBar/Goals/Goal1/Count"), "2");
    EXPECT_EQ(LabelText("TopBar/Goals/Goal2/Count"), "2");
    EXPECT_EQ(LabelText("TopBar/Goals/Goal3/Count"), "");
    auto* empty = engine::GameObject::Find("TopBar/Goals/Goal4/Animal")->GetComponent<engine::Image>();
    EXPECT_FALSE(empty->enabled());
}

}  // namespace
}  // namespace PZMGame::testing
