/*
 * Builds interface objects from code in layers: a bare object with its rectangle, then an image or
 * a label on it, then a button made from those. CaptionButton goes through PictureButton, which
 * goes through Node and AddImage, and then hangs a label on a child object. No state is kept
 * between calls, so each function works only on its arguments and returns a raw pointer to what it
 * made.
 */
#include "content/game_scene_widgets.h"

#include "engine/core/objects.h"
#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace PZMGame::game_scene {

engine::GameObject* Node(const std::string& name, engine::GameObject* parent, Anchor anchor,
                         engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* object = engine::CreateObject(name);
    engine::RectTransform* rect = engine::EnsureRectTransform(object);
    // Parenting comes before the anchors, pivot, size and position are written, so those values
    // are the last word on the rectangle whatever SetParent does to it.
    if (parent != nullptr) object->SetParent(parent, false);
    rect->SetAnchors(anchor.min, anchor.max);
    rect->SetPivot(anchor.pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

engine::Image* AddImage(engine::GameObject* object, const std::string& sprite, engine::Color color,
                        bool catchesTaps) {
    auto* image = object->AddComponent<engine::Image>();
    // An empty name skips the load and leaves the image without a sprite of its own, with only the
    // colour set.
    if (!sprite.empty()) image->sprite = engine::Resources::LoadSprite(sprite);
    image->color = color;
    image->raycastTarget = catchesTaps;
    return image;
}

engine::Label* AddLabel(engine::GameObject* object, const std::string& text, TextStyle style) {
    auto* label = object->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = style.fontSize;
    label->color = style.color;
    label->bold = style.bold;
    label->alignment = style.alignment;
    // The text stays out of tap detection, so a tap on a caption is left to the button picture
    // behind it.
    label->raycastTarget = false;
    return label;
}

engine::Button* PictureButton(const std::string& name, engine::GameObject* parent, Anchor anchor,
                              engine::Vec2 position, engine::Vec2 size, const std::string& sprite,
                              std::function<void()> onClick) {
    engine::GameObject* object = Node(name, parent, anchor, position, size);
    AddImage(object, sprite, engine::Color::white(), true);
    auto* button = object->AddComponent<engine::Button>();
    // An empty std::function is not registered, because calling one throws std::bad_function_call;
    // the button is then built without a handler.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

engine::Button* CaptionButton(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                              const std::string& sprite, const std::string& caption,
                              std::function<void()> onClick, engine::Label** captionLabel) {
    engine::Button* button =
        PictureButton(name, parent, kCentre, position, {420, 140}, sprite, std::move(onClick));
    // The label needs an object of its own, since the button's already carries the picture.
    // kStretch with a zero size delta gives it the button's full 420 by 140, and the 6 moves it
    // slightly up.
    engine::GameObject* text = Node("Text", button->gameObject(), kStretch, {0, 6}, {0, 0});
    engine::Label* label = AddLabel(text, caption, {50, engine::Color::white(), true});
    if (captionLabel != nullptr) *captionLabel = label;
    return button;
}

}  // namespace PZMGame::game_scene
