// Desktop keys in the game scene.
//   Escape       closes the top popup (from a result popup: back to the
//                level selection), or pauses the play
//   arrow keys   move a highlight over the board (shown from the first press)
//   Enter/Space  taps the highlighted tile
#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/objects.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "game/play/game_scene_manager.h"
#include "game/popup/game_pop_status.h"
#include "game/popup/popup_object.h"
#include "game/popup/show_popup_object.h"

namespace PZMGame {

namespace {
constexpr engine::Color kCursorColor{0.45f, 0.85f, 1.0f, 0.95f};  // cool, unlike the gold selection
constexpr float kCursorWidth = 0.08f;                             // share of the cell's side
}  // namespace

bool GameSceneManager::CloseTopPopup() {
    engine::GameObject* top = GameCommon::TopPopup();
    if (top == nullptr) return false;
    // A result popup is never just closed: the play would resume on a finished
    // board and end again. Back from it leads to the level selection.
    if (auto* result = top->GetComponent<GamePopStatus>()) {
        result->ChooseLevel();
        return true;
    }
    if (auto* popup = top->GetComponent<PopupObject>()) popup->Close();
    return true;
}

void GameSceneManager::HandleKeyboard() {
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::Escape)) {
        // Any popup on screen, even one still closing, takes the key.
        if (GameCommon::TopPopup(true) != nullptr)
            CloseTopPopup();
        else if (gameStatus == GameStatus::Normal)
            GamePause();
        return;
    }
    if (gameStatus != GameStatus::Normal || !boardDrawn_) return;
    if (Input::GetKeyDown(Key::Left)) MoveCursor(-1, 0);
    if (Input::GetKeyDown(Key::Right)) MoveCursor(1, 0);
    if (Input::GetKeyDown(Key::Up)) MoveCursor(0, -1);
    if (Input::GetKeyDown(Key::Down)) MoveCursor(0, 1);
    if (cursor_ && (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Space)))
        if (LiveBlockInfo* cell = cellAt(*cursor_)) TapBlock(*cell);
}

void GameSceneManager::MoveCursor(int dx, int dy) {
    if (m_blockInfoList.empty()) return;
    if (!cursor_) {
        // The first press shows the highlight on the pending tile, else on
        // the first tile in reading order.
        cursor_ = session_.preSelected();
        for (const auto& row : m_blockInfoList)
            for (const auto& cell : row)
                if (!cursor_ && cell.isLiveTile()) cursor_ = cell.blockIndex;
        if (!cursor_) cursor_ = GridPoint{0, 0};
    } else {
        cursor_->x = std::clamp(cursor_->x + dx, 0, columnCount() - 1);
        cursor_->y = std::clamp(cursor_->y + dy, 0, rowCount() - 1);
    }
    UpdateCursorView();
}

// The highlight is a frame around the cell, so it never looks like the
// selection's bubble: a tile can be highlighted, selected, or both, and the
// player tells them apart at a glance.
void GameSceneManager::UpdateCursorView() {
    LiveBlockInfo* cell = cursor_ ? cellAt(*cursor_) : nullptr;
    if (cell == nullptr) return;
    engine::GameObject* view = cursorView_.Get();
    if (view == nullptr) {
        view = engine::CreateObject("KeyboardCursor");
        auto* frame = view->AddComponent<engine::LineRenderer>();
        frame->startColor = kCursorColor;
        frame->endColor = kCursorColor;
        frame->numCornerVertices = 4;
        frame->material = engine::Material::Create("Sprites/Default");
        frame->sortingOrder = 3;  // over the tile and its bubble, under the line
        cursorView_ = view;
    }
    auto* frame = view->GetComponent<engine::LineRenderer>();
    if (frame == nullptr) return;
    const Rect& r = cell->rect;
    const float width = r.width * kCursorWidth;
    const float inset = cell->paddingWidth + width * 0.5f;
    const float left = r.x + inset, right = r.x + r.width - inset;
    const float bottom = r.y + inset, top = r.y + r.height - inset;
    const float middle = r.x + r.width * 0.5f;
    // Closed from the middle of the top edge, so the two ends meet on a
    // straight stretch and no corner shows a seam.
    frame->widthMultiplier = width;
    frame->SetPositions({{middle, top, 0},
                         {right, top, 0},
                         {right, bottom, 0},
                         {left, bottom, 0},
                         {left, top, 0},
                         {middle, top, 0}});
    view->SetPosition(cell->cellCentre());
}

}  // namespace PZMGame
