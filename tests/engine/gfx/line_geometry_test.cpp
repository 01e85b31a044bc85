// The polyline mesh: width, caps, joins, colour ramp, degenerate input.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/line_geometry.h"

namespace {

using engine::BuildLineMesh;
using engine::Color;
using engine::LineMesh;
using engine::LineStyle;
using engine::Vec2;

float Area(const LineMesh& mesh) {
    float area = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec2 a = mesh.positions[static_cast<size_t>(mesh.indices[i])];
        const Vec2 b = mesh.positions[static_cast<size_t>(mesh.indices[i + 1])];
        const Vec2 c = mesh.positions[static_cast<size_t>(mesh.indices[i + 2])];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

struct Bounds {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};
Bounds BoundsOf(const LineMesh& mesh) {
    Bounds b;
    for (const Vec2& p : mesh.positions) {
        b.minX = std::min(b.minX, p.x), b.maxX = std::max(b.maxX, p.x);
        b.minY = std::min(b.minY, p.y), b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

// Area of a regular half-disc approximation with `steps` parts.
float HalfDiscArea(float r, int steps) { return steps * 0.5f * r * r * std::sin(3.14159265f / steps); }

TEST(LineGeometry, StraightLineAreaAndExtent) {
    struct Case {
        int caps;
        float expectedArea;   // 2 long, 0.2 wide
        float expectedMaxX;
    };
    const Case cases[] = {
        {0, 0.4f, 1.0f},
        {5, 0.4f + 2 * HalfDiscArea(0.1f, 6), 1.1f},
    };
    const std::vector<Vec2> points = {{-1, 0}, {1, 0}};
    for (const Case& c : cases) {
        const LineMesh mesh = BuildLineMesh(points, LineStyle{0.2f, Color::white(), Color::white(), 0, c.caps});
        EXPECT_NEAR(Area(mesh), c.expectedArea, 1e-4f) << c.caps;
        const Bounds b = BoundsOf(mesh);
        EXPECT_NEAR(b.maxX, c.expectedMaxX, 1e-4f);
        EXPECT_NEAR(b.maxY, 0.1f, 1e-4f);
        EXPECT_NEAR(b.minY, -0.1f, 1e-4f);
    }
}

TEST(LineGeometry, RightAngleJoinFillsTheOuterCorner) {
    // An L: right then up. The outer corner wedge is a quarter disc.
    const std::vector<Vec2> points = {{0, 0}, {1, 0}, {1, 1}};
    const float segments = 2 * 1.0f * 0.2f;
    struct Case {
        int corners;
        float wedge;
    };
    const Case cases[] = {
        {0, 0.5f * 0.1f * 0.1f},                                    // bevel: one triangle
        {5, 6 * 0.5f * 0.1f * 0.1f * std::sin(3.14159265f / 12)},  // six slices of a quarter
    };
    for (const Case& c : cases) {
        const LineMesh mesh = BuildLineMesh(points, LineStyle{0.2f, Color::white(), Color::white(), c.corners, 0});
        EXPECT_NEAR(Area(mesh), segments + c.wedge, 1e-4f) << c.corners;
        // The wedge lies outside the bend: below-right of the corner point.
        const Bounds b = BoundsOf(mesh);
        EXPECT_NEAR(b.maxX, 1.1f, 1e-4f);
        EXPECT_NEAR(b.minY, -0.1f, 1e-4f);
    }
}

TEST(LineGeometry, StraightRunsListedPointByPointAddNoSeams) {
    // A path through a grid names every cell it passes. The points inside a
    // straight run add no geometry: no vertex lies between the run's ends,
    // so nothing can show across the line there. The bend stays rounded.
    const LineStyle style{0.2f, Color(1, 0, 0), Color(0, 0, 1), 5, 5};
    const std::vector<Vec2> everyCell = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 0.5f}, {3, 1}};
    const std::vector<Vec2> turnsOnly = {{0, 0}, {3, 0}, {3, 1}};
    const LineMesh listed = BuildLineMesh(everyCell, style);
    const LineMesh plain = BuildLineMesh(turnsOnly, style);
    EXPECT_EQ(listed.indices.size(), plain.indices.size());
    EXPECT_NEAR(Area(listed), Area(plain), 1e-5f);
    const float quarterDisc = 6 * 0.5f * 0.1f * 0.1f * std::sin(3.14159265f / 12);
    EXPECT_NEAR(Area(listed), 4 * 0.2f + quarterDisc + 2 * HalfDiscArea(0.1f, 6), 1e-4f);
    for (size_t i = 0; i < listed.positions.size(); ++i) {
        const Vec2 p = listed.positions[i];
        EXPECT_FALSE(p.x > 0.01f && p.x < 2.89f) << "vertex inside the first run at x " << p.x;
        EXPECT_FALSE(p.y > 0.11f && p.y < 0.99f && p.x > 2.89f) << "vertex inside the second run at y " << p.y;
        // Colour still runs by distance: three quarters of the way at the bend.
        if (p == Vec2(3, 0)) {
            EXPECT_NEAR(listed.colors[i].b, 0.75f, 1e-5f);
        }
    }
    // Turning back on itself is a turn, not a straight run: the line still
    // reaches the far point, with its round join there.
    const std::vector<Vec2> back = {{0, 0}, {2, 0}, {1, 0}};
    const Bounds b = BoundsOf(BuildLineMesh(back, LineStyle{0.2f, Color::white(), Color::white(), 5, 0}));
    EXPECT_NEAR(b.maxX, 2.1f, 1e-4f);
}

TEST(LineGeometry, ColourRunsAlongTheLength) {
    const std::vector<Vec2> points = {{0, 0}, {3, 0}, {3, 1}};  // lengths 3 and 1
    const LineMesh mesh = BuildLineMesh(points, LineStyle{0.1f, Color(1, 0, 0), Color(0, 0, 1), 0, 0});
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        if (mesh.positions[i] == Vec2(3, 0)) {
            EXPECT_NEAR(mesh.colors[i].r, 0.25f, 1e-5f);  // three quarters of the way
            EXPECT_NEAR(mesh.colors[i].b, 0.75f, 1e-5f);
        }
    }
}

TEST(LineGeometry, RepeatedAndCollapsedPoints) {
    const LineStyle capped{0.2f, Color::white(), Color::white(), 5, 5};
    const LineStyle flat{0.2f, Color::white(), Color::white(), 5, 0};
    // Repeats are skipped: the same mesh as without them.
    const std::vector<Vec2> repeated = {{0, 0}, {0, 0}, {1, 0}, {1, 0}};
    const std::vector<Vec2> clean = {{0, 0}, {1, 0}};
    EXPECT_NEAR(Area(BuildLineMesh(repeated, capped)), Area(BuildLineMesh(clean, capped)), 1e-6f);
    // Every point on one spot (a line animation's first frame): a dot with caps.
    const std::vector<Vec2> collapsed = {{2, 2}, {2, 2}, {2, 2}};
    EXPECT_NEAR(Area(BuildLineMesh(collapsed, capped)), 2 * HalfDiscArea(0.1f, 6), 1e-4f);
    EXPECT_TRUE(BuildLineMesh(collapsed, flat).indices.empty());
    EXPECT_TRUE(BuildLineMesh(std::vector<Vec2>{}, capped).indices.empty());
    EXPECT_TRUE(BuildLineMesh(clean, LineStyle{0, Color::white(), Color::white(), 0, 0}).indices.empty());
}

}  // namespace
