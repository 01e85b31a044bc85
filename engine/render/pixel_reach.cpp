/*
 * Turns a set of vertices into the rectangle of pixels their triangles may change. Reach takes the
 * bounds of every vertex, rounds them outward, then cuts them with Intersection, first to the
 * screen and then to the clip; nullopt stands for an empty result throughout.
 */
#include "engine/render/pixel_reach.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rasterizers round corners to whole pixels; a reach goes this far beyond.
constexpr int kMargin = 2;

}  // namespace

// Right and bottom edges are exclusive, so rectangles that only touch share nothing: x 0 to 10
// against x 10 to 15 gives x0 = x1 = 10, hence nullopt.
std::optional<PixelRect> Intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

// An empty rectangle still counts by its corner: {0, 0, 0, 0} with {5, 5, 1, 1} gives {0, 0, 6,
// 6}.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<PixelRect> Reach(std::span<const Vertex> vertices, const std::optional<PixelRect>& clip,
                               const PixelRect& screen) {
    if (vertices.empty()) return std::nullopt;
    float x0 = vertices[0].position.x, x1 = x0;
    float y0 = vertices[0].position.y, y1 = y0;
    for (const Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    // Far-off coordinates are clamped before they become whole numbers.
    auto whole = [](float value) { return static_cast<int>(std::clamp(value, -1.0e6f, 1.0e6f)); };
    // For x from 10.2 to 19.5, left is 10 - 2 = 8 and the width 20 + 2 - 8 = 14.
    const int left = whole(std::floor(x0)) - kMargin, top = whole(std::floor(y0)) - kMargin;
    const PixelRect bounds{left, top, whole(std::ceil(x1)) + kMargin - left, whole(std::ceil(y1)) + kMargin - top};
    std::optional<PixelRect> reach = Intersection(bounds, screen);
    if (reach && clip) reach = Intersection(*reach, *clip);
    return reach;
}

}  // namespace engine
