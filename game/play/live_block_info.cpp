/*
 * Builds and updates the sprite view that stands for one board cell. fillTexture creates a
 * background object with the animal as its child, and the later operations find the children again
 * by name and change them in place. Size flows from the cell's rectangle through TileScale into
 * FitView, which also records it in TileRestScale, where pulses come to rest. Everything reaches
 * the view through tileView(), so a cell without one skips the visual work. BlockDestroy ends the
 * link between cell and view.
 */
#include "game/play/live_block_info.h"

#include "base/format.h"
#include "engine/core/objects.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_renderer.h"

namespace PZMGame {

namespace {

// The tile background's tint: a deep teal that lets the animals stand out.
constexpr engine::Color kTileColor{0.0f, 0.3137255f, 0.4470588f, 0.7490196f};
// Relative to the tile, so animal and bubble stay 2% smaller than the background on every board
// size.
constexpr engine::Vec3 kInnerScale{0.98f, 0.98f, 1.0f};
// Both names are lookup keys: UpdateTexture and ShowSelection find the children by them.
constexpr const char* kAnimalChild = "animationSpriteRender";
constexpr const char* kBubbleChild = "maskLayerSpriteRender";

// Parenting comes first, so the position and scale set below are local to the tile. The orders in
// use are 0 for the background, 1 for the animal and 2 for the bubble.
engine::SpriteRenderer* AddSpriteChild(engine::GameObject& parent, const std::string& name,
                                       const std::string& sprite, int sortingOrder) {
    engine::GameObject* child = engine::CreateObject(name);
    child->SetParent(&parent, false);
    auto* renderer = child->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine::Resources::LoadSprite(sprite);
    renderer->sortingOrder = sortingOrder;
    child->localPosition = {0, 0, 0};
    child->localScale = kInnerScale;
    return renderer;
}

}  // namespace

// Reads the rest scale at the moment of the call, so a FitView during a pulse counts. A view
// without the component keeps its scale.
void ReturnToRestScale(engine::GameObject& view) {
    if (const auto* rest = view.GetComponent<TileRestScale>())
        view.localScale = {rest->value, rest->value, view.localScale.z};
}

std::string LiveBlockInfo::AnimalSpritePath(const std::string& animal) {
    return "Images/Icons/Game/Animals/" + animal + "/VRBEyesOpen";
}

engine::Vec3 LiveBlockInfo::cellCentre() const {
    return {rect.x + rect.width / 2, rect.y + rect.height / 2, 0};
}

float LiveBlockInfo::TileScale() const {
    float texturePixels = 0;
    if (engine::GameObject* view = tileView()) {
        if (auto* background = view->GetComponentInChildren<engine::SpriteRenderer>(true);
            background && background->sprite)
            texturePixels = background->sprite->textureRect.width;
    }
    if (texturePixels <= 0) {
        if (auto sprite = engine::Resources::LoadSprite(kTileSprite))
            texturePixels = sprite->textureRect.width;
    }
    // Without a texture width there is nothing to divide by, so the scale falls back to 1.
    if (texturePixels <= 0) return 1;
    return (rect.width - 2 * paddingWidth) / (texturePixels / 100.0f);
}

void LiveBlockInfo::fillTexture() {
    if (blockType != BlockType_Fill) return;
    engine::GameObject* view = engine::CreateObject(base::Format("spirte{0}{1}", blockIndex.x, blockIndex.y));
    // Stored before FitView runs, since FitView and TileScale reach the view through this handle.
    tileObject = view;
    auto* background = view->AddComponent<engine::SpriteRenderer>();
    background->sprite = engine::Resources::LoadSprite(kTileSprite);
    background->color = kTileColor;
    background->sortingOrder = 0;
    // Must be there before FitView, which writes the rest scale into it.
    view->AddComponent<TileRestScale>();
    FitView();
    AddSpriteChild(*view, kAnimalChild, AnimalSpritePath(animationName.value_or("")), 1);
}

void LiveBlockInfo::FitView() {
    engine::GameObject* view = tileView();
    if (view == nullptr) return;
    view->SetPosition(cellCentre());
    const float scale = TileScale();
    view->localScale = {scale, scale, view->localScale.z};
    if (auto* rest = view->GetComponent<TileRestScale>()) rest->value = scale;
}

void LiveBlockInfo::UpdateTexture() {
    if (blockType != BlockType_Fill || removed || !animationName) return;
    engine::GameObject* view = tileView();
    if (view == nullptr) return;
    if (engine::GameObject* animal = view->FindChild(kAnimalChild))
        if (auto* renderer = animal->GetComponent<engine::SpriteRenderer>())
            renderer->sprite = engine::Resources::LoadSprite(AnimalSpritePath(*animationName));
}

// The flag flips even when the cell has no view.
void LiveBlockInfo::toggleSelected(bool animation, std::function<void()> callBack) {
    selected = !selected;
    ShowSelection(animation, std::move(callBack));
}

// callBack runs only at the end of a pulse: with no view, or with animation false, it is not
// called. Deselecting hides the bubble and keeps it for the next selection.
void LiveBlockInfo::ShowSelection(bool animation, std::function<void()> callBack) {
    engine::GameObject* view = tileView();
    if (view == nullptr) return;
    engine::GameObject* bubble = view->FindChild(kBubbleChild);
    if (!selected) {
        if (bubble != nullptr)
            if (auto* renderer = bubble->GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
    } else if (bubble == nullptr) {
        engine::SpriteRenderer* renderer = AddSpriteChild(*view, "maskLayerSprite", kBubbleSprite, 2);
        // The next selection looks the bubble up by this name; under the creation name it would
        // not be found and a second one would be added.
        renderer->gameObject()->name = kBubbleChild;
    } else if (auto* renderer = bubble->GetComponent<engine::SpriteRenderer>()) {
        renderer->SetEnabled(true);
    }
    if (!animation) return;

    // Taken from the cell, not from the view's present scale, so a tap during a pulse does not
    // shrink an already shrunken tile. A base of 0.5 presses to 0.375.
    const float base = TileScale();
    const engine::Vec3 rest{base, base, view->localScale.z};
    const engine::Vec3 pressed{0.75f * base, 0.75f * base, view->localScale.z};
    engine::TweenSequence::Create()
        .Append(engine::Tween::Scale(view, pressed, 0.14f))
        .AppendInterval(0.1f)
        .Append(engine::Tween::Scale(view, rest, 0.14f))
        .SetLink(view)
        .OnComplete([target = engine::ObjectRef(view), callBack = std::move(callBack)] {
            if (engine::GameObject* live = target.Get()) ReturnToRestScale(*live);
            if (callBack) callBack();
        });
}

// The handle is cleared at once even when the view lives on for the delay, so later layout or
// selection calls leave the dying view alone.
void LiveBlockInfo::BlockDestroy(float delay) {
    MarkRemoved();
    engine::Destroy(tileView(), delay);
    tileObject = {};
}

// The low edges belong to the cell and the high edges do not, so a point on a shared border hits
// one cell: with x 1 and width 1, 1.0 is inside and 2.0 is not.
bool LiveBlockInfo::checkCurrentBlock(engine::Vec2 point) const {
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

// The row is the index's y and the column its x, so index (3, 5) reads "row:5 col:3".
std::string LiveBlockInfo::ToString() const {
    return base::Format("This block row:{0} col:{1}", blockIndex.y, blockIndex.x);
}

}  // namespace PZMGame
