#pragma once
// Collects triangles and hands them to the device in as few calls as
// possible: consecutive geometry with the same texture goes out as one call.
// Order is kept exactly (later geometry is drawn over earlier geometry).
//
// Nothing reaches the device before Flush (or the batch's end): by then the
// batch knows every texture the frame draws, and the pictures among them
// still to be read that can show start reading side by side
// (Texture::PrepareToDraw) before the device waits for the first of them.

#include <optional>
#include <span>
#include <vector>

#include "engine/render/render_device.h"

namespace engine {

class DrawBatch {
public:
    explicit DrawBatch(RenderDevice& device) : device_(device) {}
    ~DrawBatch() { Flush(); }
    DrawBatch(const DrawBatch&) = delete;
    DrawBatch& operator=(const DrawBatch&) = delete;

    // Corners in order around the quad (0-1-2 and 0-2-3 are drawn).
    void AddQuad(const Texture* texture, const Vertex (&corners)[4]);
    // Indices refer to `vertices`.
    void AddMesh(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    void SetClip(std::optional<PixelRect> clip);
    // Hands everything collected so far to the device, in order.
    void Flush();

    RenderDevice& device() { return device_; }

private:
    // One device call: triangles with one texture, or a change of clip.
    struct Call {
        bool clips = false;
        std::optional<PixelRect> clip;
        const Texture* texture = nullptr;
        size_t firstVertex = 0, vertexEnd = 0;
        size_t firstIndex = 0, indexEnd = 0;
    };

    void Switch(const Texture* texture);
    void CloseRun();
    // Whether the call's triangles reach the screen inside `clip`.
    bool MayShow(const Call& call, const std::optional<PixelRect>& clip) const;
    // Index of the next vertex within the open run.
    int RunBase() const { return static_cast<int>(vertices_.size() - run_.firstVertex); }

    RenderDevice& device_;
    std::vector<Call> calls_;
    Call run_;  // the triangles being collected
    bool runOpen_ = false;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;  // relative to their run's first vertex
    std::optional<PixelRect> clip_;         // as the calls collected leave it
    std::optional<PixelRect> flushedClip_;  // as the device has it
};

// World (or canvas) point -> screen pixels through an orthographic camera.
struct ScreenMapping {
    float centreX = 0;
    float centreY = 0;
    float pixelsPerUnit = 1;
    float halfWidth = 0;
    float halfHeight = 0;

    Vec2 Map(float x, float y) const {
        return {halfWidth + (x - centreX) * pixelsPerUnit, halfHeight - (y - centreY) * pixelsPerUnit};
    }
};

}  // namespace engine
