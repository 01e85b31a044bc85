#pragma once
// Collects triangles and hands them to the device in as few calls as
// possible: consecutive geometry with the same texture goes out as one call.
// Order is kept exactly (later geometry is drawn over earlier geometry).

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
    void Flush();

    RenderDevice& device() { return device_; }

private:
    void Switch(const Texture* texture);

    RenderDevice& device_;
    const Texture* texture_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::optional<PixelRect> clip_;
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
