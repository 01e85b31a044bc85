// The game scene's layout for the screen: the bars' edges, the view the
// board fits in between them, the cells placed in it, and a new layout when
// the screen changes.
#include "base/format.h"
#include "base/log.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/common/screen_view.h"
#include "game/play/board_fit.h"
#include "game/play/game_scene_manager.h"
#include "logic/board_layout.h"
#include "logic/game_data_manager.h"
#include "logic/game_environment.h"

namespace PZMGame {

// Hands the view computed for the screen to SetCameraView. Awake does this before it measures the
// bars and fits the board.
void GameSceneManager::ApplyCameraView() { SetCameraView(ScreenCameraView()); }

void GameSceneManager::ReadBarMargins() {
    // Read before a frame's own layout pass: lay the bars' canvases out for
    // this screen first.
    for (const engine::ObjectRef& bar : {topBar, bottomBar})
        if (auto* canvas = bar ? bar->GetComponentInParent<engine::Canvas>() : nullptr)
            canvas->Layout(engine::Camera::main());
    // A world y coordinate, not a bar's thickness. A missing bar leaves its margin at the value it
    // had.
    if (auto* top = topBar ? topBar->GetComponent<engine::RectTransform>() : nullptr)
        marginTop = GetWorldRect(*top).y;
    if (auto* bottom = bottomBar ? bottomBar->GetComponent<engine::RectTransform>() : nullptr) {
        const Rect rect = GetWorldRect(*bottom);
        marginBottom = rect.y + rect.height - rect.height;
    }
}

// Keeps two views: the one the layout was made for and the one fitted to the board.
// FollowViewChanges must compare with the first, because fitting can change the width and a
// comparison with the second would then start a new layout every frame. The margins must have been
// read before.
void GameSceneManager::FitLayoutView(const MapInfo& board) {
    laidOutFor_ = CurrentCameraView();
    layoutView_ = FitBoardView(laidOutFor_, board, marginTop, marginBottom);
}

BlockRows GameSceneManager::LaidOutCells(const MapInfo& board) const {
    return BlockInfoListByBaseInfo(layoutView_, board, GameDataManager::MarginLeft(), marginTop, marginBottom);
}

// Copies only the geometry into the live cells, so the state of play and the tile views survive a
// change of screen.
void GameSceneManager::LayOutBoard() {
    FitLayoutView(mapInfo);
    const BlockRows laidOut = LaidOutCells(mapInfo);
    for (size_t y = 0; y < laidOut.size() && y < m_blockInfoList.size(); ++y)
        for (size_t x = 0; x < laidOut[y].size() && x < m_blockInfoList[y].size(); ++x) {
            LiveBlockInfo& cell = m_blockInfoList[y][x];
            cell.rect = laidOut[y][x].rect;
            cell.paddingWidth = laidOut[y][x].paddingWidth;
            // Comes after rect and paddingWidth are set, so that the view is fitted with the new
            // values.
            cell.FitView();
        }
    // The highlight's frame is drawn from its cell's rect, so it has to follow once the cells have
    // moved.
    UpdateCursorView();
}

// Runs each frame but returns early unless the screen's size or the camera's size differs from the
// last layout.
void GameSceneManager::FollowViewChanges() {
    const CameraView& now = CurrentCameraView();
    if (now.screenWidth == laidOutFor_.screenWidth && now.screenHeight == laidOutFor_.screenHeight &&
        now.orthographicSize == laidOutFor_.orthographicSize)
        return;
    base::DebugLog(base::Format("level {0} laid out again for {1}x{2}", gameLevels, now.screenWidth,
                                now.screenHeight));
    // The bars move with the screen too, and LayOutBoard fits the board between the margins read
    // here.
    ReadBarMargins();
    LayOutBoard();
}

Rect GameSceneManager::GetWorldRect(const engine::RectTransform& rect) {
    engine::Vec3 corners[4];
    rect.GetWorldCorners(corners);
    const engine::Vec3 scale = rect.gameObject()->lossyScale();
    const engine::Rect size = rect.rect();
    // The size is the local size times the scale, for example 200 * 0.01 = 2 units, with the first
    // corner as origin. This describes the element only as long as it is not rotated.
    return {corners[0].x, corners[0].y, size.width * scale.x, size.height * scale.y};
}

}  // namespace PZMGame
