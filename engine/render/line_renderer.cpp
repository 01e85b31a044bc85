/*
 * Stores a line's world positions and turns them into screen triangles. BuildMesh() drops z, tints
 * the two end colours and leaves the shape to BuildLineMesh(); Draw() maps that mesh through the
 * view and adds it to the batch. The mesh is rebuilt on each call, so changed fields show at once.
 */
#include "engine/render/line_renderer.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) count = 0;
    // Growing from points A, B to a count of 4 gives A, B, B, B; when shrinking, the fill value is
    // unused.
    const Vec3 fill = positions_.empty() ? Vec3{} : positions_.back();
    positions_.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vec3{};
}

void LineRenderer::SetPositions(const std::vector<Vec3>& positions) { positions_ = positions; }

LineMesh LineRenderer::BuildMesh() const {
    std::vector<Vec2> flat;
    flat.reserve(positions_.size());
    for (const Vec3& p : positions_) flat.push_back(p.xy());
    const Color tint = MaterialTint();
    auto tinted = [&](Color c) { return Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a); };
    return BuildLineMesh(flat, LineStyle{widthMultiplier, tinted(startColor), tinted(endColor),
                                         numCornerVertices, numCapVertices});
}

void LineRenderer::Draw(DrawBatch& batch, const ScreenMapping& view) const {
    const LineMesh mesh = BuildMesh();
    if (mesh.indices.empty()) return;
    std::vector<Vertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i] = Vertex{view.Map(mesh.positions[i].x, mesh.positions[i].y), mesh.colors[i], {0, 0}};
    }
    // No texture is passed, so the texture coordinates stay at zero and the vertex colours alone
    // decide the look.
    batch.AddMesh(nullptr, vertices, mesh.indices);
}

}  // namespace engine
