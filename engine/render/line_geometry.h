#pragma once
// Triangles of a thick polyline: one quad per segment, a fan of
// `cornerVertices` extra points on the outer side of every bend (0 gives a
// bevel) and, with `capVertices` > 0, half-discs at both ends. Colour runs
// from startColor to endColor along the line's length. Points that repeat
// the previous point, and points in the middle of a straight run, add no
// geometry; a line whose points all coincide draws as a dot when it has caps
// and as nothing otherwise.
//
// Pure geometry in the points' own space, so it is tested without a device.

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct LineStyle {
    float width = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();
    int cornerVertices = 0;
    int capVertices = 0;
};

struct LineMesh {
    std::vector<Vec2> positions;
    std::vector<Color> colors;
    std::vector<int> indices;  // triangles
};

LineMesh BuildLineMesh(std::span<const Vec2> points, const LineStyle& style);

}  // namespace engine
