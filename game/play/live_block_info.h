#pragma once
// One cell of the live board together with its view: a tinted tile background
// "spirte<col><row>" at the scene root, the animal "animationSpriteRender" on
// top and, once the tile has been selected, the bubble "maskLayerSpriteRender".
// The cell owns the view from fillTexture until the tile is removed. The play
// session decides selections and removals on the BlockInfo part; the
// operations here only show them.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/tween.h"
#include "logic/board.h"

namespace PZMGame {

// The scale a tile view rests at, kept on the view itself: a pulse ends by
// returning to it, so a board laid out again mid-pulse (a resized window)
// leaves the tile at its new size, not the one the pulse started from.
class TileRestScale : public engine::Component {
public:
    float value = 1;
};

// Puts the view back at its TileRestScale (the last step of every pulse).
void ReturnToRestScale(engine::GameObject& view);

class LiveBlockInfo : public BlockInfo {
public:
    LiveBlockInfo() = default;
    explicit LiveBlockInfo(const BlockInfo& cell) : BlockInfo(cell) {}

    static constexpr const char* kTileSprite = "Images/Icons/Game/Tile/VRBTile";
    static constexpr const char* kBubbleSprite = "Images/Icons/Game/Blocks/VRBBubble";
    static std::string AnimalSpritePath(const std::string& animal);

    // The tile's view; empty for empty cells and after removal.
    engine::ObjectRef tileObject;

    // Creates the view (tile cells only).
    void fillTexture();
    // Places and sizes the view on the cell's rectangle (its rest scale too).
    void FitView();
    // Shows the current animal on the existing view (after a reshuffle).
    void UpdateTexture();
    // Flips the selection and shows it (ShowSelection).
    void toggleSelected(bool animation, std::function<void()> callBack = {});
    // Shows or hides the bubble as `selected` says and, with animation, plays
    // the 0.38 s pulse whose end calls callBack.
    void ShowSelection(bool animation, std::function<void()> callBack = {});
    // Turns the cell into a removed empty cell and destroys its view, after
    // `delay` seconds (the pair removal lets the line start from it first).
    void BlockDestroy(float delay = 0);
    bool checkCurrentBlock(engine::Vec2 point) const;
    std::string ToString() const;

    engine::GameObject* tileView() const { return tileObject.Get(); }
    engine::Vec3 cellCentre() const;

    // The scale that makes the tile background span the cell less its padding.
    float TileScale() const;
};

}  // namespace PZMGame
