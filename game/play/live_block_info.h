#pragma once
// One cell of the live board together with its view: a tinted tile background
// "spirte<col><row>" at the scene root, the animal "animationSpriteRender" on
// top and, once the tile has been selected, the bubble "maskLayerSpriteRender".
// The cell owns the view from fillTexture until the tile is removed.

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/tween.h"
#include "logic/board.h"

namespace engine {
class GameObject;
}

namespace PZMGame {

class LiveBlockInfo : public BlockInfo {
public:
    LiveBlockInfo() = default;
    explicit LiveBlockInfo(const BlockInfo& cell) : BlockInfo(cell) {}

    static constexpr const char* kTileSprite = "Images/Icons/Game/Tile/VRBTile";
    static constexpr const char* kBubbleSprite = "Images/Icons/Game/Blocks/VRBBubble";
    static std::string AnimalSpritePath(const std::string& animal);

    // Creates the view (tile cells only).
    void fillTexture();
    // Shows the current animal on the existing view (after a reshuffle).
    void UpdateTexture();
    // Flips the selection, shows or hides the bubble and, with animation,
    // plays the 0.38 s pulse whose end calls callBack.
    void toggleSelected(bool animation, std::function<void()> callBack = {});
    // Turns the cell into a removed empty cell and destroys its view.
    void BlockDestroy();
    bool checkCurrentBlock(engine::Vec2 point) const;
    std::string ToString() const;

    engine::GameObject* tileView() const;
    // Marks the cell removed (empty, no animal, no view) without touching the
    // view object; the pair removal destroys that itself, a moment later.
    void MarkRemoved();
    bool isLiveTile() const { return blockType == BlockType_Fill && !removed && animationName.has_value(); }
    // True while the selection pulse runs: its pair step has not happened yet.
    bool isPulsing() const { return pulse_.isActive(); }
    engine::Vec3 cellCentre() const;

    // The scale that makes the tile background span the cell less its padding.
    float TileScale() const;

private:
    engine::TweenSequence pulse_;
};

}  // namespace PZMGame
