// The software renderer draws a frame again only where it differs from the
// frame before.
//
// The target keeps the last frame's pixels. A frame's requests are recorded
// and wait (Deferred); when the frame ends (or something must see its pixels
// sooner) they are matched, in order, with the last frame's. A pixel that
// only matched requests cover is covered by the same requests in the same
// order in both frames, so it is already right; the areas of the requests
// without a match, in either frame, are drawn again by every request of this
// frame that reaches them, clipped to them. Once the waiting requests are
// drawn, the rest of the frame is drawn as it comes (Direct).
//
// What keeps the pixels exact: an area is one rectangle that holds the whole
// of every changed request inside it, so a picture SDL scales as it draws is
// never cut by a clip; pictures drawn at a lasting size come from resampled
// copies and triangles are filled pixel by pixel, both alike under any clip;
// the clear is redrawn as an unblended fill of the same colour.
#include <algorithm>

#include "engine/render/pixel_reach.h"
#include "engine/sdl/sdl_render_device.h"

namespace engine::sdl {

namespace {

// Later requests are looked for this far ahead among the last frame's when
// matching (a removed tile or a popup shifts the rest).
constexpr size_t kMatchWindow = 48;
// Past this many separate areas, or this share of the screen, one full
// redraw is cheaper.
constexpr size_t kMostAreas = 12;
constexpr int64_t kFullRedrawPercent = 70;

// Where a request can change pixels.
std::optional<PixelRect> Reach(const DrawCommand& command, const PixelRect& screen) {
    if (command.kind != DrawCommand::Kind::Triangles) return std::nullopt;
    return engine::Reach(command.vertices, command.clip, screen);
}

// Adds an area to areas that do not overlap, joined with each one it meets
// (and each one the join then meets), so every changed request lies whole
// inside one of them. Each join takes one area away, so a frame costs at
// most its requests times the areas kept, however they lie.
void AddJoined(std::vector<PixelRect>& areas, PixelRect area) {
    for (size_t i = 0; i < areas.size();) {
        if (!Intersection(areas[i], area)) {
            ++i;
            continue;
        }
        area = Union(areas[i], area);
        areas[i] = areas.back();
        areas.pop_back();
        i = 0;  // the larger area may meet one passed over
    }
    areas.push_back(area);
}

}  // namespace

// The pixels the target holds now, if they may be gone since the last frame:
// a window's surface is made anew when the window changes size (and may be
// back at the old size by the next frame).
//
// A new surface can also sit just where the old one was (freed and made
// again at the same size, as a resize and back does), so its pixels' address
// alone does not tell; SDL announces every new surface with a size change.
int SDLCALL SdlRenderDevice::WatchWindow(void* device, SDL_Event* event) {
    auto* self = static_cast<SdlRenderDevice*>(device);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        SDL_Window* window = SDL_RenderGetWindow(self->renderer_);
        if (window != nullptr && event->window.windowID == SDL_GetWindowID(window)) self->surfaceMadeAnew_ = true;
    }
    return 0;
}

const void* SdlRenderDevice::TargetPixels() const {
    if (surface_ != nullptr) return surface_->pixels;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* windowSurface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    return windowSurface != nullptr ? windowSurface->pixels : nullptr;
}

void SdlRenderDevice::StartRecording(Color clear) {
    recording_ = true;
    current_.Clear();
    currentUses_.clear();
    executed_ = 0;
    mode_ = Redraw::Deferred;
    current_.AddClear(clear);
    Recorded();
}

void SdlRenderDevice::Recorded() {
    currentUses_.resize(current_.size());
    if (mode_ == Redraw::Direct) ExecutePending();
}

void SdlRenderDevice::ExecutePending() {
    const PixelRect screen{0, 0, width(), height()};
    for (; executed_ < current_.size(); ++executed_) {
        const DrawCommand& command = current_[executed_];
        // Wholly clipped away or off screen (the map sections out of view):
        // nothing to draw, and no resampled copy to make for it.
        if (command.kind == DrawCommand::Kind::Triangles && !Reach(command, screen)) continue;
        useOfCommand_ = &currentUses_[executed_];
        Execute(command);
    }
    useOfCommand_ = nullptr;
}

void SdlRenderDevice::FlushRecording() {
    if (mode_ == Redraw::Deferred) RedrawChanges();
    mode_ = Redraw::Direct;
}

void SdlRenderDevice::FinishRecording() {
    FlushRecording();
    recording_ = false;
    targetHoldsPrevious_ = partialRedraw_;
    heldWidth_ = width();
    heldHeight_ = height();
    std::swap(previous_, current_);
    std::swap(previousUses_, currentUses_);
    LetIdleSourcesGo();
}

void SdlRenderDevice::RedrawChanges() {
    // Checked as the waiting requests are drawn: the surface they go to must
    // be the one the last frame went to.
    const void* pixels = TargetPixels();
    const bool madeAnew = surfaceMadeAnew_.exchange(false);
    if (width() != heldWidth_ || height() != heldHeight_ || pixels == nullptr || pixels != heldPixels_ || madeAnew ||
        !partialRedraw_) {
        targetHoldsPrevious_ = false;
    }
    heldPixels_ = pixels;
    const std::vector<PixelRect> areas = ChangedAreas();
    const bool whole = areas.size() == 1 && areas[0] == PixelRect{0, 0, width(), height()};
    if (!targetHoldsPrevious_ || whole) {
        ExecutePending();  // every request in order, as drawn directly
        return;
    }
    ++partialFrames_;
    for (const PixelRect& area : areas) RedrawWithin(area);
    executed_ = current_.size();
    ExecuteClip(current_.ClipAfter(current_.size()));  // later requests go on under the frame's clip
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The areas where this frame's requests so far differ from the last frame's:
// one whole-screen area when everything must be drawn.
std::vector<PixelRect> SdlRenderDevice::ChangedAreas() {
    const PixelRect screen{0, 0, width(), height()};
    const bool sameClear = previous_.size() > 0 && current_.size() > 0 && previous_[0].SameAs(current_[0]);
    if (!targetHoldsPrevious_ || !sameClear) return {screen};
    // Joining only grows what the areas cover, so once they cover most of
    // the screen the rest need not be looked at.
    std::vector<PixelRect> areas;
    int64_t covered = 0;
    auto changed = [&](const DrawCommand& command) {
        const std::optional<PixelRect> reach = Reach(command, screen);
        if (!reach || covered * 100 >= Area(screen) * kFullRedrawPercent) return;
        AddJoined(areas, *reach);
        covered = 0;
        for (const PixelRect& area : areas) covered += Area(area);
    };
    // Match in order: each request of this frame with the first request
    // alike a little way on in the last frame; what is skipped over changed.
    size_t next = 1;
    for (size_t i = 1; i < current_.size(); ++i) {
        const DrawCommand& command = current_[i];
        if (command.kind != DrawCommand::Kind::Triangles) continue;
        size_t found = next;
        const size_t end = std::min(previous_.size(), next + kMatchWindow);
        while (found < end && !previous_[found].SameAs(command)) ++found;
        if (found == end) {
            changed(command);
            continue;
        }
        for (size_t skipped = next; skipped < found; ++skipped) changed(previous_[skipped]);
        // Drawn scaled by SDL last frame: this frame has the smooth copy.
        if (found < previousUses_.size() && previousUses_[found].provisional) changed(command);
        KeepScaledCopiesOf(i, found);
        next = found + 1;
    }
    for (size_t skipped = next; skipped < previous_.size(); ++skipped) changed(previous_[skipped]);

    if (areas.size() > kMostAreas || covered * 100 >= Area(screen) * kFullRedrawPercent) return {screen};
    return areas;
}

// A request kept on screen without being drawn keeps the resampled copies
// and the uploaded picture it was drawn with, so that drawing it again later
// gives the same pixels without reading a file.
void SdlRenderDevice::KeepScaledCopiesOf(size_t command, size_t previousCommand) {
    if (previousCommand >= previousUses_.size()) return;
    const ScaledUse& before = previousUses_[previousCommand];
    if (before.provisional) return;  // drawn again this frame, whole
    currentUses_[command].copies = before.copies;
    for (const ScaledKey& key : before.copies) {
        if (auto it = scaled_.find(key); it != scaled_.end()) it->second.lastFrame = frame_;
    }
    if (before.source) {
        currentUses_[command].source = true;
        if (auto it = textures_.find(current_[command].textureId); it != textures_.end()) {
            it->second.lastSourceFrame = frame_;
        }
    }
}

void SdlRenderDevice::RedrawWithin(const PixelRect& area) {
    const PixelRect screen{0, 0, width(), height()};
    for (size_t i = 0; i < current_.size(); ++i) {
        const DrawCommand& command = current_[i];
        if (command.kind == DrawCommand::Kind::Clear) {
            // SDL's clear ignores the clip; an unblended fill of the same
            // colour writes the same pixels.
            const SDL_Rect fill{area.x, area.y, area.width, area.height};
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, ChannelToByte(command.clear.r), ChannelToByte(command.clear.g),
                                   ChannelToByte(command.clear.b), 255);
            SDL_RenderFillRect(renderer_, &fill);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            continue;
        }
        const std::optional<PixelRect> reach = Reach(command, screen);
        if (!reach || !Intersection(*reach, area)) continue;
        const std::optional<PixelRect> clip = command.clip ? Intersection(*command.clip, area) : area;
        if (!clip) continue;
        ExecuteClip(clip);
        useOfCommand_ = &currentUses_[i];
        Execute(command);
    }
    useOfCommand_ = nullptr;
}

}  // namespace engine::sdl
