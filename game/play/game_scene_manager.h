#pragma once
// GameSceneManager: runs one play of one level on the scene object
// "GameDataObject" — start-up from the stored level to the drawn board, the
// frame loop (clock, win and time-out tests, taps), pairing and removal, the
// heads-up display, the props, the connection line and board effects, the
// result and pause popups and the interstitial hooks.
//
// Lifecycle
//   Awake    reads the bars' edges, wires "PauseBtn", InitGameData.
//   Start    hides the bars and plays the opening caption; its end calls
//            LoadGameScene, which shows the bars and draws the tiles.
//   Update   CheckGameStatus, then (only while Normal) the clock and one tap.
//
// Pair steps run from the tile's pulse, 0.38 s after the tap, so other taps
// can come in between. A tile whose pulse is still running ignores further
// taps: that keeps a tile from ever being paired with itself. A pending
// selection that has been removed meanwhile (bomb, automatic match) is
// dropped before it could be used.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/core/tween.h"
#include "game/play/live_block_info.h"
#include "game/popup/game_status_owner.h"
#include "logic/board.h"
#include "logic/camera_view.h"

namespace engine {
class Image;
class Label;
class LineRenderer;
class RectTransform;
}  // namespace engine

namespace PZMGame {

using LiveBlockRows = std::vector<std::vector<LiveBlockInfo>>;

class GameSceneManager : public engine::Component, public GameStatusOwner {
public:
    // --- scene wiring (set by the scene builder, as an editor would) --------
    engine::Ref<engine::Image> topAnimationImage1, topAnimationImage2, topAnimationImage3, topAnimationImage4;
    engine::Ref<engine::Label> topAnimationNumText1, topAnimationNumText2, topAnimationNumText3,
        topAnimationNumText4;
    engine::Ref<engine::Label> beginStageAnimationLabel;  // carries StageOpening
    engine::Template losePrefabObject, winPrefabObject, pausePrefabObject;
    engine::ObjectRef removedCountObject;  // label; its first child holds the caption
    engine::ObjectRef refreshBtnObject, autoConnnectBtnObject, useBombBtnObject;
    engine::Ref<engine::Label> levelLabel, scoreLabel;
    engine::ObjectRef bottomBar, topBar;
    engine::Template exchangeObject;
    engine::Template explosionObject;
    // The level selection's last level: its win offers no next level.
    static constexpr int kLastLevel = 90;
    // Where a level that cannot be produced sends the player.
    std::string fallbackSceneName = "LevelScene";

    // --- state of the play ---------------------------------------------------
    LiveBlockRows m_blockInfoList;
    MapInfo mapInfo;
    engine::Ref<engine::Image> progressAnimationBar;
    int gameLevels = 1;
    float targetPlayTime = 0;
    float playTime = 0;
    float marginTop = 0;
    float marginBottom = 0;
    GameStatus gameStatus = GameStatus::Normal;
    GamePropStatus gamePropStatus = GamePropStatus::GamePropNone;
    int currentScore = 0;
    bool hasReward = false;

    // The pending selection: the tile waiting for its partner, or null.
    LiveBlockInfo* preSelectedBlock();
    std::optional<GridPoint> preSelectedPoint() const { return preSelected_; }
    // False when the level's board could not be produced (the scene then
    // leaves for fallbackSceneName with a toast).
    bool boardReady() const { return boardReady_; }
    bool levelEnded() const { return levelEnded_; }

    void SetGameStatus(GameStatus status) override { gameStatus = status; }

    // --- start-up and input --------------------------------------------------
    void InitGameData();
    void PlayOpeningAnimation();
    void LoadGameScene();
    void FillBlockToScene(bool isUpdate);
    LiveBlockInfo* blockByPosition(engine::Vec2 position);
    void ConnectTwoBlock(LiveBlockInfo& firstBlock, LiveBlockInfo& secondBlock,
                         const PointPath& linePointList);
    static Rect GetWorldRect(const engine::RectTransform& rect);
    // The tap of the frame step on one cell, also used by the keyboard.
    void TapBlock(LiveBlockInfo& cell);

    // --- connection rule on the live board -------------------------------------
    // The rule's searches on this board, under their own names (logic/connection_rule.h).
    BlockType flagByPoint(GridPoint point) const;
    PointPath CheckToPointCanRemove(const LiveBlockInfo& block1, const LiveBlockInfo& block2) const;
    PointPath matchNoCorner(GridPoint firstPoint, GridPoint secondPoint) const;
    PointPath matchOneCorner(GridPoint firstPoint, GridPoint secondPoint) const;
    PointPath matchTwoCorner(GridPoint firstPoint, GridPoint secondPoint, int maxRow, int colMax, int rowMax) const;
    static PointPath rangeListTwoPoint(int firstNum, int secondNum, int stirlessNum, bool coordinateY);
    PointPath findNeighborPointList(GridPoint point, bool coordinateY, bool positive, int flag) const;
    LiveBlockInfo* cellAt(GridPoint point);
    int columnCount() const;
    int rowCount() const { return static_cast<int>(m_blockInfoList.size()); }

    // --- timer, score, end of level ----------------------------------------------
    void UpdateGameElement();
    void UpdateGameUI();
    void CheckGameStatus();
    void GameWin();
    void GameLose();
    void GamePause();
    int RemovedCount() const;
    int RemainingCount() const;
    static int StarsForFill(float fill);

    // --- props ------------------------------------------------------------------
    void RefreshMap();
    void AutoConnnect();
    void UseBomb();
    void UpdateBottomToolsBar(engine::GameObject* toolsObject, int showNum);
    void ShowExchangeView(GamePropStatus type);
    // Installs the exchange popup's content component (it arrives with the
    // ads code); called with the new popup and the prop type, and given the
    // action to run once the prop has been granted.
    using ExchangeInstaller = std::function<void(engine::GameObject& popup, GamePropStatus type,
                                                 std::function<void(GamePropStatus)> granted)>;
    static void SetExchangeInstaller(ExchangeInstaller installer);
    // True when no two live tiles of one animal can be joined.
    bool IsBoardStuck() const;
    bool isStuckCueOn() const { return stuck_; }
    bool HasNoJoinablePair() const;

    // --- line and effects ---------------------------------------------------------
    void drawAnimationLine(const PointPath& lineList);
    engine::Coroutine LineAnimation(std::vector<engine::Vec3> pointVectorList,
                                    engine::Ref<engine::LineRenderer> lineRenderer,
                                    engine::ObjectRef lineObject);
    static engine::Color ToColor(std::string color);
    void PlayShakeAnimation();
    void ExplosionAt(engine::Vec3 position);
    std::vector<engine::Vec3> LineVertices(const PointPath& lineList) const;

    // --- ads ----------------------------------------------------------------------
    engine::Coroutine DelayShowInterstitialAds();
    void onReward(const std::string& info);
    void interstitialAdShow(const std::string& info);
    void adsClose(const std::string& info);
    void noRewardAds(const std::string& info);

    // The view the board is laid out for: the camera's, or a narrower one
    // when the board would otherwise reach under the bars.
    const CameraView& layoutView() const { return layoutView_; }

    // --- keyboard (desktop) -----------------------------------------------------
    std::optional<GridPoint> keyboardCursor() const { return cursor_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PairStep(GridPoint point);
    void ClearPendingSelection();
    void DropRemovedPendingSelection();
    bool UseBombOn(LiveBlockInfo& cell);
    bool SpendProp(GamePropStatus prop);
    void OpenResultPopup(const engine::Template& source, bool win);
    void ShowGameScenePopup(engine::GameObject* popup);
    void LeaveUnplayableLevel();
    engine::Coroutine LeaveAfterToast();
    void ApplyCameraView();
    void SetGoalSlot(int slot, const std::vector<std::string>* entry);
    void BoardChanged();
    void UpdateStuckCue();
    void UpdateBombCue();
    void HandleKeyboard();
    void MoveCursor(int dx, int dy);
    void UpdateCursorView();
    bool CloseTopPopup();

    CameraView layoutView_;
    std::optional<GridPoint> preSelected_;
    bool boardReady_ = false;
    bool boardDrawn_ = false;
    // Set by the win or the time-out: the play stays frozen for good, even if
    // a popup's closing sets the status back to Normal.
    bool levelEnded_ = false;
    bool boardDirty_ = true;
    bool stuck_ = false;
    float stuckSince_ = 0;
    float bombArmedSince_ = 0;
    std::optional<GridPoint> cursor_;
    engine::ObjectRef cursorView_;
};

}  // namespace PZMGame
