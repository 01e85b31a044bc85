/*
 * Each frame, writes the whole seconds left on its label and picks the colour, reading the times
 * straight from the scene manager. The lookup by name runs only while no manager is held.
 */
#include "game/play/time_ring_text.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/play/game_scene_manager.h"

namespace PZMGame {

namespace {
constexpr engine::Color kCalm = engine::Color::FromBytes(255, 255, 255);
constexpr engine::Color kHurry = engine::Color::FromBytes(255, 120, 110);
}  // namespace

void TimeRingText::Update() {
    auto* label = GetComponent<engine::Label>();
    if (!game_)
        if (engine::GameObject* data = engine::GameObject::Find("GameDataObject"))
            game_ = data->GetComponent<GameSceneManager>();
    GameSceneManager* game = game_.Get();
    if (label == nullptr || game == nullptr || game->targetPlayTime <= 0) return;
    const float left = std::max(0.0f, game->targetPlayTime - game->playTime);
    // Rounding up shows 1 for the last 0.2 s, so 0 appears only when time is out.
    label->text = std::to_string(static_cast<int>(std::ceil(left)));
    // 0.25 matches the two-star limit in GameSceneManager::StarsForFill; change them together.
    label->color = left / game->targetPlayTime < 0.25f ? kHurry : kCalm;
}

}  // namespace PZMGame
