#pragma once
// RenderDevice over SDL_Renderer (SDL types: engine/sdl only).
//
// Textures are uploaded on first use and again when their version changes;
// the device forgets a texture's copy when the engine texture goes away.
// Owns the renderer, and the target surface when it draws into one.
//
// SDL's software renderer (2.26) mis-draws and can crash on large textured
// triangles, so with it axis-aligned quads of one colour go out as plain
// copies (exact and fast) and every other triangle is split until it is
// small before it reaches SDL_RenderGeometry. Its rasterizer works in whole
// pixels but rounds fractional corners differently for triangles and for the
// rectangles it finds among them, which leaves unfilled rows along shared
// edges; corners are therefore put on whole pixels before SDL sees them.
//
// The software renderer's scaled blended copy is several times slower per
// pixel than an unscaled one and samples the nearest texel. A picture drawn
// at the same scaled size in consecutive frames (every tile of a board) is
// therefore resampled once, smoothly, into a texture of that size and then
// copied unscaled (sdl_picture_copies.cpp). The cache forgets sizes unused
// for a while and stays under a pixel budget; sizes that change every frame
// (a popup scaling in) are drawn scaled directly. Once a picture is drawn
// only through its copies, the device lets its upload of the file go.
//
// The software renderer also redraws only what changed (sdl_partial_redraw.cpp):
// its target keeps the last frame's pixels, every request of a frame is
// recorded, and at the end of the frame the requests are matched, in order,
// with the last frame's; only the areas of requests without a match are
// drawn again, by every request of the frame that reaches them, clipped to
// them. The pixels are those a full redraw would give; a still board under a
// ticking clock costs the clock. No picture of the screen is kept besides the
// screen itself. Opaque pictures drawn untinted are copied without blending,
// which gives the same pixels faster.

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/draw_record.h"
#include "engine/render/render_device.h"

namespace engine::sdl {

class SdlRenderDevice : public RenderDevice {
public:
    // `surface` (owned, may be null) is the software target of `renderer`.
    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    int width() const override;
    int height() const override;
    void BeginFrame(Color clear) override;
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    void SetClip(std::optional<PixelRect> clip) override;
    bool ReadPixels(PixelImage& out) override;
    void EndFrame() override;
    uint64_t drawCalls() const override { return drawCalls_; }

    SDL_Renderer* renderer() const { return renderer_; }

    // True when frames are drawn into a surface in memory (headless).
    bool drawsIntoMemory() const { return surface_ != nullptr; }
    // Writes the frame drawn so far as a PNG straight from that surface, with
    // every alpha set to opaque. The next frame draws over the whole surface,
    // so changing its alpha costs nothing.
    bool WriteSurfacePng(const std::string& path);

    // Only the software renderer redraws parts of frames.
    void SetPartialRedraw(bool on) override { partialRedraw_ = on; }
    uint64_t partialFrames() const override { return partialFrames_; }

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
        bool opaque = false;  // every pixel's alpha is 255
        bool readsAgain = false;  // the texture can read its pixels again
        uint64_t lastSourceFrame = 0;  // drawn from, or resampled, then
        uint64_t letGoFrame = 0;       // the device's copy was let go then
    };
    // One picture area resampled to one size.
    struct ScaledKey {
        uint64_t texture;
        int x, y, w, h;        // source area
        int width, height;     // drawn size
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const {
            size_t h = std::hash<uint64_t>()(k.texture);
            for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ static_cast<size_t>(v);
            return h;
        }
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;  // nullptr until the size repeats
        uint32_t version = 0;
        uint64_t lastFrame = 0;
        uint64_t firstFrame = 0;
    };
    void ExecuteClear(Color clear);
    void ExecuteTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    void ExecuteClip(std::optional<PixelRect> clip);
    void Execute(const DrawCommand& command);
    bool Opaque(const Texture& texture) const;

    // Partial redraws (sdl_partial_redraw.cpp).
    enum class Redraw { Deferred, Direct };
    const void* TargetPixels() const;
    static int SDLCALL WatchWindow(void* device, SDL_Event* event);
    void StartRecording(Color clear);
    void Recorded();
    void ExecutePending();
    void FlushRecording();
    void FinishRecording();
    void RedrawChanges();
    std::vector<PixelRect> ChangedAreas();
    void RedrawWithin(const PixelRect& area);
    void KeepScaledCopiesOf(size_t command, size_t previousCommand);

    SDL_Texture* ScaledCopy(const Texture& source, const SDL_Rect& from, int width, int height);
    void TrimScaledCache();
    SDL_Texture* Resolve(const Texture& texture);
    // The uploaded picture, for drawing from it or resampling it.
    SDL_Texture* UseSource(const Texture& texture);
    SDL_Texture* LargestCopyOf(uint64_t textureId, const SDL_Rect& from) const;
    void LetIdleSourcesGo();
    void LetSourceGo(uint64_t textureId);
    void DrawSafely(const Texture* source, std::span<const Vertex> vertices, std::span<const int> indices);
    bool CopyQuad(const Texture* source, const Vertex* corners);
    void AddSplitTriangle(const Vertex& a, const Vertex& b, const Vertex& c, int depth);
    void FlushScratch(const Texture* source);
    static void ReleaseHook(uint64_t textureId);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    std::unordered_map<uint64_t, Uploaded> textures_;
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
    int64_t scaledPixels_ = 0;
    uint64_t frame_ = 0;
    std::vector<SDL_Vertex> scratch_;
    DrawRecord previous_;
    DrawRecord current_;
    size_t executed_ = 0;          // commands of current_ drawn
    Redraw mode_ = Redraw::Direct;
    bool recording_ = false;       // the frame under way is recorded
    bool partialRedraw_ = true;
    bool targetHoldsPrevious_ = false;  // the target shows exactly previous_
    int heldWidth_ = 0;
    int heldHeight_ = 0;
    const void* heldPixels_ = nullptr;
    // The window's surface changed since the last frame (set by SDL's event
    // watch, on whichever thread sends window events).
    std::atomic<bool> surfaceMadeAnew_ = false;
    uint64_t partialFrames_ = 0;
    // How each command of the two frames drew its scaled pictures: the
    // resampled copies it used stay cached while it is kept on screen
    // without being drawn; one drawn scaled by SDL (its size was new, or no
    // copy could be had) is drawn again whole in the next frame.
    struct ScaledUse {
        std::vector<ScaledKey> copies;
        bool provisional = false;
        bool source = false;  // drew from the uploaded picture itself
    };
    std::vector<ScaledUse> currentUses_;
    std::vector<ScaledUse> previousUses_;
    ScaledUse* useOfCommand_ = nullptr;  // the command being drawn
    bool software_ = false;
    bool splitting_ = false;  // the current software draw splits large triangles
    uint64_t drawCalls_ = 0;
};

}  // namespace engine::sdl
