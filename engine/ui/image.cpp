/*
 * Draws a sprite or plain rectangle, whole or partly filled. DrawRect fits the area, FilledOutline
 * cuts it to a polygon in local units, and Populate maps those points to the view and gives each a
 * texture coordinate. Populate depends on the outline's shape: four corners for a quad, or a
 * centre followed by edge points for a radial fan.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/render/world_transform.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2 * mathf::kPi;

// Angles are in radians, counter-clockwise from the positive x axis, with y pointing up.
float OriginAngle(FillOrigin360 origin) {
    switch (origin) {
        case FillOrigin360::Bottom: return -mathf::kPi / 2;
        case FillOrigin360::Right: return 0;
        case FillOrigin360::Top: return mathf::kPi / 2;
        case FillOrigin360::Left: return mathf::kPi;
    }
    return mathf::kPi / 2;
}

// Where the ray from the centre at `angle` leaves the rectangle.
Vec2 RayToEdge(const Rect& r, float angle) {
    const Vec2 c = r.center();
    const float dx = std::cos(angle), dy = std::sin(angle);
    const float hw = r.width / 2, hh = r.height / 2;
    // Distance along the ray to the vertical sides; a ray almost parallel to them gets a huge
    // value, so the other pair decides. For a 4 by 2 rectangle at angle 0, tx = 2 wins and the
    // point is the middle of the right side.
    const float tx = std::fabs(dx) > 1e-7f ? hw / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-7f ? hh / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

// Local point -> texture coordinates of the sprite area it covers.
struct UvMap {
    Rect local;
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;

    Vec2 At(Vec2 p) const {
        // A rectangle without width maps to the left texture edge instead of dividing by zero.
        const float fx = local.width != 0 ? (p.x - local.x) / local.width : 0;
        const float fy = local.height != 0 ? (p.y - local.y) / local.height : 0;
        // Local y grows upwards while v grows downwards: with the defaults, the bottom edge gets v
        // = 1 and the top edge v = 0.
        return {u0 + (u1 - u0) * fx, vBottom + (vTop - vBottom) * fy};
    }
};

}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = rectTransform()) rt->SetSizeDelta({sprite->textureRect.width, sprite->textureRect.height});
}

Rect Image::DrawRect() const {
    const RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (preserveAspect && sprite && sprite->textureRect.height > 0 && r.height > 0) {
        const float spriteAspect = sprite->textureRect.width / sprite->textureRect.height;
        // Too wide for the sprite, so height decides and the rest is split between the sides. A
        // square sprite in 200 by 100 becomes 100 by 100, shifted 50 to the right.
        if (r.width / r.height > spriteAspect) {
            const float w = r.height * spriteAspect;
            r = {r.x + (r.width - w) / 2, r.y, w, r.height};
        } else {
            const float h = r.width / spriteAspect;
            r = {r.x, r.y + (r.height - h) / 2, r.width, h};
        }
    }
    return r;
}

std::vector<Vec2> Image::FilledOutline() const {
    const Rect r = DrawRect();
    // Order is bottom left, top left, top right, bottom right; the partial fills keep it, and
    // Populate passes it to AddQuad unchanged.
    const std::vector<Vec2> whole = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    if (type != ImageType::Filled) return whole;
    const float amount = mathf::Clamp01(fillAmount);
    // An empty outline tells Populate to draw nothing.
    if (amount <= 0) return {};
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            const float x = r.x + r.width * amount;
            return {{r.x, r.y}, {r.x, r.yMax()}, {x, r.yMax()}, {x, r.y}};
        }
        case FillMethod::Vertical: {
            const float y = r.y + r.height * amount;
            return {{r.x, r.y}, {r.x, y}, {r.xMax(), y}, {r.xMax(), r.y}};
        }
        case FillMethod::Radial360: break;
    }
    // A full pie is returned as four corners, matching Populate's fillAmount < 1 test for the fan.
    if (amount >= 1) return whole;

    // The pie's outline: centre, the start edge point, every corner the
    // sweep passes, the end edge point. Between two consecutive points the
    // outline runs along one side of the rectangle, so the fan is exact.
    const float start = OriginAngle(fillOrigin);
    const float direction = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * kTwoPi;
    std::vector<float> steps = {0};
    const Vec2 c = r.center();
    for (const Vec2& corner : whole) {
        // How far along the sweep the corner lies. In a square filled clockwise from Top, the top
        // right corner gives (pi/4 - pi/2) * -1 = pi/4. With amount 0.25 the sweep is pi/2, so
        // only that corner is kept, and the outline is centre, top middle, top right corner, right
        // middle.
        float s = std::fmod((std::atan2(corner.y - c.y, corner.x - c.x) - start) * direction, kTwoPi);
        // fmod keeps the sign of its first argument, so negative results are moved into 0 to 2 pi.
        if (s < 0) s += kTwoPi;
        // The small lower limit drops a corner that coincides with the start point, which is
        // already in the list.
        if (s > 1e-6f && s < sweep) steps.push_back(s);
    }
    std::sort(steps.begin(), steps.end());
    // Every kept corner is below sweep, so appending it after the sort keeps the order.
    steps.push_back(sweep);
    std::vector<Vec2> outline = {c};
    for (float s : steps) outline.push_back(RayToEdge(r, start + direction * s));
    return outline;
}

void Image::Populate(UiDrawContext& context) const {
    const Color c = drawColor();
    if (c.a <= 0) return;
    const std::vector<Vec2> outline = FilledOutline();
    if (outline.size() < 3) return;

    // Maps over the whole drawn area, not the filled part, so a partial fill cuts the sprite
    // instead of squeezing it.
    UvMap uv{DrawRect()};
    const Texture* texture = nullptr;
    if (sprite && sprite->texture) {
        texture = ShadedTexture(sprite->texture);
        const Rect& tr = sprite->textureRect;
        const float w = static_cast<float>(sprite->texture->width());
        const float h = static_cast<float>(sprite->texture->height());
        uv.u0 = tr.x / w;
        uv.u1 = (tr.x + tr.width) / w;
        // textureRect counts y from the bottom of the texture, v from the top. In a texture 100
        // high, y = 20 and height = 30 give vTop = 0.5 and vBottom = 0.8.
        uv.vTop = 1 - (tr.y + tr.height) / h;
        uv.vBottom = 1 - tr.y / h;
    }

    const WorldTransform t(*gameObject());
    auto vertex = [&](Vec2 p) {
        const Vec3 world = t.Apply(p.x, p.y);
        return Vertex{context.view.Map(world.x, world.y), c, uv.At(p)};
    };
    const bool radial = type == ImageType::Filled && fillMethod == FillMethod::Radial360 && fillAmount < 1;
    if (!radial) {
        const Vertex quad[4] = {vertex(outline[0]), vertex(outline[1]), vertex(outline[2]), vertex(outline[3])};
        context.batch.AddQuad(texture, quad);
        return;
    }
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(outline.size());
    for (const Vec2& p : outline) vertices.push_back(vertex(p));
    // A fan around the centre at index 0: five points give triangles (0,1,2), (0,2,3) and (0,3,4).
    for (int k = 1; k + 1 < static_cast<int>(outline.size()); ++k) indices.insert(indices.end(), {0, k, k + 1});
    context.batch.AddMesh(texture, vertices, indices);
}

}  // namespace engine
