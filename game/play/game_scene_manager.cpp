// Start-up, the frame step, taps and pairing of the game scene's controller.
#include "game/play/game_scene_manager.h"

#include "base/format.h"
#include "base/log.h"
#include "engine/core/input.h"
#include "engine/core/objects.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/common/screen_texts.h"
#include "game/common/screen_view.h"
#include "game/play/board_fit.h"
#include "game/play/shell_services.h"
#include "logic/board_layout.h"
#include "logic/connection_rule.h"
#include "logic/game_data_manager.h"
#include "logic/game_environment.h"
#include "logic/preference_keys.h"
#include "logic/pzm_extensions.h"
#include "logic/saved_board_store.h"

namespace PZMGame {

// --- creation step -----------------------------------------------------------

void GameSceneManager::Awake() {
    ApplyCameraView();
    // The bars are read before the first frame's layout pass: lay their
    // canvases out for this screen first.
    for (const engine::ObjectRef& bar : {topBar, bottomBar})
        if (auto* canvas = bar ? bar->GetComponentInParent<engine::Canvas>() : nullptr)
            canvas->Layout(engine::Camera::main());
    if (auto* top = topBar ? topBar->GetComponent<engine::RectTransform>() : nullptr)
        marginTop = GetWorldRect(*top).y;
    if (auto* bottom = bottomBar ? bottomBar->GetComponent<engine::RectTransform>() : nullptr) {
        const Rect rect = GetWorldRect(*bottom);
        marginBottom = rect.y + rect.height - rect.height;
    }
    if (engine::GameObject* pause = engine::GameObject::Find("PauseBtn"))
        if (auto* button = pause->GetComponentInChildren<engine::Button>(true)) {
            engine::Ref<GameSceneManager> self(this);
            button->onClick.AddListener([self] {
                if (self) self->gameStatus = GameStatus::Popup;
            });
        }
    OnMessage("onReward", [this](const std::string& info) { onReward(info); });
    OnMessage("interstitialAdShow", [this](const std::string& info) { interstitialAdShow(info); });
    OnMessage("adsClose", [this](const std::string& info) { adsClose(info); });
    OnMessage("noRewardAds", [this](const std::string& info) { noRewardAds(info); });
    InitGameData();
}

void GameSceneManager::ApplyCameraView() { SetCameraView(ScreenCameraView()); }

Rect GameSceneManager::GetWorldRect(const engine::RectTransform& rect) {
    engine::Vec3 corners[4];
    rect.GetWorldCorners(corners);
    const engine::Vec3 scale = rect.gameObject()->lossyScale();
    const engine::Rect size = rect.rect();
    return {corners[0].x, corners[0].y, size.width * scale.x, size.height * scale.y};
}

void GameSceneManager::InitGameData() {
    gamePropStatus = GamePropStatus::GamePropNone;
    engine::Time::SetTimeScale(1);
    gameLevels = PlayerPrefs().GetInt(PreferenceKeys::kCurrentGameLevel);
    PlayerPrefs().SetInt(PreferenceKeys::kGameSuspendNum, 1);
    if (gameLevels <= 1) gameLevels = 1;
    base::DebugLog(base::Format("当前关卡:{0}", gameLevels));

    GameDataManager::PreloadGameMap(gameLevels);
    std::optional<MapInfo> board = GameDataManager::BaseMapInfoByLevels(gameLevels);
    boardReady_ = board.has_value() && IsPlayableBoard(*board);
    if (!boardReady_) {
        base::DebugLog(base::Format("level {0} has no playable board", gameLevels));
        return;
    }
    mapInfo = std::move(*board);
    layoutView_ = FitBoardView(CurrentCameraView(), mapInfo, marginTop, marginBottom);
    if (layoutView_.screenWidth != CurrentCameraView().screenWidth)
        base::DebugLog(base::Format("level {0} is laid out {1} pixels wide to fit between the bars",
                                    gameLevels, layoutView_.screenWidth));
    m_blockInfoList.clear();
    for (auto& row : BlockInfoListByBaseInfo(layoutView_, mapInfo, GameDataManager::MarginLeft(), marginTop,
                                             marginBottom)) {
        auto& liveRow = m_blockInfoList.emplace_back();
        liveRow.reserve(row.size());
        for (const BlockInfo& cell : row) liveRow.emplace_back(cell);
    }
    targetPlayTime =
        static_cast<float>(PZMExtensions::NeedFillBlockNum(mapInfo.m_blockBaseInfoList)) * 2.0f * 1.1f;

    const auto ranking = PZMExtensions::AnimationNameInvertedOrder(mapInfo.m_blockBaseInfoList);
    for (int slot = 0; slot < 4; ++slot)
        SetGoalSlot(
            slot, static_cast<size_t>(slot) < ranking.size() ? &ranking[static_cast<size_t>(slot)] : nullptr);
}

// A board with fewer than four kinds leaves its last goal slots empty.
void GameSceneManager::SetGoalSlot(int slot, const std::vector<std::string>* entry) {
    const std::array<engine::Ref<engine::Image>, 4> images{topAnimationImage1, topAnimationImage2,
                                                           topAnimationImage3, topAnimationImage4};
    const std::array<engine::Ref<engine::Label>, 4> labels{topAnimationNumText1, topAnimationNumText2,
                                                           topAnimationNumText3, topAnimationNumText4};
    engine::Image* image = images[static_cast<size_t>(slot)].Get();
    engine::Label* label = labels[static_cast<size_t>(slot)].Get();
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
    gameStatus = GameStatus::OpeningAnimation;
    if (bottomBar) bottomBar->SetActive(false);
    if (topBar) topBar->SetActive(false);
    PlayOpeningAnimation();
}

// Rather than a blank board, the player reads why for a moment and goes back
// to the level selection; play stays frozen until the scene is replaced.
void GameSceneManager::LeaveUnplayableLevel() {
    gameStatus = GameStatus::Popup;
    if (engine::GameObject* label =
            beginStageAnimationLabel ? beginStageAnimationLabel->gameObject() : nullptr)
        if (engine::GameObject* caption = label->parent()) caption->SetActive(false);
    if (bottomBar) bottomBar->SetActive(false);
    if (topBar) topBar->SetActive(false);
    play::ShowBottomToast(screen_texts::TextWith("toastLevelUnavailable", std::to_string(gameLevels)));
    StartCoroutine(LeaveAfterToast());
}

engine::Coroutine GameSceneManager::LeaveAfterToast() {
    co_await engine::WaitSeconds{1.0f};
    // A build without the level selection goes home instead.
    play::LoadLevel(engine::SceneManager::HasScene(fallbackSceneName) ? fallbackSceneName : "HomeScene");
}

void GameSceneManager::PlayOpeningAnimation() {
    if (engine::Label* label = beginStageAnimationLabel.Get())
        label->text = base::Format(play::LocalText("levelInfo"), gameLevels);
    if (engine::GameObject* counter = removedCountObject.Get(); counter && counter->childCount() > 0)
        if (auto* caption = counter->GetChild(0)->GetComponent<engine::Label>())
            caption->text = play::LocalText("removeNum");
    engine::GameObject* labelObject =
        beginStageAnimationLabel ? beginStageAnimationLabel->gameObject() : nullptr;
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
    if (boardDrawn_) return;
    if (bottomBar) bottomBar->SetActive(true);
    if (topBar) topBar->SetActive(true);
    if (engine::GameObject* bar = engine::GameObject::Find("CircleBarAnimation"))
        progressAnimationBar = bar->GetComponent<engine::Image>();
    gameStatus = GameStatus::Normal;
    FillBlockToScene(false);
    boardDrawn_ = true;
    BoardChanged();
    UpdateGameUI();
}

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
    CheckGameStatus();
    HandleKeyboard();
    if (gameStatus != GameStatus::Normal || levelEnded_) return;
    playTime += engine::Time::deltaTime();
    UpdateGameElement();
    UpdateStuckCue();
    UpdateBombCue();
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    const engine::Vec2 screen = engine::Input::mousePosition();
    const engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    if (LiveBlockInfo* cell = blockByPosition(world.xy())) TapBlock(*cell);
}

void GameSceneManager::TapBlock(LiveBlockInfo& cell) {
    if (cell.blockType != BlockType_Fill) return;
    if (gamePropStatus == GamePropStatus::GamePropBomb) {
        UseBombOn(cell);
        return;
    }
    // Its pair step is still to come: a second tap now would pair the tile
    // with itself, so it is not taken.
    if (cell.isPulsing()) return;
    DropRemovedPendingSelection();
    if (&cell != preSelectedBlock()) {
        play::PlaySound("pzmChoose", gameObject());
        engine::Ref<GameSceneManager> self(this);
        const GridPoint point = cell.blockIndex;
        cell.toggleSelected(true, [self, point] {
            if (self) self->PairStep(point);
        });
    } else {
        play::PlaySound("pzmCancelBlock", gameObject());
        cell.toggleSelected(true);
        preSelected_.reset();
    }
}

void GameSceneManager::PairStep(GridPoint point) {
    // A pulse that ends after the time-out (or the win) must not remove a
    // pair under the result popup, whose score is already shown.
    if (levelEnded_) return;
    LiveBlockInfo* cell = cellAt(point);
    if (cell == nullptr || !cell->isLiveTile()) return;
    DropRemovedPendingSelection();
    LiveBlockInfo* pending = preSelectedBlock();
    if (pending == nullptr) {
        preSelected_ = point;
        return;
    }
    if (pending == cell) return;
    const PointPath path = CheckToPointCanRemove(*pending, *cell);
    if (!path.empty()) {
        play::PlaySound("pzmDeleteicon", gameObject());
        ConnectTwoBlock(*pending, *cell, path);
        return;
    }
    const bool sameAnimal = pending->animationName == cell->animationName;
    if (sameAnimal) play::PlaySound("error", gameObject());
    pending->toggleSelected(false);
    preSelected_ = point;
    if (sameAnimal) PlayShakeAnimation();
}

LiveBlockInfo* GameSceneManager::preSelectedBlock() {
    return preSelected_ ? cellAt(*preSelected_) : nullptr;
}

void GameSceneManager::ClearPendingSelection() {
    if (LiveBlockInfo* pending = preSelectedBlock(); pending && pending->selected)
        pending->toggleSelected(false);
    preSelected_.reset();
}

void GameSceneManager::DropRemovedPendingSelection() {
    if (LiveBlockInfo* pending = preSelectedBlock(); pending == nullptr || !pending->isLiveTile())
        preSelected_.reset();
}

LiveBlockInfo* GameSceneManager::blockByPosition(engine::Vec2 position) {
    for (auto& row : m_blockInfoList)
        for (auto& cell : row)
            if (cell.checkCurrentBlock(position)) return &cell;
    return nullptr;
}

void GameSceneManager::ConnectTwoBlock(LiveBlockInfo& firstBlock, LiveBlockInfo& secondBlock,
                                       const PointPath& linePointList) {
    preSelected_.reset();
    firstBlock.MarkRemoved();
    secondBlock.MarkRemoved();
    engine::GameObject* firstView = firstBlock.tileView();
    engine::Destroy(firstView, 0.01f);
    engine::Destroy(secondBlock.tileView(), 0.01f);
    drawAnimationLine(linePointList);
    if (firstView != nullptr) ExplosionAt(firstView->position());
    firstBlock.tileObject = 0;
    secondBlock.tileObject = 0;
    currentScore += 200;
    BoardChanged();
    UpdateGameUI();
}

// --- the rule on the live board ----------------------------------------------------

int GameSceneManager::columnCount() const {
    return m_blockInfoList.empty() ? 0 : static_cast<int>(m_blockInfoList[0].size());
}

LiveBlockInfo* GameSceneManager::cellAt(GridPoint point) {
    if (point.y < 0 || point.y >= rowCount() || point.x < 0) return nullptr;
    auto& row = m_blockInfoList[static_cast<size_t>(point.y)];
    return static_cast<size_t>(point.x) < row.size() ? &row[static_cast<size_t>(point.x)] : nullptr;
}

BlockType GameSceneManager::flagByPoint(GridPoint point) const {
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

PointPath GameSceneManager::matchTwoCorner(GridPoint firstPoint, GridPoint secondPoint, int maxRow, int colMax,
                                           int rowMax) const {
    return PZMGame::matchTwoCorner(m_blockInfoList, firstPoint, secondPoint, maxRow, colMax, rowMax);
}

PointPath GameSceneManager::rangeListTwoPoint(int firstNum, int secondNum, int stirlessNum, bool coordinateY) {
    return PZMGame::rangeListTwoPoint(firstNum, secondNum, stirlessNum, coordinateY);
}

PointPath GameSceneManager::findNeighborPointList(GridPoint point, bool coordinateY, bool positive,
                                                  int flag) const {
    return PZMGame::findNeighborPointList(m_blockInfoList, point, coordinateY, positive, flag);
}

}  // namespace PZMGame
