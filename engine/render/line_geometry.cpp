#include "engine/render/line_geometry.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kSamePointSquared = 1e-12f;
// Sine of the largest bend still taken for a straight continuation.
constexpr float kStraightCross = 1e-6f;

Vec2 Normalized(Vec2 v) {
    const float length = v.magnitude();
    return length > 0 ? v / length : Vec2{1, 0};
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// `b` lies on the way from `a` to `c` without turning (a U-turn is a turn).
bool StraightOn(Vec2 a, Vec2 b, Vec2 c) {
    const Vec2 d0 = Normalized(b - a), d1 = Normalized(c - b);
    return std::fabs(Cross(d0, d1)) < kStraightCross && Dot(d0, d1) > 0;
}

class MeshBuilder {
public:
    explicit MeshBuilder(LineMesh& mesh) : mesh_(mesh) {}

    int Add(Vec2 p, Color c) {
        mesh_.positions.push_back(p);
        mesh_.colors.push_back(c);
        return static_cast<int>(mesh_.positions.size()) - 1;
    }
    void Triangle(int a, int b, int c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }

    // Fan around `centre` from `from` to `to` (unit vectors, radius apart
    // from the centre) turning `sweep` radians in `steps` parts. The end
    // points are taken exactly as given so they meet the segment quads'
    // corners without cracks.
    void Fan(Vec2 centre, float radius, Vec2 from, Vec2 to, float sweep, int steps, Color c) {
        const int hub = Add(centre, c);
        const float start = std::atan2(from.y, from.x);
        int previous = Add(centre + from * radius, c);
        for (int k = 1; k <= steps; ++k) {
            Vec2 direction = to;
            if (k < steps) {
                const float angle = start + sweep * static_cast<float>(k) / static_cast<float>(steps);
                direction = Vec2(std::cos(angle), std::sin(angle));
            }
            const int next = Add(centre + direction * radius, c);
            Triangle(hub, previous, next);
            previous = next;
        }
    }

private:
    LineMesh& mesh_;
};

}  // namespace

LineMesh BuildLineMesh(std::span<const Vec2> points, const LineStyle& style) {
    LineMesh mesh;
    if (points.empty() || style.width <= 0) return mesh;

    // The points where the line starts, turns or ends, with their distance
    // along it. Repeats add nothing, and a point in the middle of a straight
    // run (a path through a grid lists every cell it passes) would only add
    // a seam across the line where the software rasterizer can leave a row
    // of pixels unfilled, so the run is drawn as one segment.
    std::vector<Vec2> path;
    std::vector<float> along;
    float travelled = 0;
    for (const Vec2& p : points) {
        if (!path.empty()) {
            const Vec2 step = p - path.back();
            if (step.x * step.x + step.y * step.y < kSamePointSquared) continue;
            travelled += step.magnitude();
            if (path.size() >= 2 && StraightOn(path[path.size() - 2], path.back(), p)) {
                path.back() = p;
                along.back() = travelled;
                continue;
            }
        }
        path.push_back(p);
        along.push_back(travelled);
    }
    const float total = along.back();
    auto colorAt = [&](size_t i) {
        return Color::Lerp(style.startColor, style.endColor, total > 0 ? along[i] / total : 0);
    };

    MeshBuilder out(mesh);
    const float half = style.width * 0.5f;
    const int capSteps = style.capVertices + 1;

    if (path.size() == 1) {
        if (style.capVertices > 0) {
            out.Fan(path[0], half, {1, 0}, {-1, 0}, mathf::kPi, capSteps, colorAt(0));
            out.Fan(path[0], half, {-1, 0}, {1, 0}, mathf::kPi, capSteps, colorAt(0));
        }
        return mesh;
    }

    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec2 d = Normalized(path[i + 1] - path[i]);
        const Vec2 n(-d.y, d.x);
        const Color c0 = colorAt(i), c1 = colorAt(i + 1);
        // Four triangles around the centre line, so the joins and caps,
        // which fan around the path points, share whole edges with it.
        const int a = out.Add(path[i] + n * half, c0);
        const int m0 = out.Add(path[i], c0);
        const int b = out.Add(path[i] + (-n) * half, c0);
        const int c = out.Add(path[i + 1] + (-n) * half, c1);
        const int m1 = out.Add(path[i + 1], c1);
        const int e = out.Add(path[i + 1] + n * half, c1);
        out.Triangle(m0, b, c);
        out.Triangle(m0, c, m1);
        out.Triangle(m0, m1, e);
        out.Triangle(m0, e, a);
    }

    // Joins: fill the wedge left open on the outer side of each bend.
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        const Vec2 d0 = Normalized(path[i] - path[i - 1]);
        const Vec2 d1 = Normalized(path[i + 1] - path[i]);
        const float cross = Cross(d0, d1);
        // Turning left opens the right side, and the other way round.
        const float side = cross > 0 ? -1.0f : 1.0f;
        const Vec2 o0 = Vec2(-d0.y, d0.x) * side;
        const Vec2 o1 = Vec2(-d1.y, d1.x) * side;
        float sweep = std::atan2(o1.y, o1.x) - std::atan2(o0.y, o0.x);
        while (sweep > mathf::kPi) sweep -= 2 * mathf::kPi;
        while (sweep < -mathf::kPi) sweep += 2 * mathf::kPi;
        out.Fan(path[i], half, o0, o1, sweep, style.cornerVertices + 1, colorAt(i));
    }

    if (style.capVertices > 0) {
        const Vec2 first = Normalized(path[1] - path[0]);
        const Vec2 last = Normalized(path.back() - path[path.size() - 2]);
        // From the left edge round the back of the start to the right edge;
        // at the end from the right edge round the front to the left edge.
        const Vec2 firstLeft(-first.y, first.x);
        const Vec2 lastLeft(-last.y, last.x);
        out.Fan(path.front(), half, firstLeft, -firstLeft, mathf::kPi, capSteps, colorAt(0));
        out.Fan(path.back(), half, -lastLeft, lastLeft, mathf::kPi, capSteps, colorAt(path.size() - 1));
    }
    return mesh;
}

}  // namespace engine
