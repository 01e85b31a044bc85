#pragma once
// Building blocks for the scenes and templates written in code: what a scene
// editor would store for each object (its rectangle, picture, text, button),
// the interface's colours, and (popup_frame.h) the popups' common frame.
// All sizes and positions are canvas units of the 1080 x 1920 reference.
// Every scene and template uses these, so a text, a colour or a button looks
// the same wherever it appears.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/text_layout.h"

namespace engine {
class Button;
class Image;
class Label;
class Sprite;
}  // namespace engine

namespace content {

// Where a rectangle is pinned in its parent: its anchors and its pivot.
struct Anchor {
    engine::Vec2 min{0.5f, 0.5f};
    engine::Vec2 max{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
};

inline constexpr Anchor kCentre{};
inline constexpr Anchor kTop{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
inline constexpr Anchor kTopLeft{{0, 1}, {0, 1}, {0, 1}};
inline constexpr Anchor kTopRight{{1, 1}, {1, 1}, {1, 1}};
inline constexpr Anchor kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}};

// A rectangle inside its parent: anchors, pivot, offset and size.
struct Place {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 position{};  // anchoredPosition
    engine::Vec2 size{100, 100};  // sizeDelta

    // Centred on a point of the parent given as a fraction (0.5, 0.5 = centre).
    static Place At(engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size);
    static Place Centre(engine::Vec2 offset, engine::Vec2 size) { return At({0.5f, 0.5f}, offset, size); }
    // Fills the parent, inset by the margins (left, bottom, right, top).
    static Place Fill(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Pinned by `anchor`, offset from it and sized (a stretched anchor adds
    // the size to the parent's).
    static Place Pinned(Anchor anchor, engine::Vec2 offset, engine::Vec2 size);
};

// A canvas at the scene root that scales the reference resolution to cover
// the screen without cropping (portrait phones match width, wide screens
// height).
engine::GameObject* MakeCanvas(std::string name, int sortingOrder = 0, bool overlay = false);

// A child with its rectangle under parent, at the scene root when parent is null.
engine::GameObject* MakeNode(engine::GameObject* parent, std::string name, const Place& place);

// A picture filling an object's own rectangle. Pictures do not catch taps
// unless they are buttons or panels (catchesTaps).
engine::Image* AddImage(engine::GameObject* object, std::string_view spritePath,
                        engine::Color color = engine::Color::white(), bool catchesTaps = false);
// The same on a new child.
engine::Image* MakeImage(engine::GameObject* parent, std::string name, std::string_view spritePath,
                         const Place& place, engine::Color color = engine::Color::white());

struct TextStyle {
    float fontSize = 48;
    engine::Color color = engine::Color::white();
    bool bold = false;
    engine::TextAlignment alignment = engine::TextAlignment::Center;
};
// A text filling an object's own rectangle; texts never catch taps.
engine::Label* AddLabel(engine::GameObject* object, std::string text, const TextStyle& style = {});
// The same on a new child.
engine::Label* MakeLabel(engine::GameObject* parent, std::string name, std::string text, const Place& place,
                         const TextStyle& style = {});

// A label over a soft dark copy of itself (named name + "Shadow"), for
// white text on bright pictures.
engine::Label* MakeShadowedLabel(engine::GameObject* parent, std::string name, std::string text,
                                 const Place& place, const TextStyle& style = {});

// A picture that is tapped; the Image is the button's target graphic.
// onClick, when given, is its first listener.
engine::Button* MakeButton(engine::GameObject* parent, std::string name, std::string_view spritePath,
                           const Place& place, std::function<void()> onClick = {});
// A wide picture button with a caption label named "Text" on it.
engine::Button* MakeCaptionButton(engine::GameObject* parent, std::string name, std::string_view spritePath,
                                  const Place& place, std::string caption, float fontSize = 54,
                                  std::function<void()> onClick = {});

std::shared_ptr<engine::Sprite> LoadSprite(std::string_view path);

// The colours of the interface.
namespace palette {
inline constexpr engine::Color kTitle = engine::Color::FromBytes(255, 255, 255);
inline constexpr engine::Color kInk = engine::Color::FromBytes(74, 58, 120);       // dark violet text on light panels
inline constexpr engine::Color kSoftInk = engine::Color::FromBytes(110, 96, 150);  // lighter body text
inline constexpr engine::Color kCream = engine::Color::FromBytes(255, 249, 230);   // small text on the dark bars
inline constexpr engine::Color kShadow = engine::Color::FromBytes(40, 30, 70, 200);
}  // namespace palette

}  // namespace content
