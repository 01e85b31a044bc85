/*
 * Turns a Place, a name and a style into scene objects. MakeNode is the base: it creates the child
 * and applies its rectangle, then the Add functions put an image or label on it, and the Make
 * functions combine both steps. Buttons are built from the same pieces, with tap catching switched
 * on for their picture alone, so texts lying on a button don't take its taps.
 */
#include "content/ui_kit.h"

#include "engine/core/objects.h"
#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/canvas_cover.h"

namespace content {

// Both anchors share one point, so the size is the rectangle's real size and doesn't change with
// the parent's.
Place Place::At(engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 rectSize) {
    Place p;
    p.anchorMin = p.anchorMax = anchor;
    p.position = offset;
    p.size = rectSize;
    return p;
}

// With anchors on the parent's corners, size is added to the parent's, hence the negative sums,
// and uneven margins shift the centre. Fill(100, 0, 0, 0) gives position 50 and width -100: in a
// parent 320 wide the result covers 100 to 320.
Place Place::Fill(float left, float bottom, float right, float top) {
    Place p;
    p.anchorMin = {0, 0};
    p.anchorMax = {1, 1};
    p.position = {(left - right) / 2, (bottom - top) / 2};
    p.size = {-(left + right), -(bottom + top)};
    return p;
}

// Unlike At, this takes the pivot from the anchor too, so with kTopLeft the offset moves the
// rectangle's top left corner and not its centre.
Place Place::Pinned(Anchor anchor, engine::Vec2 offset, engine::Vec2 rectSize) {
    Place p;
    p.anchorMin = anchor.min;
    p.anchorMax = anchor.max;
    p.pivot = anchor.pivot;
    p.position = offset;
    p.size = rectSize;
    return p;
}

std::shared_ptr<engine::Sprite> LoadSprite(std::string_view path) {
    return engine::Resources::LoadSprite(path);
}

engine::GameObject* MakeCanvas(std::string name, int sortingOrder, bool overlay) {
    engine::GameObject* root = engine::CreateObject(std::move(name));
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    // Left at the Canvas default unless an overlay is asked for.
    if (overlay) canvas->renderMode = engine::CanvasRenderMode::Overlay;
    root->AddComponent<PZMGame::CanvasCover>();
    return root;
}

engine::GameObject* MakeNode(engine::GameObject* parent, std::string name, const Place& place) {
    engine::GameObject* node = engine::CreateObject(std::move(name));
    if (parent != nullptr) node->SetParent(parent, false);
    engine::RectTransform* rect = engine::EnsureRectTransform(node);
    rect->SetAnchors(place.anchorMin, place.anchorMax);
    rect->SetPivot(place.pivot);
    rect->SetSizeDelta(place.size);
    rect->SetAnchoredPosition(place.position);
    return node;
}

engine::Image* AddImage(engine::GameObject* object, std::string_view spritePath, engine::Color color,
                        bool catchesTaps) {
    auto* image = object->AddComponent<engine::Image>();
    // An empty path leaves the image without a sprite, with just its colour set.
    if (!spritePath.empty()) image->sprite = LoadSprite(spritePath);
    image->color = color;
    image->raycastTarget = catchesTaps;
    return image;
}

engine::Image* MakeImage(engine::GameObject* parent, std::string name, std::string_view spritePath,
                         const Place& place, engine::Color color) {
    return AddImage(MakeNode(parent, std::move(name), place), spritePath, color);
}

engine::Label* AddLabel(engine::GameObject* object, std::string text, const TextStyle& style) {
    auto* label = object->AddComponent<engine::Label>();
    label->text = std::move(text);
    label->fontSize = style.fontSize;
    label->color = style.color;
    label->bold = style.bold;
    label->alignment = style.alignment;
    // Callers that want a tappable text must turn this back on afterwards, as MakeRadio does.
    label->raycastTarget = false;
    return label;
}

engine::Label* MakeLabel(engine::GameObject* parent, std::string name, std::string text, const Place& place,
                         const TextStyle& style) {
    return AddLabel(MakeNode(parent, std::move(name), place), std::move(text), style);
}

engine::Label* MakeShadowedLabel(engine::GameObject* parent, std::string name, std::string text,
                                 const Place& place, const TextStyle& style) {
    Place shadowPlace = place;
    // The drop grows with the text: at font size 40 the shadow sits 3.2 units lower.
    shadowPlace.position += engine::Vec2{0, -style.fontSize * 0.08f};
    TextStyle shadowStyle = style;
    shadowStyle.color = palette::kShadow;
    // The shadow is created first so that it comes before the real label among the children and
    // lies beneath it. It also has to copy name and text, since the next call moves them away.
    MakeLabel(parent, name + "Shadow", text, shadowPlace, shadowStyle);
    return MakeLabel(parent, std::move(name), std::move(text), place, style);
}

engine::Button* MakeButton(engine::GameObject* parent, std::string name, std::string_view spritePath,
                           const Place& place, std::function<void()> onClick) {
    engine::GameObject* node = MakeNode(parent, std::move(name), place);
    engine::Image* image = AddImage(node, spritePath, engine::Color::white(), true);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // An empty std::function is skipped, as calling one would throw.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

engine::Button* MakeCaptionButton(engine::GameObject* parent, std::string name, std::string_view spritePath,
                                  const Place& place, std::string caption, float fontSize,
                                  std::function<void()> onClick) {
    engine::Button* button = MakeButton(parent, std::move(name), spritePath, place, std::move(onClick));
    // The bottom margin is 4 larger than the top one, which lifts the caption by 2 units.
    // BuildSettings finds this label by the name "Text".
    MakeLabel(button->gameObject(), "Text", std::move(caption), Place::Fill(20, 14, 20, 10),
              {fontSize, palette::kTitle, true, engine::TextAlignment::Center});
    return button;
}

}  // namespace content
