// Start-up, the frame step and taps of the game scene's controller, and
// the connection rule's searches on its live board.
#include "game/play/game_scene_manager.h"

#include "base/format.h"
#include "base/log.h"
#include "engine/core/input.h"
#include "engine/core/objects.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/common/screen_texts.h"
#include "game/play/shell_services.h"
#include "logic/connection_rule.h"
#include "logic/game_data_manager.h"
#include "logic/game_environment.h"
#include "logic/preference_keys.h"
#include "logic/pzm_extensions.h"
#include "logic/saved_board_store.h"

namespace PZMGame {

// --- creation step -----------------------------------------------------------

void GameSceneManager::Awake() {
    // The order matters: InitGameData fits the board with the margins that ReadBarMargins stores.
    ApplyCameraView();
    ReadBarMargins();
    AdReceiver::Awake();
    InitGameData();
}

void GameSceneManager::InitGameData() {
    // The time scale is global, so a value set before this scene was loaded would otherwise carry
    // over into the level.
    engine::Time::SetTimeScale(1);
    gameLevels = PlayerPrefs().GetInt(PreferenceKeys::kCurrentGameLevel);
    PlayerPrefs().SetInt(PreferenceKeys::kGameSuspendNum, 1);
    // A stored level of zero or below is played as level 1.
    if (gameLevels <= 1) gameLevels = 1;
    base::DebugLog(base::Format("当前关卡:{0}", gameLevels));

    GameDataManager::PreloadGameMap(gameLevels);
    std::optional<MapInfo> board = GameDataManager::BaseMapInfoByLevels(gameLevels);
    // Start and Update both consult this flag. When it is false the function returns before
    // session_.Begin, Start leaves the level, and Update never tries to lay the board out.
    boardReady_ = board.has_value() && IsPlayableBoard(*board);
    if (!boardReady_) {
        base::DebugLog(base::Format("level {0} has no playable board", gameLevels));
        return;
    }
    // Must precede LaidOutCells, which places the cells in the layoutView_ set here.
    FitLayoutView(*board);
    if (layoutView_.screenWidth != laidOutFor_.screenWidth)
        base::DebugLog(base::Format("level {0} is laid out {1} pixels wide to fit between the bars",
                                    gameLevels, layoutView_.screenWidth));
    const BlockRows cells = LaidOutCells(*board);
    // The board is moved into the session, so the code below reads mapInfo and must not touch
    // `board` again. The cells were computed beforehand for the same reason.
    session_.Begin(std::move(*board), cells);

    // Only the first four entries of the ranking get a slot; with three kinds on the board, slot 3
    // receives a null entry and is cleared.
    const auto ranking = PZMExtensions::AnimationNameInvertedOrder(mapInfo.m_blockBaseInfoList);
    for (int slot = 0; slot < 4; ++slot)
        SetGoalSlot(
            slot, static_cast<size_t>(slot) < ranking.size() ? &ranking[static_cast<size_t>(slot)] : nullptr);
}

// A board with fewer than four kinds leaves its last goal slots empty.
void GameSceneManager::SetGoalSlot(int slot, const std::vector<std::string>* entry) {
    // The two arrays pair each slot's image with its label. The slot indexes them unchecked, so it
    // must lie in 0 to 3.
    const std::array<engine::Ref<engine::Image>, 4> images{topAnimationImage1, topAnimationImage2,
                                                           topAnimationImage3, topAnimationImage4};
    const std::array<engine::Ref<engine::Label>, 4> labels{topAnimationNumText1, topAnimationNumText2,
                                                           topAnimationNumText3, topAnimationNumText4};
    engine::Image* image = images[static_cast<size_t>(slot)].Get();
    engine::Label* label = labels[static_cast<size_t>(slot)].Get();
    // An entry holds the animal's name and then its number as text. One without both is treated
    // like a missing entry: the image is switched off and the label emptied.
    if (entry == nullptr || entry->size() < 2) {
        if (image) image->SetEnabled(false);
        if (label) label->text = "";
        return;
    }
    if (image) {
        image->SetEnabled(true);
        image->sprite = engine::Resources::LoadSprite(LiveBlockInfo::AnimalSpritePath((*entry)[0]));
    }
    if (label) label->text = (*entry)[1];
}

// --- first-enable step ---------------------------------------------------------

void GameSceneManager::Start() {
    if (!boardReady_) {
        LeaveUnplayableLevel();
        return;
    }
    // The bars stay hidden and the status differs from Normal during the opening, which also keeps
    // HandleKeyboard from pausing or moving the highlight. LoadGameScene reverses both.
    gameStatus = GameStatus::OpeningAnimation;
    ShowBars(false);
    PlayOpeningAnimation();
}

void GameSceneManager::ShowBars(bool shown) {
    if (bottomBar) bottomBar->SetActive(shown);
    if (topBar) topBar->SetActive(shown);
}

// Rather than a blank board, the player reads why for a moment and goes back
// to the level selection; play stays frozen until the scene is replaced.
void GameSceneManager::LeaveUnplayableLevel() {
    gameStatus = GameStatus::Popup;
    // The label's parent is hidden, not just the label, so that the whole caption disappears and
    // the toast stands alone.
    if (engine::GameObject* label =
            beginStageAnimationLabel ? beginStageAnimationLabel->gameObject() : nullptr)
        if (engine::GameObject* caption = label->parent()) caption->SetActive(false);
    ShowBars(false);
    play::ShowBottomToast(screen_texts::TextWith("toastLevelUnavailable", std::to_string(gameLevels)));
    StartCoroutine(LeaveAfterToast());
}

engine::Coroutine GameSceneManager::LeaveAfterToast() {
    co_await engine::WaitSeconds{1.0f};
    // A build without the level selection goes home instead.
    play::LoadLevel(engine::SceneManager::HasScene(fallbackSceneName) ? fallbackSceneName : "HomeScene");
}

// Fills in the captions, then hands over to LoadGameScene, either through the opening's listener
// or directly when no listener could be set.
void GameSceneManager::PlayOpeningAnimation() {
    if (engine::Label* label = beginStageAnimationLabel.Get())
        label->text = base::Format(screen_texts::Text("levelInfo"), gameLevels);
    if (engine::GameObject* counter = removedCountObject.Get(); counter && counter->childCount() > 0)
        if (auto* caption = counter->GetChild(0)->GetComponent<engine::Label>())
            caption->text = screen_texts::Text("removeNum");
    engine::GameObject* labelObject =
        beginStageAnimationLabel ? beginStageAnimationLabel->gameObject() : nullptr;
    // The listener may fire after the controller is gone, so it holds a checked reference instead
    // of a bare `this` and does nothing once that is empty.
    engine::Ref<GameSceneManager> self(this);
    const bool listening =
        labelObject != nullptr &&
        play::SetOpeningListener(*labelObject, [self, labelRef = engine::ObjectRef(labelObject)] {
            if (!self) return;
            engine::Destroy(labelRef.Get());
            self->LoadGameScene();
        });
    // Without an opening caption the board is shown at once.
    if (!listening) LoadGameScene();
}

void GameSceneManager::LoadGameScene() {
    // Makes a second call harmless: without it, a listener firing again would set the status back
    // to Normal and fill the tiles once more.
    if (boardDrawn_) return;
    ShowBars(true);
    if (engine::GameObject* bar = engine::GameObject::Find("CircleBarAnimation"))
        progressAnimationBar = bar->GetComponent<engine::Image>();
    gameStatus = GameStatus::Normal;
    FillBlockToScene(false);
    boardDrawn_ = true;
    // Marks the board as changed so that the first UpdateStuckCue looks for a joinable pair on the
    // opening board too.
    BoardChanged();
    UpdateGameUI();
}

// Gives the filled cells their pictures: fillTexture when the board first appears, UpdateTexture
// after a reshuffle. Cells of other types are left alone.
void GameSceneManager::FillBlockToScene(bool isUpdate) {
    for (auto& row : m_blockInfoList)
        for (auto& cell : row) {
            if (cell.blockType != BlockType_Fill) continue;
            if (isUpdate)
                cell.UpdateTexture();
            else
                cell.fillTexture();
        }
}

// --- frame step ------------------------------------------------------------------

void GameSceneManager::Update() {
    // Comes before the input, so a tap in the frame of a screen change is tested against the
    // cells' new places.
    if (boardReady_) FollowViewChanges();
    CheckGameStatus();
    HandleKeyboard();
    // Sampled once, before the tap and the tick: a frame in which the level ends still finishes
    // its display updates, and the next one stops early.
    const bool running = session_.running();
    if (running && engine::Input::GetMouseButtonDown(0))
        if (engine::Camera* camera = engine::Camera::main()) {
            const engine::Vec2 screen = engine::Input::mousePosition();
            const engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
            if (LiveBlockInfo* cell = blockByPosition(world.xy())) TapBlock(*cell);
        }
    // Called even when the session is not running. Each event is passed to Show through the
    // callback, whereas Tap returns its events as a list.
    session_.Tick(engine::Time::deltaTime(), [this](const PlayEvent& event) { Show(event); });
    if (!running) return;
    UpdateGameElement();
    UpdateStuckCue();
    UpdateBombCue();
}

// Shared by the mouse and the Enter and Space keys, so both take the same path through the
// session.
void GameSceneManager::TapBlock(LiveBlockInfo& cell) {
    const PlayEvents events = session_.Tap(cell.blockIndex);
    Show(events);
    // Show only plays sounds, bursts and pops for a bomb's events, so the board is marked as
    // changed and the display refreshed here, once for the whole bomb. Pairs and reshuffles do
    // this inside Show. Only the first event is looked at, so BombDropped has to lead the list.
    if (!events.empty() && events.front().kind == PlayEvent::Kind::BombDropped) {
        BoardChanged();
        UpdateGameUI();
    }
}

LiveBlockInfo* GameSceneManager::preSelectedBlock() {
    const auto point = session_.preSelected();
    // Null while no tile is pending; otherwise a pointer to the live cell, not a copy.
    return point ? cellAt(*point) : nullptr;
}

// Returns the first cell whose own test accepts the world position, or null when the position hits
// none. It does not ask whether the cell still holds a tile; TapBlock passes the cell's index on
// to the session.
LiveBlockInfo* GameSceneManager::blockByPosition(engine::Vec2 position) {
    for (auto& row : m_blockInfoList)
        for (auto& cell : row)
            if (cell.checkCurrentBlock(position)) return &cell;
    return nullptr;
}

void GameSceneManager::ConnectTwoBlock(LiveBlockInfo& firstBlock, LiveBlockInfo& secondBlock,
                                       const PointPath& linePointList) {
    // The path is handed on as given, without a search here. The resulting events go through Show,
    // so the removal is displayed like one that comes from a tap.
    Show(session_.ConnectTwoBlock(firstBlock.blockIndex, secondBlock.blockIndex, linePointList, false));
}

// --- the rule on the live board ----------------------------------------------------

BlockType GameSceneManager::flagByPoint(GridPoint point) const {
    // The namespace must be spelled out here and in the wrappers below: inside the class the bare
    // name finds the member function, which hides the free one.
    return PZMGame::flagByPoint(m_blockInfoList, point);
}

PointPath GameSceneManager::CheckToPointCanRemove(const LiveBlockInfo& block1,
                                                  const LiveBlockInfo& block2) const {
    return PZMGame::CheckToPointCanRemove(m_blockInfoList, block1, block2);
}

PointPath GameSceneManager::matchNoCorner(GridPoint firstPoint, GridPoint secondPoint) const {
    return PZMGame::matchNoCorner(m_blockInfoList, firstPoint, secondPoint);
}

PointPath GameSceneManager::matchOneCorner(GridPoint firstPoint, GridPoint secondPoint) const {
    return PZMGame::matchOneCorner(m_blockInfoList, firstPoint, secondPoint);
}

PointPath GameSceneManager::matchTwoCorner(GridPoint firstPoint, GridPoint secondPoint, int maxRow,
                                           int colMax, int rowMax) const {
    return PZMGame::matchTwoCorner(m_blockInfoList, firstPoint, secondPoint, maxRow, colMax, rowMax);
}

PointPath GameSceneManager::rangeListTwoPoint(int firstNum, int secondNum, int stirlessNum,
                                              bool coordinateY) {
    // Unlike its neighbours, this wrapper hands over no board, only the numbers and the axis flag.
    return PZMGame::rangeListTwoPoint(firstNum, secondNum, stirlessNum, coordinateY);
}

PointPath GameSceneManager::findNeighborPointList(GridPoint point, bool coordinateY, bool positive,
                                                  int flag) const {
    return PZMGame::findNeighborPointList(m_blockInfoList, point, coordinateY, positive, flag);
}

}  // namespace PZMGame
