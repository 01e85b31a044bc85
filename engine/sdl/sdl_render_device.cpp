/*
 * Draws clears, clips and triangle batches with an SDL renderer, at once on a GPU and through a
 * recording on the software path. While recording_ is set, DrawTriangles and SetClip append to
 * current_, and Execute replays such commands through the same functions the immediate path calls.
 * Software triangles pass through DrawSafely, which turns upright quads into rectangle fills or
 * copies and splits large textured triangles. Uploads in textures_ and resampled copies in scaled_
 * age by frame_, so BeginFrame must come before a frame's drawing and EndFrame after it.
 */
#include "engine/sdl/sdl_render_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL_image.h>

#include "base/log.h"
#include "engine/render/texture.h"

namespace engine::sdl {

namespace {

// The release hook is a static function with no instance to work on, so it finds the device here.
// The device constructed last takes the place.
SdlRenderDevice* g_active = nullptr;  // the device textures report to

Uint8 Byte(float channel) { return ChannelToByte(channel); }

constexpr float kMaxSoftwareEdge = 96;  // pixels; larger triangles are split
// Each level doubles the pieces, so one triangle yields at most 2^8 = 256 of them, even when its
// edges are still too long.
constexpr int kMaxSplitDepth = 8;

SDL_Vertex ToSdl(const Vertex& v) {
    return SDL_Vertex{{v.position.x, v.position.y},
                      {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                      {v.uv.x, v.uv.y}};
}

// SDL's software rasterizer works in whole pixels, and its own rounding of
// fractional corners differs between the triangles it fills one by one and
// the rectangles it detects among them: triangles sharing an edge can then
// both leave a row of pixels along it unfilled. Corners rounded here first
// meet exactly whichever way SDL draws them.
SDL_Vertex ToWholePixels(const Vertex& v) {
    SDL_Vertex out = ToSdl(v);
    out.position.x = std::round(out.position.x);
    out.position.y = std::round(out.position.y);
    return out;
}

// Position, colour and texture coordinates are halved together, so the pieces of a split triangle
// keep the gradient and picture mapping of the whole.
Vertex Midpoint(const Vertex& a, const Vertex& b) {
    return Vertex{(a.position + b.position) * 0.5f, Color::Lerp(a.color, b.color, 0.5f), (a.uv + b.uv) * 0.5f};
}

// Used on positions and on texture coordinates: the tolerance is a hundredth of a pixel for the
// first and a hundredth of the picture's size for the second.
bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }

}  // namespace

// Takes ownership of the renderer and of the surface, if there is one; the destructor frees both.
SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {
    g_active = this;
    detail::SetTextureReleaseHook(&SdlRenderDevice::ReleaseHook);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // A surface implies software drawing; without one, SDL is asked. The answer decides whether
    // frames are recorded and whether triangles go through DrawSafely.
    software_ = surface_ != nullptr ||
                (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0);
}

SdlRenderDevice::~SdlRenderDevice() {
    // A newer device may have taken over the hook; clearing it then would cut that device off from
    // texture releases.
    if (g_active == this) {
        g_active = nullptr;
        detail::SetTextureReleaseHook(nullptr);
    }
    // Textures belong to the renderer, so they go before it, and the surface goes after it.
    for (auto& [id, uploaded] : textures_) SDL_DestroyTexture(uploaded.texture);
    for (auto& [key, copy] : scaled_) {
        if (copy.texture != nullptr) SDL_DestroyTexture(copy.texture);
    }
    SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

void SdlRenderDevice::ReleaseHook(uint64_t textureId) {
    // A texture can outlive the device, and then there is nothing to free.
    if (g_active == nullptr) return;
    // Requests waiting to be drawn may still point at this texture.
    g_active->FlushRecording();
    std::erase_if(g_active->scaled_, [textureId](auto& entry) {
        if (entry.first.texture != textureId) return false;
        if (entry.second.texture != nullptr) {
            SDL_DestroyTexture(entry.second.texture);
            // The pixel count must follow each destroyed copy, or ScaledCopy would reach its
            // budget with room left and stop making copies.
            g_active->scaledPixels_ -= static_cast<int64_t>(entry.first.width) * entry.first.height;
        }
        return true;
    });
    auto it = g_active->textures_.find(textureId);
    if (it == g_active->textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    g_active->textures_.erase(it);
}

int SdlRenderDevice::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderDevice::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderDevice::BeginFrame(Color clear) {
    drawCalls_ = 0;
    // Advanced before any drawing, so the use stamps made from here on belong to the new frame.
    ++frame_;
    // Trimming walks the whole cache, so it runs one frame in eight; a copy can outlast its idle
    // limit by up to seven frames.
    if (frame_ % 8 == 0) TrimScaledCache();
    if (recording_) FinishRecording();  // the last frame was never ended
    if (software_) {
        StartRecording(clear);
    } else {
        ExecuteClear(clear);
    }
}

void SdlRenderDevice::ExecuteClear(Color clear) {
    // Drops the clip left by earlier drawing, so what follows a clear starts unclipped.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
    SDL_RenderClear(renderer_);
    // CopyQuad's plain fills rely on this mode for translucent colours.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Looks up without creating an entry; a picture never uploaded counts as not opaque. The slot
// outlives an upload that was let go, so copies can still be drawn as opaque.
bool SdlRenderDevice::Opaque(const Texture& texture) const {
    auto it = textures_.find(texture.id());
    return it != textures_.end() && it->second.opaque;
}

void SdlRenderDevice::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    if (texture != nullptr && (texture->width() <= 0 || texture->height() <= 0)) return;
    ++drawCalls_;
    if (!recording_) {
        ExecuteTriangles(texture, vertices, indices);
        return;
    }
    // An untextured batch is recorded with id and version 0. The texture pointer is kept until
    // replay, which is why ReleaseHook flushes before it frees anything.
    current_.AddTriangles(texture, texture != nullptr ? texture->id() : 0, texture != nullptr ? texture->version() : 0,
                          vertices, indices);
    Recorded();
}

void SdlRenderDevice::ExecuteTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                       std::span<const int> indices) {
    if (software_) {
        DrawSafely(texture, vertices, indices);  // uploads the picture only if it must
        return;
    }
    SDL_Texture* sdlTexture = texture != nullptr ? Resolve(*texture) : nullptr;
    // A picture that cannot be uploaded is skipped; passing null on would draw its triangles in
    // plain vertex colours.
    if (texture != nullptr && sdlTexture == nullptr) return;
    scratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) scratch_[i] = ToSdl(vertices[i]);
    SDL_RenderGeometry(renderer_, sdlTexture, scratch_.data(), static_cast<int>(scratch_.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Calls the Execute functions directly, since DrawTriangles and SetClip would record the command
// again while recording_ is set.
void SdlRenderDevice::Execute(const DrawCommand& command) {
    switch (command.kind) {
        case DrawCommand::Kind::Clear:
            ExecuteClear(command.clear);
            break;
        case DrawCommand::Kind::Triangles:
            ExecuteTriangles(command.texture, command.vertices, command.indices);
            break;
        case DrawCommand::Kind::Clip:
            ExecuteClip(command.clip);
            break;
    }
}

// Walks the indices in order, offering each quad to CopyQuad and gathering other triangles in
// scratch_ until a quad or the end flushes them. One or two leftover indices are ignored.
void SdlRenderDevice::DrawSafely(const Texture* source, std::span<const Vertex> vertices,
                                 std::span<const int> indices) {
    scratch_.clear();
    splitting_ = source != nullptr;
    size_t k = 0;
    while (k + 2 < indices.size()) {
        // The batch writes quads as a, a+1, a+2, a, a+2, a+3.
        if (k + 5 < indices.size()) {
            const int a = indices[k];
            const bool quadPattern = indices[k + 1] == a + 1 && indices[k + 2] == a + 2 && indices[k + 3] == a &&
                                     indices[k + 4] == a + 2 && indices[k + 5] == a + 3;
            if (quadPattern && static_cast<size_t>(a + 3) < vertices.size()) {
                // Triangles gathered so far lie under this quad, so they must be drawn before it.
                FlushScratch(source);
                if (CopyQuad(source, &vertices[static_cast<size_t>(a)])) {
                    k += 6;
                    continue;
                }
            }
        }
        // A refused quad arrives here as two triangles. With 0, 1, 2, 0, 2, 3 the first three are
        // added, then k = 3 starts at 0, 2, which fails the pattern, so the second triangle is
        // added too.
        AddSplitTriangle(vertices[static_cast<size_t>(indices[k])], vertices[static_cast<size_t>(indices[k + 1])],
                         vertices[static_cast<size_t>(indices[k + 2])], 0);
        k += 3;
    }
    FlushScratch(source);
}

// Reads four vertices from q. True means the quad is dealt with, even if nothing was visible;
// false means nothing was drawn and the caller must use triangles.
bool SdlRenderDevice::CopyQuad(const Texture* source, const Vertex* q) {
    // Corners in order around the rectangle, starting on a vertical edge.
    const bool axisAligned = Near(q[0].position.x, q[1].position.x) && Near(q[2].position.x, q[3].position.x) &&
                             Near(q[1].position.y, q[2].position.y) && Near(q[0].position.y, q[3].position.y);
    const bool oneColor = q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[3].color;
    const bool uvAligned = Near(q[0].uv.x, q[1].uv.x) && Near(q[2].uv.x, q[3].uv.x) &&
                           Near(q[1].uv.y, q[2].uv.y) && Near(q[0].uv.y, q[3].uv.y);
    if (!axisAligned || !oneColor || (source != nullptr && !uvAligned)) return false;

    const float x0 = std::min(q[0].position.x, q[2].position.x), x1 = std::max(q[0].position.x, q[2].position.x);
    const float y0 = std::min(q[0].position.y, q[1].position.y), y1 = std::max(q[0].position.y, q[1].position.y);
    const SDL_FRect destination{x0, y0, x1 - x0, y1 - y0};
    const Color& c = q[0].color;
    if (source == nullptr) {
        // Corners on whole pixels, as the triangles beside it are drawn.
        const int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
        // Each edge is rounded by itself and the size is their difference, so neighbours meet.
        // From 10.4 to 20.6 gives left 10 and width 11, and a quad starting at 20.6 starts at 21.
        const SDL_Rect fill{left, top, static_cast<int>(std::lround(x1)) - left, static_cast<int>(std::lround(y1)) - top};
        SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        if (fill.w > 0 && fill.h > 0) SDL_RenderFillRect(renderer_, &fill);
        return true;
    }
    // Texture coordinates at the left/right and top/bottom of the screen rectangle.
    const bool leftFirst = q[0].position.x <= q[2].position.x;
    const bool topFirst = q[1].position.y <= q[0].position.y;
    const float uLeft = leftFirst ? q[0].uv.x : q[2].uv.x, uRight = leftFirst ? q[2].uv.x : q[0].uv.x;
    const float vTop = topFirst ? q[1].uv.y : q[0].uv.y, vBottom = topFirst ? q[0].uv.y : q[1].uv.y;
    const float tw = static_cast<float>(source->width()), th = static_cast<float>(source->height());
    // Coordinates become whole picture pixels: u from 0.25 to 0.75 on a width of 128 gives x = 32
    // and w = 64. A mirrored quad gives the same rectangle, and the flip flags below carry the
    // direction.
    const SDL_Rect from{static_cast<int>(std::lround(std::min(uLeft, uRight) * tw)),
                        static_cast<int>(std::lround(std::min(vTop, vBottom) * th)),
                        static_cast<int>(std::lround(std::fabs(uRight - uLeft) * tw)),
                        static_cast<int>(std::lround(std::fabs(vBottom - vTop) * th))};
    if (from.w <= 0 || from.h <= 0) return true;
    int flip = SDL_FLIP_NONE;
    if (uLeft > uRight) flip |= SDL_FLIP_HORIZONTAL;
    if (vTop > vBottom) flip |= SDL_FLIP_VERTICAL;
    // Same size in the frames before: copy a resampled picture unscaled.
    const int width = static_cast<int>(std::lround(destination.w));
    const int height = static_cast<int>(std::lround(destination.h));
    SDL_Texture* drawn = nullptr;
    SDL_Rect area = from;
    SDL_FRect target = destination;
    if ((width != from.w || height != from.h) && width > 0 && height > 0) {
        // Null the first time a size is seen, so a size must last into a later frame before it
        // gets its own copy.
        if (SDL_Texture* copy = ScaledCopy(*source, from, width, height)) {
            drawn = copy;
            area = SDL_Rect{0, 0, width, height};
            // Whole-pixel corners and the copy's exact size let SDL copy pixel for pixel, with no
            // second scaling.
            target = SDL_FRect{std::round(destination.x), std::round(destination.y), static_cast<float>(width),
                               static_cast<float>(height)};
        } else {
            // A passing size (a tile swelling, a popup scaling in) of a
            // picture whose file's pixels the device let go is scaled from
            // a copy it has, rather than reading the file mid-animation.
            // (Only if it went in an earlier frame: what a frame draws must
            // not depend on the order its parts are drawn in.)
            const auto uploaded = textures_.find(source->id());
            if (uploaded != textures_.end() && uploaded->second.texture == nullptr &&
                uploaded->second.letGoFrame < frame_) {
                if (SDL_Texture* kept = LargestCopyOf(source->id(), from)) {
                    drawn = kept;
                    // The kept copy holds just the `from` area, so all of it is the source; target
                    // stays the unrounded destination, and SDL scales between them.
                    SDL_QueryTexture(kept, nullptr, nullptr, &area.w, &area.h);
                    area.x = area.y = 0;
                }
            }
        }
    }
    // Also stamps the upload as used this frame, which keeps LetIdleSourcesGo from dropping it.
    if (drawn == nullptr) drawn = UseSource(*source);
    if (drawn == nullptr) return true;  // unreadable: nothing to draw
    // Colour, alpha and blend mode stay on the SDL texture between draws, so each draw sets all
    // three.
    SDL_SetTextureColorMod(drawn, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(drawn, Byte(c.a));
    // Blending an opaque pixel replaces what is under it, as a plain copy
    // does; a resampled copy of an opaque picture is opaque too.
    const bool replaces = c == Color::white() && flip == SDL_FLIP_NONE && Opaque(*source);
    SDL_SetTextureBlendMode(drawn, replaces ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(renderer_, drawn, &area, &target, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

// Halves the longest edge until it fits kMaxSoftwareEdge. A right triangle with legs of 96 has a
// long edge of about 136; one split leaves two pieces whose longest edge is 96, and both are kept.
void SdlRenderDevice::AddSplitTriangle(const Vertex& a, const Vertex& b, const Vertex& c, int depth) {
    const float ab = Vec2::Distance(a.position, b.position);
    const float bc = Vec2::Distance(b.position, c.position);
    const float ca = Vec2::Distance(c.position, a.position);
    const float longest = std::max(ab, std::max(bc, ca));
    // Untextured triangles draw right at any size; only textured ones split.
    if (!splitting_ || longest <= kMaxSoftwareEdge || depth >= kMaxSplitDepth) {
        // Rounding waits until a piece is final; rounding earlier would shift the midpoints of
        // later splits.
        scratch_.push_back(ToWholePixels(a));
        scratch_.push_back(ToWholePixels(b));
        scratch_.push_back(ToWholePixels(c));
        return;
    }
    // Halve the longest edge.
    if (longest == ab) {
        // The exact comparison works because longest is a copy of one of the three lengths. Both
        // halves share m and keep the corner order of the original.
        const Vertex m = Midpoint(a, b);
        AddSplitTriangle(a, m, c, depth + 1);
        AddSplitTriangle(m, b, c, depth + 1);
    } else if (longest == bc) {
        const Vertex m = Midpoint(b, c);
        AddSplitTriangle(a, b, m, depth + 1);
        AddSplitTriangle(a, m, c, depth + 1);
    } else {
        const Vertex m = Midpoint(c, a);
        AddSplitTriangle(a, b, m, depth + 1);
        AddSplitTriangle(m, b, c, depth + 1);
    }
}

void SdlRenderDevice::FlushScratch(const Texture* source) {
    if (scratch_.empty()) return;
    SDL_Texture* texture = source != nullptr ? UseSource(*source) : nullptr;
    if (source != nullptr && texture == nullptr) {
        // The list is emptied on failure too, or these triangles would be drawn later with another
        // picture.
        scratch_.clear();
        return;
    }
    if (texture != nullptr) {
        // Undoes the tint CopyQuad may have left on this texture; the colours here come from the
        // vertices.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);  // vertex colours may fade it
    }
    // No index list: every three vertices in a row form a triangle.
    SDL_RenderGeometry(renderer_, texture, scratch_.data(), static_cast<int>(scratch_.size()), nullptr, 0);
    scratch_.clear();
}

void SdlRenderDevice::SetClip(std::optional<PixelRect> clip) {
    if (!recording_) {
        ExecuteClip(clip);
        return;
    }
    // Recorded among the triangles, so at replay a clip affects just the commands after it.
    current_.AddClip(clip);
    Recorded();
}

void SdlRenderDevice::ExecuteClip(std::optional<PixelRect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlRenderDevice::ReadPixels(PixelImage& out) {
    // Recorded drawing has not reached the renderer yet and would be missing from the result.
    if (recording_) FlushRecording();
    out = PixelImage(width(), height());
    if (out.empty()) return false;
    const std::optional<PixelRect> clip = recording_ ? current_.ClipAfter(current_.size()) : std::nullopt;
    SDL_RenderSetClipRect(renderer_, nullptr);
    const bool read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) == 0;
    // Commands recorded after this read still expect the earlier clip to be in force.
    if (clip) ExecuteClip(clip);
    return read;
}

bool SdlRenderDevice::WriteSurfacePng(const std::string& path) {
    if (surface_ == nullptr) return false;
    if (recording_) FlushRecording();
    // SDL batches commands of its own, so after the recording its queue must also be run before
    // the surface holds the picture.
    SDL_RenderFlush(renderer_);
    const Uint32 alpha = surface_->format->Amask;
    for (int y = 0; y < surface_->h; ++y) {
        // Rows are stepped by pitch, as SDL may pad them beyond the width. The cast needs four
        // bytes per pixel.
        auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(surface_->pixels) +
                                              static_cast<size_t>(y) * static_cast<size_t>(surface_->pitch));
        // Makes the surface itself opaque, not a copy, so the PNG shows no holes where blending
        // left partial alpha.
        for (int x = 0; x < surface_->w; ++x) row[x] |= alpha;
    }
    if (IMG_SavePNG(surface_, path.c_str()) == 0) return true;
    base::DebugLog("cannot write " + path + ": " + IMG_GetError());
    return false;
}

void SdlRenderDevice::EndFrame() {
    if (recording_) FinishRecording();
    // With a surface, the finished frame stays in it and there is no window to present to.
    if (surface_ == nullptr) SDL_RenderPresent(renderer_);
}

}  // namespace engine::sdl
