/*
 * Centres the sprite on the main camera and scales it to cover the view, recomputed on every
 * update so it follows camera and window changes.
 */
#include "game/play/camera_backdrop.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace PZMGame {

void CameraBackdrop::Fit() {
    engine::Camera* camera = engine::Camera::main();
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (camera == nullptr || renderer == nullptr || !renderer->sprite) return;
    const engine::Vec2 view = camera->viewSize();
    const engine::Vec2 picture = renderer->sprite->worldSize();
    if (picture.x <= 0 || picture.y <= 0) return;
    // The larger ratio covers both axes: a 20 by 10 view and a 10 by 10 picture give 2 and 1, so 2
    // is used.
    const float scale = std::max(view.x / picture.x, view.y / picture.y);
    const engine::Vec3 centre = camera->gameObject()->position();
    gameObject()->SetPosition({centre.x, centre.y, 0});
    gameObject()->localScale = {scale, scale, 1};
}

}  // namespace PZMGame
