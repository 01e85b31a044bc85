/*
 * Turns a sprite into one textured quad. The sprite's size and pivot give a local rectangle, the
 * object's world transform places its corners, and the view maps them to the screen. Drawing and
 * bounds share the same corner calculation, so they agree on where the sprite is.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/world_transform.h"

namespace engine {

void SpriteRenderer::GetWorldCorners(Vec3 (&corners)[4]) const {
    const Vec2 size = sprite ? sprite->worldSize() : Vec2{};
    const Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
    // Shifts the rectangle so that the pivot lands on the local origin: 1.92 units wide with pivot
    // 0.5 spans -0.96 to 0.96.
    const float left = -pivot.x * size.x;
    const float bottom = -pivot.y * size.y;
    const WorldTransform t(*gameObject());
    corners[0] = t.Apply(left, bottom);
    corners[1] = t.Apply(left, bottom + size.y);
    corners[2] = t.Apply(left + size.x, bottom + size.y);
    corners[3] = t.Apply(left + size.x, bottom);
}

Rect SpriteRenderer::bounds() const {
    Vec3 c[4];
    GetWorldCorners(c);
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    // Rotation or a negative scale can make any corner the outermost one, so all four are
    // compared.
    for (const Vec3& p : c) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::Draw(DrawBatch& batch, const ScreenMapping& view) const {
    if (!sprite || !sprite->texture) return;
    const Color tint = MaterialTint();
    const Color c(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a);
    // A fully transparent quad would show nothing, so it is skipped before the transform work.
    if (c.a <= 0) return;
    Vec3 corners[4];
    GetWorldCorners(corners);

    const Texture& texture = *sprite->texture;
    const Rect& r = sprite->textureRect;
    const float w = static_cast<float>(texture.width());
    const float h = static_cast<float>(texture.height());
    float u0 = r.x / w, u1 = (r.x + r.width) / w;
    // textureRect counts y from the bottom but v runs from the top. In a texture 100 px high, y 20
    // and height 30 give vTop 0.5 and vBottom 0.8.
    float vTop = 1 - (r.y + r.height) / h, vBottom = 1 - r.y / h;
    // Mirrors the picture inside its rectangle; the corners stay put, so a flip does not change
    // bounds().
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);

    const Vertex quad[4] = {
        {view.Map(corners[0].x, corners[0].y), c, {u0, vBottom}},
        {view.Map(corners[1].x, corners[1].y), c, {u0, vTop}},
        {view.Map(corners[2].x, corners[2].y), c, {u1, vTop}},
        {view.Map(corners[3].x, corners[3].y), c, {u1, vBottom}},
    };
    batch.AddQuad(ShadedTexture(sprite->texture), quad);
}

}  // namespace engine
