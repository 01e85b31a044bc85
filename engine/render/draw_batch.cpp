/*
 * Gathers quads and meshes into one vertex and index list and sends it to the device when the
 * texture or clip changes, or on Flush(). Waiting geometry has to go out under the state it was
 * added with, so a change flushes before the new value is stored.
 */
#include "engine/render/draw_batch.h"

namespace engine {

void DrawBatch::Switch(const Texture* texture) {
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
}

void DrawBatch::AddQuad(const Texture* texture, const Vertex (&corners)[4]) {
    Switch(texture);
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), std::begin(quad), std::end(quad));
}

void DrawBatch::AddMesh(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    Switch(texture);
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Shifts the mesh's indices past the vertices already waiting: with 4 gathered, index 0
    // becomes 4.
    for (int index : indices) indices_.push_back(base + index);
}

void DrawBatch::SetClip(std::optional<PixelRect> clip) {
    if (clip == clip_) return;
    Flush();
    clip_ = clip;
    device_.SetClip(clip);
}

void DrawBatch::Flush() {
    if (!indices_.empty()) device_.DrawTriangles(texture_, vertices_, indices_);
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
