#pragma once
// SpriteRenderer: draws a sprite at its object's position, scale and
// rotation, tinted by `color` (alpha included). The sprite's pixelsPerUnit
// sets its world size at scale 1 (a 192 px picture at 100 px per unit is
// 1.92 units wide); its pivot sits on the object's position.

#include <memory>

#include "engine/render/sprite.h"
#include "engine/render/world_renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // World-space corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 (&corners)[4]) const;
    // Axis-aligned world bounds of the drawn sprite.
    Rect bounds() const;

    void Draw(DrawBatch& batch, const ScreenMapping& view) const override;
};

}  // namespace engine
