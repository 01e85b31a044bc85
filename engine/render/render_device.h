#pragma once
// The renderer seam: everything drawn goes through one RenderDevice as
// textured triangles in screen pixels (origin top-left). engine/sdl provides
// the implementation over SDL_Renderer (a window, or a software surface
// headless); nothing above this header knows which.
//
// Frame protocol, driven by the app loop:
//   BeginFrame(clear) -> DrawTriangles / SetClip ... -> [ReadPixels] -> EndFrame()
// ReadPixels returns what has been drawn so far in this frame, which is how
// screenshots are taken in both backends.

#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/math.h"
#include "engine/render/pixel_image.h"

namespace engine {

class Texture;

struct Vertex {
    Vec2 position;   // screen pixels
    Color color;     // multiplies the texel (straight alpha)
    Vec2 uv;         // 0..1 over the texture, v = 0 at the top row
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual int width() const = 0;   // output size in pixels
    virtual int height() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // texture == nullptr draws untextured (vertex colours only).
    virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) = 0;
    // Limits drawing to a rectangle of the output; nullopt lifts the limit.
    virtual void SetClip(std::optional<PixelRect> clip) = 0;
    virtual bool ReadPixels(PixelImage& out) = 0;
    virtual void EndFrame() = 0;

    // Draw calls issued since BeginFrame (for the benchmark and tests).
    virtual uint64_t drawCalls() const = 0;

    // A device may draw again only where a frame differs from the one
    // before, with the same pixels; frames begun while this is off draw every
    // request. On by default where a device does it.
    virtual void SetPartialRedraw(bool /*on*/) {}
    // Frames drawn only where they changed so far (for the benchmark and tests).
    virtual uint64_t partialFrames() const { return 0; }
};

}  // namespace engine
