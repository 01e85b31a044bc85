#pragma once
// An object's world transform read once, to map many local points cheaply
// (the four corners of a sprite, every glyph of a label).

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {

struct WorldTransform {
    Vec3 position;
    Vec3 scale;
    float cosR = 1;
    float sinR = 0;

    explicit WorldTransform(const GameObject& o) : position(o.position()), scale(o.lossyScale()) {
        const float radians = o.rotation() * mathf::kPi / 180.0f;
        if (radians != 0) {
            cosR = std::cos(radians);
            sinR = std::sin(radians);
        }
    }
    Vec3 Apply(float x, float y) const {
        const float sx = x * scale.x;
        const float sy = y * scale.y;
        return {position.x + sx * cosR - sy * sinR, position.y + sx * sinR + sy * cosR, position.z};
    }
    // World point back to local (x, y); a zero scale maps everything to 0.
    Vec2 Inverse(Vec3 world) const {
        const float dx = world.x - position.x;
        const float dy = world.y - position.y;
        const float rx = dx * cosR + dy * sinR;
        const float ry = -dx * sinR + dy * cosR;
        return {scale.x != 0 ? rx / scale.x : 0, scale.y != 0 ? ry / scale.y : 0};
    }
};

}  // namespace engine
