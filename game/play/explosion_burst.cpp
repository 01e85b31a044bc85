/*
 * Plays a burst by turning elapsed time into a frame index and an alpha. Awake loads the frames
 * once, so framePaths must be filled before it runs.
 */
#include "game/play/explosion_burst.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"

namespace PZMGame {

void ExplosionBurst::Awake() {
    for (const std::string& path : framePaths)
        if (auto sprite = engine::Resources::LoadSprite(path)) frames_.push_back(std::move(sprite));
    ShowFrame(0, 1);
}

void ExplosionBurst::FitDiameter(float diameter) {
    auto* renderer = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    // A renderer on this very object is left alone, since its scale is the outer scale used below.
    if (renderer == nullptr || !renderer->sprite || renderer->gameObject() == gameObject()) return;
    const float pictureWidth = renderer->sprite->textureRect.width / 100.0f;  // 100 pixels a unit
    const float outer = gameObject()->localScale.x;
    if (pictureWidth <= 0 || outer <= 0) return;
    // A 256-pixel picture is 2.56 units wide; for diameter 5.12 under an outer scale of 2 the
    // result is 1.
    const float scale = diameter / (pictureWidth * outer);
    renderer->gameObject()->localScale = {scale, scale, 1};
}

void ExplosionBurst::Update() {
    if (frames_.empty()) return;
    elapsed_ += engine::Time::deltaTime();
    const float progress = std::clamp(elapsed_ / duration, 0.0f, 1.0f);
    // With 10 frames, progress 0.5 picks index 5; progress 1 would give 10, so the cap holds it at
    // 9.
    const size_t index =
        std::min(frames_.size() - 1, static_cast<size_t>(progress * static_cast<float>(frames_.size())));
    // Alpha stays 1 until progress 0.7, then falls evenly: 0.5 at 0.85 and 0 at the end.
    ShowFrame(index, progress < 0.7f ? 1.0f : (1.0f - progress) / 0.3f);
}

void ExplosionBurst::ShowFrame(size_t index, float alpha) {
    auto* renderer = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (renderer == nullptr || index >= frames_.size()) return;
    renderer->sprite = frames_[index];
    renderer->color.a = alpha;
}

}  // namespace PZMGame
