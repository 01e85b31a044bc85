// The three props: reshuffle, automatic match and the bomb.
#include <cmath>
#include <utility>

#include "base/format.h"
#include "base/log.h"
#include "engine/core/objects.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/play/game_scene_manager.h"
#include "game/play/shell_services.h"
#include "game/popup/show_popup_object.h"
#include "logic/connection_rule.h"
#include "logic/game_data.h"
#include "logic/pzm_extensions.h"

namespace PZMGame {

namespace {

constexpr float kBombPulsePeriod = 0.6f;  // seconds per beat: livelier than the stuck board's cue
constexpr float kBombPulseDepth = 0.12f;  // share of the button's size

// The function-local static is built on first use, so installing from another file's start-up code
// does not depend on initialisation order. The one slot is shared by all scene managers and
// outlives each of them; until it is filled it holds an empty function, which ShowExchangeView
// tests for.
GameSceneManager::ExchangeInstaller& ExchangeInstallerSlot() {
    static GameSceneManager::ExchangeInstaller installer;
    return installer;
}

// GamePropNone counts as zero, so SpendProp turns it away like a prop that has run out.
int PropCount(GamePropStatus prop) {
    switch (prop) {
        case GamePropStatus::GamePropRefreshMap:
            return GameData::RefreshMapNum();
        case GamePropStatus::GamePropAutoConnect:
            return GameData::AutoConnectNum();
        case GamePropStatus::GamePropBomb:
            return GameData::UseBombNum();
        case GamePropStatus::GamePropNone:
            break;
    }
    return 0;
}

// The default branch serves the bomb. GamePropNone would land there too, but SpendProp has already
// returned for it because its count is zero.
const char* PropSound(GamePropStatus prop) {
    switch (prop) {
        case GamePropStatus::GamePropRefreshMap:
            return "pzmRefresh";
        case GamePropStatus::GamePropAutoConnect:
            return "pzmDeleteicon";
        default:
            return "pzmSelectbomb";
    }
}

}  // namespace

void GameSceneManager::SetExchangeInstaller(ExchangeInstaller installer) {
    ExchangeInstallerSlot() = std::move(installer);
}

// The common start of every prop: false when the prop has run out (the
// exchange popup is then up) and the prop must not act.
bool GameSceneManager::SpendProp(GamePropStatus prop) {
    // A negative stored count is treated like zero. ShowExchangeView then sets gameStatus to
    // Popup, so the Normal check at the top of each prop blocks further use until the status is
    // reset.
    if (PropCount(prop) <= 0) {
        play::PlaySound("pzmWarning", gameObject());
        ShowExchangeView(prop);
        return false;
    }
    play::PlaySound(PropSound(prop), gameObject());
    // The bomb is paid for when it is dropped, not when it is armed.
    if (prop != GamePropStatus::GamePropBomb) GameData::UpdatePropNum(prop, -1);
    ClearPendingSelection();
    return true;
}

// Deals the animals anew among the tiles still on the board. Filled cells stay where they are and
// only the names move, so the number of tiles per animal, and with it the pairing, is kept.
void GameSceneManager::RefreshMap() {
    if (gameStatus != GameStatus::Normal) return;
    if (!SpendProp(GamePropStatus::GamePropRefreshMap)) return;
    // These pointers lead into m_blockInfoList itself, so the list must not be resized while they
    // are in use.
    std::vector<LiveBlockInfo*> tiles;
    for (auto& row : m_blockInfoList)
        for (auto& cell : row)
            if (cell.animationName && cell.blockType == BlockType_Fill) tiles.push_back(&cell);
    // The names are copied out before any is written back; assigning straight from cell to cell
    // would overwrite names not yet moved. Both lists have the same length and order, so index i
    // means the same tile in each.
    std::vector<std::string> names;
    names.reserve(tiles.size());
    for (const LiveBlockInfo* tile : tiles) names.push_back(*tile->animationName);
    PZMExtensions::ListRandom(names);
    for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->animationName = names[i];
    // Up to here only the cells' data has changed and the views still show the old animals, so the
    // redraw has to follow the assignment.
    FillBlockToScene(true);
    BoardChanged();
    UpdateGameUI();
}

// Searches the board in row order and removes the first pair that can be joined, through the same
// ConnectTwoBlock step with its path. The prop is paid for in SpendProp, before the search starts.
void GameSceneManager::AutoConnnect() {
    if (gameStatus != GameStatus::Normal) return;
    if (!SpendProp(GamePropStatus::GamePropAutoConnect)) return;
    std::vector<LiveBlockInfo*> tiles;
    for (auto& row : m_blockInfoList)
        for (auto& cell : row)
            if (cell.blockType == BlockType_Fill) tiles.push_back(&cell);
    // Starting j after i tests each pair once: four tiles give at most six tests.
    for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t j = i + 1; j < tiles.size(); ++j) {
            // Comparing names is cheap, so it comes before the path search, which then runs for
            // equal animals only.
            if (tiles[i]->animationName != tiles[j]->animationName) continue;
            const PointPath path = CheckToPointCanRemove(*tiles[i], *tiles[j]);
            if (path.empty()) continue;
            ConnectTwoBlock(*tiles[i], *tiles[j], path);
            return;
        }
    // Reached only when no pair could be joined. SpendProp has already lowered the count, so the
    // button's number has to be redrawn.
    UpdateGameUI();
}

// Only arms the bomb; UseBombOn drops it and takes the payment.
void GameSceneManager::UseBomb() {
    if (gameStatus != GameStatus::Normal) return;
    if (!SpendProp(GamePropStatus::GamePropBomb)) return;
    // Pressing the button again while the bomb is armed keeps the first start time, so the beat
    // runs on without a jump.
    if (gamePropStatus != GamePropStatus::GamePropBomb) bombArmedSince_ = engine::Time::time();
    gamePropStatus = GamePropStatus::GamePropBomb;
}

// An armed bomb changes nothing on the board until a tile is tapped, so its
// button beats quickly to say that the next tap drops it.
void GameSceneManager::UpdateBombCue() {
    engine::GameObject* button = useBombBtnObject.Get();
    if (button == nullptr) return;
    // The scale is reset on every call while no bomb is armed, so the button returns to full size
    // wherever in the beat it was stopped.
    if (gamePropStatus != GamePropStatus::GamePropBomb) {
        button->localScale = {1, 1, 1};
        return;
    }
    const float phase = (engine::Time::time() - bombArmedSince_) / kBombPulsePeriod;
    // The cosine starts the beat at rest size. Right after arming the scale is 1; 0.3 s later
    // phase is 0.5, the cosine is -1 and the scale is 1 + 0.12 * 0.5 * 2 = 1.12; at 0.6 s it is 1
    // again.
    const float scale = 1 + kBombPulseDepth * 0.5f * (1 - std::cos(phase * 2 * engine::mathf::kPi));
    button->localScale = {scale, scale, 1};
}

// Destroys every filled tile with the tapped tile's animal, whether or not a path joins them. A
// cell without an animal returns false before anything changes, so the bomb stays armed and
// unpaid.
bool GameSceneManager::UseBombOn(LiveBlockInfo& tapped) {
    if (!tapped.animationName) return false;
    // This must be a copy: the loop also reaches the tapped cell, and BlockDestroy resets its
    // animationName while later cells still have to be compared.
    const std::string animal = *tapped.animationName;
    play::PlaySound("pzmUsingbomb", gameObject());
    for (auto& row : m_blockInfoList)
        for (auto& cell : row) {
            if (cell.blockType != BlockType_Fill || cell.animationName != animal) continue;
            // The position is read before BlockDestroy, which clears the view handle. If the view
            // is already gone, the cell's centre stands in for it.
            if (engine::GameObject* view = cell.tileView())
                ExplosionAt(view->position());
            else
                ExplosionAt(cell.cellCentre());
            // The score grows per tile, so a bomb that clears four tiles earns 200.
            currentScore += 50;
            cell.BlockDestroy();
        }
    DropRemovedPendingSelection();
    gamePropStatus = GamePropStatus::GamePropNone;
    // The payment SpendProp left out: one bomb per drop, however many tiles it cleared. It
    // precedes UpdateGameUI so that the new count is shown.
    GameData::UpdateUseBombNum(-1);
    BoardChanged();
    UpdateGameUI();
    return true;
}

void GameSceneManager::UpdateBottomToolsBar(engine::GameObject* toolsObject, int showNum) {
    if (toolsObject == nullptr) return;
    // With props left the material is null, and assigning that below takes an earlier grey off
    // again.
    const std::shared_ptr<engine::Material> grey =
        showNum <= 0 ? engine::Resources::LoadMaterial("Materials/PZMGray") : nullptr;
    for (const char* path : {"Button", "Icon", "CircleBg/Circle", "CircleBg/Circle/Circle"})
        if (engine::GameObject* child = toolsObject->FindChild(path))
            if (auto* image = child->GetComponent<engine::Image>()) image->material = grey;
    if (engine::GameObject* text = toolsObject->FindChild("CircleBg/Text"))
        if (auto* label = text->GetComponent<engine::Label>())
            label->text = std::to_string(std::max(showNum, 0));
}

// Switches the scene to Popup and offers more of the prop. The installer gets the popup before it
// is shown, along with the callback that refreshes the counters and resumes play.
void GameSceneManager::ShowExchangeView(GamePropStatus type) {
    gameStatus = GameStatus::Popup;
    engine::GameObject* popup = engine::Instantiate(exchangeObject);
    if (popup == nullptr) return;
    // The callback may run after the scene is gone, so it holds a Ref and tests it instead of
    // keeping a bare this.
    engine::Ref<GameSceneManager> self(this);
    auto granted = [self](GamePropStatus) {
        if (!self) return;
        self->UpdateGameUI();
        self->gameStatus = GameStatus::Normal;
    };
    if (const auto& installer = ExchangeInstallerSlot())
        installer(*popup, type, granted);
    else
        base::DebugLog(
            base::Format("exchange popup for prop {0}: no ads component installed", static_cast<int>(type)));
    GameCommon::ShowPopupObject(popup);
}

bool GameSceneManager::IsBoardStuck() const {
    // The cue's search is not a play action: it keeps the rule's cell trace
    // out of the log.
    const base::LogSink sink = base::SetLogSink({});
    const bool stuck = HasNoJoinablePair();
    // The earlier sink has to come back on every way out; a return added between the two calls
    // would leave logging silent.
    base::SetLogSink(sink);
    return stuck;
}

// Looks for one joinable pair and stops at the first. A stuck board is the dearest case: 40 tiles
// of one animal would take 40 * 39 / 2 = 780 path tests.
bool GameSceneManager::HasNoJoinablePair() const {
    std::vector<const LiveBlockInfo*> tiles;
    for (const auto& row : m_blockInfoList)
        for (const auto& cell : row)
            if (cell.blockType == BlockType_Fill && cell.animationName) tiles.push_back(&cell);
    // An empty board is not stuck. A single tile left over is, since the loops below find no
    // partner for it.
    if (tiles.empty()) return false;
    for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t j = i + 1; j < tiles.size(); ++j)
            if (tiles[i]->animationName == tiles[j]->animationName &&
                CanConnect(m_blockInfoList, tiles[i]->blockIndex, tiles[j]->blockIndex))
                return false;
    return true;
}

}  // namespace PZMGame
