#pragma once
// Small builders for the game scene's interface: a node with its rectangle,
// images, labels and buttons, the way a scene editor would have set them.

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/text_layout.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace PZMGame::game_scene {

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

// A child with a rectangle (canvas units) under parent, at the scene root
// when parent is null.
engine::GameObject* Node(const std::string& name, engine::GameObject* parent, Anchor anchor,
                         engine::Vec2 position, engine::Vec2 size);

// An image filling the object's rectangle; decoration does not catch taps.
engine::Image* AddImage(engine::GameObject* object, const std::string& sprite,
                        engine::Color color = engine::Color::white(), bool catchesTaps = false);

struct TextStyle {
    float fontSize = 40;
    engine::Color color = engine::Color::white();
    bool bold = false;
    engine::TextAlignment alignment = engine::TextAlignment::Center;
};
engine::Label* AddLabel(engine::GameObject* object, const std::string& text, TextStyle style);

// A round picture button: the picture catches the tap.
engine::Button* PictureButton(const std::string& name, engine::GameObject* parent, Anchor anchor,
                              engine::Vec2 position, engine::Vec2 size, const std::string& sprite,
                              std::function<void()> onClick);

// A wide button with a caption on it.
engine::Button* CaptionButton(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                              const std::string& sprite, const std::string& caption,
                              std::function<void()> onClick, engine::Label** captionLabel = nullptr);

// Colours of the game's interface.
inline constexpr engine::Color kInk = engine::Color::FromBytes(74, 52, 120);       // titles on light panels
inline constexpr engine::Color kSoftInk = engine::Color::FromBytes(110, 96, 150);  // body text
inline constexpr engine::Color kCream = engine::Color::FromBytes(255, 249, 230);

}  // namespace PZMGame::game_scene
