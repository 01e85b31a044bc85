/*
 * Runs the level map without a window and checks what the player would see and what is left on
 * disk. Saved stars are the input: the scene works out from them which levels are open, so tests
 * write them before LoadScene. LookOf reads a button back as a plain ButtonLook and checks on the
 * way that its parts agree, and UnlockedLevels does so for the whole map. Tests that close a popup
 * run the clock on before they go further, since a popup leaves the list of open ones at once but
 * the screen only later.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/animator.h"
#include "engine/core/input.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"

#include "game/common/toast_registry.h"
#include "game/shell/game_level_btn_prefab.h"
#include "game/shell/level_map_tables.h"
#include "game/shell/play_popup_object.h"
#include "game/shell/play_popup_script.h"
#include "logic/pzm_extensions.h"
#include "tests/game/shell/scene_fixture.h"

namespace {

using PZMGame::GameLevelBtnPrefab;
namespace LevelMap = PZMGame::LevelMap;

// How one level button looks.
struct ButtonLook {
    bool unlocked = false;
    // Empty on a locked button, which shows an animal head instead.
    std::string number;
    std::vector<std::string> stars;  // sprite paths of the three star icons (unlocked only)
    std::string head;                // animal head (locked only)
};

// Gives an empty string for a missing object, a missing Image or an Image without a sprite, so a
// wrong path shows up as a failed comparison and not as a crash.
std::string SpriteOf(engine::GameObject* object) {
    auto* image = object != nullptr ? object->GetComponent<engine::Image>() : nullptr;
    return image != nullptr && image->sprite ? image->sprite->name : std::string();
}

// Reads one button from its child objects. The checks inside report into the calling test, so a
// button whose parts contradict each other fails whichever test looks at it. A missing button
// gives the default look, which counts as locked; tests that need the button to exist must ask for
// it themselves.
ButtonLook LookOf(int level) {
    engine::GameObject* button = engine::GameObject::Find("btn" + std::to_string(level));
    ButtonLook look;
    if (button == nullptr) return look;
    auto* opener = button->FindChild("Button")->GetComponent<PZMGame::PlayPopupScript>();
    // What a tap will do decides whether the level counts as open. The pictures are then held
    // against it, so a button cannot look open and act locked.
    look.unlocked = opener->active;
    EXPECT_EQ(opener->gameLevels, level);
    look.number = button->FindChild("Button/LevelText")->GetComponent<engine::Label>()->text;
    const bool starsShown = button->FindChild("Stars")->activeSelf();
    const bool headShown = button->FindChild("Button/AnimalIcon")->activeSelf();
    const bool lockShown = button->FindChild("Lock")->activeSelf();
    EXPECT_EQ(starsShown, look.unlocked) << level;
    EXPECT_EQ(headShown, !look.unlocked) << level;
    EXPECT_EQ(lockShown, !look.unlocked) << level;
    if (look.unlocked) {
        for (const char* star : {"Stars/Star1/Icon", "Stars/Star2/Icon", "Stars/Star3/Icon"})
            look.stars.push_back(SpriteOf(button->FindChild(star)));
        EXPECT_EQ(SpriteOf(button->FindChild("WhiteBorder")), GameLevelBtnPrefab::kRingUnlocked);
    } else {
        look.head = SpriteOf(button->FindChild("Button/AnimalIcon/Icon"));
        EXPECT_EQ(SpriteOf(button->FindChild("WhiteBorder")), GameLevelBtnPrefab::kRingLocked);
        EXPECT_EQ(SpriteOf(button->FindChild("Button")), GameLevelBtnPrefab::kDiscLocked);
    }
    return look;
}

// The pictures expected for a number of stars, filled from the left: Stars(2) is earned, earned,
// missed.
std::vector<std::string> Stars(int earned) {
    std::vector<std::string> stars;
    for (int i = 0; i < 3; ++i) stars.push_back(i < earned ? GameLevelBtnPrefab::kStarEarned : GameLevelBtnPrefab::kStarMissed);
    return stars;
}

std::set<int> UnlockedLevels() {
    std::set<int> open;
    for (int level = 1; level <= LevelMap::kLevels; ++level)
        if (LookOf(level).unlocked) open.insert(level);
    return open;
}

class LevelSceneTest : public shelltest::SceneTest {};

TEST_F(LevelSceneTest, FirstStartOpensLevelOneWithGreyStarsAndLocksTheRestWithTheirHeads) {
    LoadScene("LevelScene");
    const ButtonLook first = LookOf(1);
    EXPECT_TRUE(first.unlocked);
    EXPECT_EQ(first.number, "1");
    EXPECT_EQ(first.stars, Stars(0));
    EXPECT_EQ(SpriteOf(LevelButton(1)->FindChild("Button")), "Images/Buttons/Circle/VRBCircleButton-Yellow");
    for (int level = 2; level <= LevelMap::kLevels; ++level) {
        const ButtonLook look = LookOf(level);
        // The heads repeat every ten levels: level 2 takes slot 1, level 10 slot 9 and level 11
        // slot 0 again.
        const size_t slot = static_cast<size_t>((level - 1) % 10);
        EXPECT_FALSE(look.unlocked) << level;
        EXPECT_EQ(look.number, "") << level;
        EXPECT_EQ(look.head, std::string(GameLevelBtnPrefab::kHeadFolder) + LevelMap::kAnimalHeads[slot]) << level;
    }
}

TEST_F(LevelSceneTest, ButtonsSitAtTheirTabulatedPlacesInTheirSections) {
    LoadScene("LevelScene");
    for (int section = 1; section <= LevelMap::kSections; ++section) {
        for (int slot = 0; slot < LevelMap::kSlots; ++slot) {
            const int level = LevelMap::LevelOf(section, slot);
            engine::GameObject* button = LevelButton(level);
            ASSERT_NE(button, nullptr) << level;
            // The places in the table are relative to the section, so a button under the wrong
            // parent would pass the position check and still stand elsewhere on the map.
            EXPECT_EQ(button->parent(), Find("Canvas/ScrollView/Viewport/Content/Map" + std::to_string(section) + "/LevelBtns"));
            // Sections count from 1 and slots from 0, so section 1, slot 0 reads entry [0][0].
            const engine::Vec2 expected = LevelMap::kButtonPositions[static_cast<size_t>(section - 1)][static_cast<size_t>(slot)];
            EXPECT_EQ(button->localPosition, engine::Vec3(expected.x, expected.y, 0)) << level;
            EXPECT_EQ(button->localScale, engine::Vec3(1, 1, 1)) << level;
        }
    }
}

TEST_F(LevelSceneTest, AWinOpensTheNextLevelOnlyAcrossSectionsToo) {
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> wins;  // level, stars
        // Level 1 is open in every case; besides it, a level with stars and the one after it are
        // open. Stars on level 5 alone give 1, 5 and 6, while 2 to 4 stay locked. After level 90
        // there is nothing more to open.
        std::set<int> open;
        std::vector<std::pair<int, int>> shownStars;  // level, stars shown
    } cases[] = {
        {"level 10 won with one star", {{10, 1}}, {1, 10, 11}, {{10, 1}, {11, 0}}},
        {"a level with stars after one without", {{5, 2}}, {1, 5, 6}, {{5, 2}, {6, 0}}},
        {"a chain", {{1, 3}, {2, 2}, {3, 1}}, {1, 2, 3, 4}, {{1, 3}, {2, 2}, {3, 1}, {4, 0}}},
        {"the last level", {{89, 1}, {90, 3}}, {1, 89, 90}, {{90, 3}}},
    };
    for (const auto& c : cases) {
        for (const auto& [level, stars] : c.wins) SaveStars(level, stars);
        LoadScene("LevelScene");
        EXPECT_EQ(UnlockedLevels(), c.open) << c.name;
        for (const auto& [level, stars] : c.shownStars) EXPECT_EQ(LookOf(level).stars, Stars(stars)) << c.name;
        for (const auto& [level, stars] : c.wins) {
            (void)stars;
            // The saved boards carry the stars. Left in place, level 10 of the first case would
            // keep 10 and 11 open in the second.
            std::filesystem::remove(PZMGame::GameDataManager::MapInfoPersistencePath(level));
        }
    }
}

TEST_F(LevelSceneTest, OpeningAPlayPopupSavesTheBoardAndStoresTheLevel) {
    SaveStars(6, 1);  // opens 7
    LoadScene("LevelScene");
    EXPECT_FALSE(std::filesystem::exists(PZMGame::GameDataManager::MapInfoPersistencePath(7)));
    Press(LevelButton(7)->FindChild("Button"));
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"PlayPopup"});
    EXPECT_EQ(PZMGame::PlayerPrefs().GetInt("currentGameLevel"), 7);

    // Read back from the saved data, to show that the press itself dealt and stored a board.
    const auto board = PZMGame::GameDataManager::BaseMapInfoByLevels(7);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->starObtained, 0);
    engine::GameObject* popup = Find("PopupCanvas/PlayPopup");
    EXPECT_EQ(popup->FindChild("PopupBgView/Title/LevelTitleText")->GetComponent<engine::Label>()->text, "Level 7");
    EXPECT_EQ(popup->FindChild("PlayBtn/Text")->GetComponent<engine::Label>()->text, "Play");
    // Each entry holds an animal's name and its number of tiles, both as text, with the most
    // frequent animal first.
    const auto ranking = PZMGame::PZMExtensions::AnimationNameInvertedOrder(board->m_blockBaseInfoList);
    // Stops the test before the loop reads four entries that may not be there.
    ASSERT_GE(ranking.size(), 4u);
    for (size_t slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(SpriteOf(popup->FindChild(PZMGame::PlayPopupObject::kGoalItemPaths[slot])),
                  "Images/Icons/Game/Animals/" + ranking[slot][0] + "/VRBEyesOpen");
        EXPECT_EQ(popup->FindChild(PZMGame::PlayPopupObject::kGoalAmountPaths[slot])->GetComponent<engine::Label>()->text,
                  ranking[slot][1]);
        if (slot > 0) {
            // Compared as numbers: as text, "9" would come after "10".
            EXPECT_GE(std::stoi(ranking[slot - 1][1]), std::stoi(ranking[slot][1]));
        }
    }

    // Closing without playing keeps what the popup stored; level 7 stays without stars.
    Press(popup->FindChild("CloseBtn"));
    Run(0.6f);
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(PZMGame::PlayerPrefs().GetInt("currentGameLevel"), 7);
    LoadScene("LevelScene");
    EXPECT_EQ(LookOf(7).stars, Stars(0));
    // A saved board without stars is no win, so having opened level 7 must not unlock level 8.
    EXPECT_FALSE(LookOf(8).unlocked);
}

TEST_F(LevelSceneTest, ThePlayPopupTintsTheStarsOfTheLastWin) {
    // Makes sure level 3 has a saved board, since the next line dereferences the result without
    // asking.
    PZMGame::GameDataManager::PreloadGameMap(3);
    auto board = *PZMGame::GameDataManager::BaseMapInfoByLevels(3);
    // Stars of its own are enough to open level 3, although levels 1 and 2 were never won.
    board.starObtained = 2;
    ASSERT_TRUE(PZMGame::GameDataManager::UpdateMapInfo(board));
    LoadScene("LevelScene");
    Press(LevelButton(3)->FindChild("Button"));
    auto* popup = Find("PopupCanvas/PlayPopup")->GetComponent<PZMGame::PlayPopupObject>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->leftStarImage->color, popup->enabledColor);
    EXPECT_EQ(popup->middleStarImage->color, popup->enabledColor);
    EXPECT_EQ(popup->rightStarImage->color, popup->disabledColor);
    // If both colours were the same, the three checks above could not tell an earned star from a
    // missed one.
    EXPECT_NE(popup->enabledColor, popup->disabledColor);
}

TEST_F(LevelSceneTest, ALockedLevelOpensTheNoticeAndTouchesNothing) {
    LoadScene("LevelScene");
    Press(LevelButton(2)->FindChild("Button"));
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"LockedPopup"});
    // Neither a board nor the current level is stored, in contrast to the press on an open level.
    EXPECT_FALSE(std::filesystem::exists(PZMGame::GameDataManager::MapInfoPersistencePath(2)));
    EXPECT_FALSE(PZMGame::PlayerPrefs().HasKey("currentGameLevel"));
    Press(Find("PopupCanvas/LockedPopup/CloseBtn"));
    Run(0.6f);
    EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(LevelSceneTest, ALevelWhoseBoardCannotBeMadeSaysSoInsteadOfAnEmptyPopup) {
    SetDeviceLanguage("zh_cn");
    LoadScene("LevelScene");
    // The level map files vanish (a broken installation): nothing can be dealt.
    PZMGame::SetDataFolders({assets_.path(), data_.path()});
    Press(LevelButton(1)->FindChild("Button"));
    EXPECT_TRUE(OpenPopups().empty());
    // The notice says that the level failed to load, in the device language set above.
    EXPECT_EQ(pzmtoast::VisibleTexts(), std::vector<std::string>{"关卡加载失败！"});
    // A failed opening leaves no trace: the current level stays unset and no board file is
    // written.
    EXPECT_FALSE(PZMGame::PlayerPrefs().HasKey("currentGameLevel"));
    EXPECT_FALSE(std::filesystem::exists(PZMGame::GameDataManager::MapInfoPersistencePath(1)));
}

TEST_F(LevelSceneTest, ClosingAPopupTwiceDestroysItOnceHalfASecondAfterTheFirstClose) {
    LoadScene("LevelScene");
    Press(LevelButton(1)->FindChild("Button"));
    engine::GameObject* popupObject = Find("PopupCanvas/PlayPopup");
    ASSERT_NE(popupObject, nullptr);
    // Refs and not plain pointers, because both objects are asked about again after their
    // destruction.
    const engine::ObjectRef popup = popupObject;
    auto* popupComponent = popupObject->GetComponent<PZMGame::PopupObject>();
    const engine::ObjectRef background = popupComponent->m_background;
    ASSERT_TRUE(background);
    // The background sits directly below its popup among the siblings, so it covers what lies
    // under the popup but not the popup itself.
    EXPECT_EQ(background->GetSiblingIndex() + 1, popup->GetSiblingIndex());
    Run(0.4f);  // fully open

    int destroyed = 0;
    // The counter writes into a local variable, which outlives the popup here because the popup is
    // gone before the test ends.
    popupObject->AddComponent<shelltest::DestroyCounter>(&destroyed);
    popupComponent->Close();
    Run(0.25f);
    popupComponent->Close();  // no restart, no second destruction
    EXPECT_EQ(popup->GetComponent<engine::Animator>()->CurrentStateName(), "Close");
    Run(0.2f);  // 0.45 s after the first close
    EXPECT_TRUE(popup);
    Run(0.1f);
    // Now 0.55 s after the first close but only 0.3 s after the second. Had the second one
    // restarted the clock, the popup would have stayed until 0.75 s.
    EXPECT_FALSE(popup);
    EXPECT_FALSE(background);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(LevelSceneTest, ATapOpensAButtonButADragOverItScrollsTheMapAndOpensNothing) {
    LoadScene("LevelScene");
    engine::GameObject* tap = LevelButton(1)->FindChild("Button");
    app_->Tap(ScreenPointOf(tap));
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"PlayPopup"});
    Press(Find("PopupCanvas/PlayPopup/CloseBtn"));
    // The closing popup must be gone before the drag, which is meant for the map beneath it.
    Run(0.6f);

    engine::GameObject* content = Find("Canvas/ScrollView/Viewport/Content");
    const engine::Vec3 before = content->position();
    const engine::Vec2 start = ScreenPointOf(tap);
    // The map opens at its bottom: dragging down shows the levels above.
    app_->Drag(start, {start.x, start.y + 150}, 12);
    Run(2.0f);  // inertia runs out
    EXPECT_TRUE(OpenPopups().empty());
    // Screen points grow downwards but world positions grow upwards, so a drag of 150 pixels down
    // makes the content's y smaller.
    EXPECT_LT(content->position().y, before.y);
}

TEST_F(LevelSceneTest, TheMouseWheelScrollsTheMap) {
    LoadScene("LevelScene");
    engine::GameObject* content = Find("Canvas/ScrollView/Viewport/Content");
    const float before = content->position().y;
    // The wheel acts on what is under the pointer, so the pointer is first put over the map.
    engine::Input::InjectPointerMove(540, 1000);
    engine::Input::InjectScroll(0, 3);  // wheel up: towards the higher levels
    Run(0.5f);
    EXPECT_LT(content->position().y, before);
    EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(LevelSceneTest, EscapeClosesTheTopPopupThenLeavesForHomeWhereItAsksBeforeQuitting) {
    LoadScene("LevelScene");
    Press(LevelButton(2)->FindChild("Button"));  // the locked notice
    Press(LevelButton(1)->FindChild("Button"));  // the play popup over it
    // The list runs from the bottom popup to the top one. The extra brackets keep the macro from
    // splitting it at the comma.
    EXPECT_EQ(OpenPopups(), (std::vector<std::string>{"LockedPopup", "PlayPopup"}));
    // One full key stroke. The key is released and a frame stepped each time, so that the next
    // call counts as a new press and not as a key still held.
    auto escape = [&] {
        engine::Input::InjectKeyDown(engine::Key::Escape);
        app_->Step(1);
        engine::Input::InjectKeyUp(engine::Key::Escape);
        app_->Step(1);
    };
    escape();
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"LockedPopup"});
    escape();
    EXPECT_TRUE(OpenPopups().empty());
    // Lets the closing popups go before the next key stroke, which now has no popup to close and
    // so leaves the scene.
    Run(0.6f);
    escape();
    Run(0.1f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "HomeScene");
    EXPECT_FALSE(app_->runtime().quitRequested());
    // Home asks first: the back key opens the question, and closes it again.
    escape();
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"QuitPopup"});
    EXPECT_FALSE(app_->runtime().quitRequested());
    escape();
    EXPECT_TRUE(OpenPopups().empty());
    Run(0.6f);
    EXPECT_FALSE(app_->runtime().quitRequested());
    escape();
    // Lets the question open fully before its button is pressed.
    Run(0.5f);
    Press(Find("PopupCanvas/QuitPopup/QuitBtn"));
    EXPECT_TRUE(app_->runtime().quitRequested());
}

TEST_F(LevelSceneTest, TheCurrentLevelIsMarkedWithAGlowAndABouncingPointer) {
    // Pairs of levels won and the level then marked, which is the next one to play. The third pair
    // crosses from the first section into the second.
    for (const auto& [won, marked] : {std::pair{0, 1}, std::pair{4, 5}, std::pair{10, 11}}) {
        for (int level = 1; level <= won; ++level) SaveStars(level, 2);
        LoadScene("LevelScene");
        engine::GameObject* marker = Find("CurrentLevelMarker");
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->parent(), LevelButton(marked)) << won << " won";
        // The first sibling is drawn first, so the glow lies behind the rest of the button.
        EXPECT_EQ(marker->GetSiblingIndex(), 0) << "under the button's own pictures";
        engine::GameObject* pointer = marker->FindChild("Pointer");
        // Both ends start at the same height, so a pointer that stands still gives a span of 0.
        float lowest = pointer->localPosition.y, highest = lowest;
        for (int frame = 0; frame < 60; ++frame) {  // a second: more than one bounce
            app_->Step(1);
            lowest = std::min(lowest, pointer->localPosition.y);
            highest = std::max(highest, pointer->localPosition.y);
        }
        EXPECT_GT(highest - lowest, 12) << "the pointer bounces";
    }
}

// A resize scales the map to the new width; the level that was in the
// middle of the view stays there instead of another section showing.
TEST_F(LevelSceneTest, AResizedViewKeepsTheSameLevelInTheMiddle) {
    // Wins on 1 to 43 open level 44, the one the map then centres on.
    for (int won = 1; won < 44; ++won) SaveStars(won, 1);
    LoadScene("LevelScene");
    // A share of the height and not pixels, so that screens of different sizes compare: 960 of
    // 1920 and 1170 of 2340 are both 0.5.
    const auto heightShare = [&](int level, float height) { return ScreenPointOf(LevelButton(level)).y / height; };
    const float before = heightShare(44, 1920);
    EXPECT_NEAR(before, 0.5f, 0.1f);
    // The last size is the first one again, so a shift that adds up over several resizes would
    // show.
    for (const auto& [w, h] : {std::pair{1536, 2048}, std::pair{1080, 2340}, std::pair{1080, 1920}}) {
        ASSERT_TRUE(app_->Resize(w, h));
        app_->Step(2);
        EXPECT_NEAR(heightShare(44, static_cast<float>(h)), before, 0.03f) << w << "x" << h;
    }
}

// On a first start the map rests at its bottom, level 1 just above the
// edge; a resize keeps it resting there, so the one level to play stays in
// view instead of sinking below the screen.
TEST_F(LevelSceneTest, AMapRestingAtItsBottomStaysThereThroughAResize) {
    LoadScene("LevelScene");
    // An upright tablet, the same tablet on its side, and a small phone.
    for (const auto& [w, h] : {std::pair{1536, 2048}, std::pair{2048, 1536}, std::pair{540, 960}}) {
        ASSERT_TRUE(app_->Resize(w, h));
        app_->Step(2);
        const engine::Vec2 at = ScreenPointOf(LevelButton(1));
        // Screen points count from the top, so on a screen 960 high the button must lie between
        // 480 and 912.
        EXPECT_GT(at.y, 0.5f * static_cast<float>(h)) << w << "x" << h << ": near the bottom";
        EXPECT_LT(at.y, 0.95f * static_cast<float>(h)) << w << "x" << h << ": on screen";
    }
}

TEST_F(LevelSceneTest, TheMapOpensOnTheHighestOpenLevel) {
    for (int level : {1, 11, 21, 31, 44}) {
        // The stars add up over the rounds: each one wins every level below the next, and level 1
        // needs no win at all.
        for (int won = 1; won < level; ++won) SaveStars(won, 1);
        LoadScene("LevelScene");
        const engine::Vec2 at = ScreenPointOf(LevelButton(level));
        EXPECT_GT(at.y, 200) << level;  // below the top strip
        EXPECT_LT(at.y, 1920 - 100) << level;
    }
}

TEST_F(LevelSceneTest, UnlockedWithStarsOutOfRangeKeepsTheStarPictures) {
    LoadScene("LevelScene");
    auto* look = LevelButton(3)->GetComponent<GameLevelBtnPrefab>();
    // Two stars are set first because they differ from what the scene loaded, so the check after
    // the next call can tell kept pictures from reset ones.
    look->levelBtnInfo(true, 3, 2, "VRBDevil", "VRBCircleButton-Teal");
    EXPECT_EQ(LookOf(3).stars, Stars(2));
    // Four stars have no picture. The star icons keep the two from before, while the number and
    // the disc are still set as asked.
    look->levelBtnInfo(true, 3, 4, "VRBDevil", "VRBCircleButton-Teal");
    const ButtonLook after = LookOf(3);
    EXPECT_TRUE(after.unlocked);
    EXPECT_EQ(after.number, "3");
    EXPECT_EQ(after.stars, Stars(2));
    EXPECT_EQ(SpriteOf(LevelButton(3)->FindChild("Button")), "Images/Buttons/Circle/VRBCircleButton-Teal");
}

}  // namespace

namespace {

// Level 1 is four columns wide on a tablet and three on a phone.
TEST_F(LevelSceneTest, ALevelDealtFromTheMapReadsTheMapsOfTheRealScreenFromTheFirstFrameAndAfterAResize) {
    // The old app is torn down before the new one is built, so that two never exist side by side.
    // A plain assignment would build the second first.
    app_.reset();
    app_ = std::make_unique<engine::HeadlessApp>(engine::HeadlessOptions{.width = 1536, .height = 2048});
    ASSERT_TRUE(app_->ok());
    // The new app gets the content registered again before its first scene is loaded.
    content::RegisterAll();
    LoadScene("LevelScene");
    Press(LevelButton(1)->FindChild("Button"));
    auto board = PZMGame::GameDataManager::BaseMapInfoByLevels(1);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->colCount(), 4) << "a tablet deals from the tablet's map";

    Press(Find("PopupCanvas/PlayPopup/CloseBtn"));
    Run(0.6f);
    // A saved board is kept when its level is opened again. Without removing it, the second popup
    // would show the tablet's four columns whatever the screen.
    std::filesystem::remove(PZMGame::GameDataManager::MapInfoPersistencePath(1));
    ASSERT_TRUE(app_->Resize(1080, 1920));
    // One frame for the new size to take effect before the board is dealt.
    app_->Step(1);
    Press(LevelButton(1)->FindChild("Button"));
    board = PZMGame::GameDataManager::BaseMapInfoByLevels(1);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->colCount(), 3) << "after the resize the phone's map";
}

}  // namespace
