#pragma once
// GameSceneManager: the game scene's controller on the scene object
// "GameDataObject". The rules of the play live in its PlaySession
// (logic/play_session.h); this component feeds the session the player's taps,
// prop presses and the frame's time, and shows what the session reports:
// tile views, the line, bursts, the shake, sounds, the heads-up display and
// the result, pause and exchange popups. It keeps the names the rest of the
// game (and the script driver) call it by; the state fields below are the
// session's own.
//
// Lifecycle
//   Awake    reads the bars' edges, InitGameData.
//   Start    hides the bars and plays the opening caption; its end calls
//            LoadGameScene, which shows the bars and draws the tiles.
//   Update   a new layout when the view has changed, CheckGameStatus, keys,
//            then (only while play runs) one tap; then the session's Tick:
//            the clock and the pair steps due.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/core/tween.h"
#include "game/common/ad_receiver.h"
#include "game/play/game_scene_ads.h"
#include "game/play/live_block_info.h"
#include "game/popup/game_status_owner.h"
#include "game/shell/level_map_tables.h"
#include "logic/board.h"
#include "logic/camera_view.h"
#include "logic/play_session.h"

namespace engine {
class Image;
class Label;
class LineRenderer;
class RectTransform;
}  // namespace engine

namespace PZMGame {

using LiveBlockRows = std::vector<std::vector<LiveBlockInfo>>;

class GameSceneManager : public AdReceiver, public GameStatusOwner {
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
    // The ads code, on this same object (content wires it); null: no ads.
    GameSceneAds* ads = nullptr;
    // The level selection's last level: its win offers no next level.
    static constexpr int kLastLevel = LevelMap::kLevels;
    // Where a level that cannot be produced sends the player.
    std::string fallbackSceneName = "LevelScene";

private:
    BasicPlaySession<LiveBlockInfo> session_;

public:
    // --- state of the play: the session's ------------------------------------
    LiveBlockRows& m_blockInfoList = session_.m_blockInfoList;
    MapInfo& mapInfo = session_.mapInfo;
    int& gameLevels = session_.gameLevels;
    float& targetPlayTime = session_.targetPlayTime;
    float& playTime = session_.playTime;
    GameStatus& gameStatus = session_.gameStatus;
    GamePropStatus& gamePropStatus = session_.gamePropStatus;
    int& currentScore = session_.currentScore;
    engine::Ref<engine::Image> progressAnimationBar;
    float marginTop = 0;
    float marginBottom = 0;

    // The pending selection: the tile waiting for its partner, or null.
    LiveBlockInfo* preSelectedBlock();
    std::optional<GridPoint> preSelectedPoint() const { return session_.preSelected(); }
    // False when the level's board could not be produced (the scene then
    // leaves for fallbackSceneName with a toast).
    bool boardReady() const { return boardReady_; }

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
    PointPath matchTwoCorner(GridPoint firstPoint, GridPoint secondPoint, int maxRow, int colMax,
                             int rowMax) const;
    static PointPath rangeListTwoPoint(int firstNum, int secondNum, int stirlessNum, bool coordinateY);
    PointPath findNeighborPointList(GridPoint point, bool coordinateY, bool positive, int flag) const;
    LiveBlockInfo* cellAt(GridPoint point) { return session_.cellAt(point); }
    int columnCount() const { return session_.columnCount(); }
    int rowCount() const { return session_.rowCount(); }

    // --- timer, score, end of level ----------------------------------------------
    void UpdateGameElement();
    void UpdateGameUI();
    void CheckGameStatus();
    void GameWin();
    void GameLose();
    void GamePause();
    int RemovedCount() const { return session_.RemovedCount(); }
    int RemainingCount() const { return session_.RemainingCount(); }

    // --- props ------------------------------------------------------------------
    void RefreshMap();
    void AutoConnnect();
    void UseBomb();
    void UpdateBottomToolsBar(engine::GameObject* toolsObject, int showNum);
    void ShowExchangeView(GamePropStatus type);
    // True when live tiles are left and no two of one animal can be joined.
    bool HasNoJoinablePair() const { return session_.HasNoJoinablePair(); }
    bool isStuckCueOn() const { return stuck_; }

    // --- line and effects ---------------------------------------------------------
    void drawAnimationLine(const PointPath& lineList);
    engine::Coroutine LineAnimation(std::vector<engine::Vec3> pointVectorList,
                                    engine::Ref<engine::LineRenderer> lineRenderer,
                                    engine::ObjectRef lineObject);
    static engine::Color ToColor(std::string color);
    void PlayShakeAnimation();
    // The burst at a point, sized to the board's cells so it reads on every
    // board size.
    void ExplosionAt(engine::Vec3 position);
    // A removal's line, bursts or popping tiles are still on screen.
    bool EffectsRunning();
    std::vector<engine::Vec3> LineVertices(const PointPath& lineList) const;

    // --- ads (the host's callbacks: AdReceiver) -----------------------------------
    engine::Coroutine DelayShowInterstitialAds();

    // The view the board is laid out for: the camera's, or a narrower one
    // when the board would otherwise reach under the bars.
    const CameraView& layoutView() const { return layoutView_; }

    // --- keyboard (desktop) -----------------------------------------------------
    std::optional<GridPoint> keyboardCursor() const { return cursor_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // A shown interstitial was closed: it is reported.
    void AdWatched() override;

private:
    // Shows one thing the session reports.
    void Show(const PlayEvent& event);
    void Show(const PlayEvents& events);
    void ShowPairRemoved(const PlayEvent& event);
    void ShowBombedTile(GridPoint point);
    void PopTile(LiveBlockInfo& tile);
    void UseProp(GamePropStatus prop);
    void OpenResultPopup(const engine::Template& source, bool win);
    engine::Coroutine OpenWinPopupAfterEffects();
    float CellWidth() const;
    void LeaveUnplayableLevel();
    void ShowBars(bool shown);
    engine::Coroutine LeaveAfterToast();
    void ApplyCameraView();
    // The bars' edges in world units, read from their laid-out canvases.
    void ReadBarMargins();
    // Takes the current view as the one the board is laid out for, and the
    // layout view that fits `board` in it between the bars.
    void FitLayoutView(const MapInfo& board);
    // The cells of `board` placed in the layout view.
    BlockRows LaidOutCells(const MapInfo& board) const;
    // Lays the board out for the current view: cell rectangles (and so the
    // taps' hit-testing and the lines), tile positions and sizes, the
    // keyboard highlight. The same rule as at the start of a level.
    void LayOutBoard();
    // Lays the board out again when the view has changed since the last time.
    void FollowViewChanges();
    void SetGoalSlot(int slot, const std::vector<std::string>* entry);
    void BoardChanged();
    void UpdateStuckCue();
    void UpdateBombCue();
    void HandleKeyboard();
    void MoveCursor(int dx, int dy);
    void UpdateCursorView();
    bool CloseTopPopup();

    CameraView layoutView_;
    CameraView laidOutFor_;  // the camera view the board was last laid out for
    bool boardReady_ = false;
    bool boardDrawn_ = false;
    bool boardDirty_ = true;
    bool stuck_ = false;
    float stuckSince_ = 0;
    float bombArmedSince_ = 0;
    std::optional<GridPoint> cursor_;
    engine::ObjectRef cursorView_;
    // The removals' lines, bursts and popping tiles: the win popup waits for them.
    std::vector<engine::ObjectRef> effects_;
};

}  // namespace PZMGame
