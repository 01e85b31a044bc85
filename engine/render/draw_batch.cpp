/*
 * Gathers geometry into shared vertex and index arrays and cuts it into calls, each a run with one
 * texture or a change of clip. A run stays open while the texture is the same; another texture, a
 * new clip or Flush closes it. Flush then walks the calls twice, first to let visible textures
 * prepare and then to draw, and empties the arrays for reuse.
 */
#include "engine/render/draw_batch.h"

#include "engine/render/pixel_reach.h"
#include "engine/render/texture.h"

namespace engine {

void DrawBatch::Switch(const Texture* texture) {
    if (runOpen_ && texture == run_.texture) return;
    CloseRun();
    run_ = Call{};
    run_.texture = texture;
    run_.firstVertex = vertices_.size();
    run_.firstIndex = indices_.size();
    runOpen_ = true;
}

// Fixes the end of the run at the present array sizes. A run that gained no indices is dropped, so
// it costs no device call.
void DrawBatch::CloseRun() {
    if (!runOpen_) return;
    runOpen_ = false;
    if (indices_.size() == run_.firstIndex) return;
    run_.vertexEnd = vertices_.size();
    run_.indexEnd = indices_.size();
    calls_.push_back(run_);
}

void DrawBatch::AddQuad(const Texture* texture, const Vertex (&corners)[4]) {
    Switch(texture);
    const int base = RunBase();
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    // Indices count from the run's first vertex, as the device gets only that run's slice. A
    // second quad in the same run has base 4 and adds 4, 5, 6, 4, 6, 7.
    const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), std::begin(quad), std::end(quad));
}

void DrawBatch::AddMesh(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    Switch(texture);
    const int base = RunBase();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int index : indices) indices_.push_back(base + index);
}

void DrawBatch::SetClip(std::optional<PixelRect> clip) {
    if (clip == clip_) return;
    // Geometry collected so far belongs under the old clip, so its run must end before the change
    // is recorded. The next geometry opens a new run even with the same texture.
    CloseRun();
    Call change;
    change.clips = true;
    change.clip = clip;
    calls_.push_back(change);
    clip_ = clip;
}

bool DrawBatch::MayShow(const Call& call, const std::optional<PixelRect>& clip) const {
    const std::span<const Vertex> vertices(vertices_);
    const PixelRect screen{0, 0, device_.width(), device_.height()};
    return Reach(vertices.subspan(call.firstVertex, call.vertexEnd - call.firstVertex), clip, screen).has_value();
}

void DrawBatch::Flush() {
    CloseRun();
    // Pictures start reading only for calls that can show: the device skips
    // a call wholly off screen or clipped away, and would never take them.
    std::optional<PixelRect> clip = flushedClip_;
    for (const Call& call : calls_) {
        if (call.clips) {
            clip = call.clip;
        } else if (call.texture != nullptr && MayShow(call, clip)) {
            call.texture->PrepareToDraw();
        }
    }
    // The clip outlives the flush: a later batch of calls may draw before any clip change, and its
    // visibility test has to start from what the device was last given.
    flushedClip_ = clip;
    const std::span<const Vertex> vertices(vertices_);
    const std::span<const int> indices(indices_);
    for (const Call& call : calls_) {
        if (call.clips) {
            device_.SetClip(call.clip);
        } else {
            device_.DrawTriangles(call.texture, vertices.subspan(call.firstVertex, call.vertexEnd - call.firstVertex),
                                  indices.subspan(call.firstIndex, call.indexEnd - call.firstIndex));
        }
    }
    calls_.clear();
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
