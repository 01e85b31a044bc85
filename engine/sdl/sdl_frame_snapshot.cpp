// The software renderer's frame snapshot: the unchanged start of a frame is
// pasted from a picture of it instead of being drawn again.
//
// Every request of a frame is recorded and compared with the same request of
// the frame before. Three ways to go through a frame:
//   Direct   each request is drawn as it comes;
//   Replay   requests the snapshot holds wait; when the frame reaches the
//            snapshot's end still alike, the snapshot is pasted and the rest
//            drawn; a difference before that draws the waiting requests;
//   Capture  the requests alike in the last two frames are drawn into the
//            snapshot texture, which is then pasted onto the screen.
// The snapshot is drawn by the same requests with the same blending into a
// texture of the screen's format, so pasting it gives the very pixels.
#include "base/log.h"
#include "engine/sdl/sdl_render_device.h"

namespace engine::sdl {

namespace {

// A snapshot of only the clear and a request or two is not worth its copy.
constexpr size_t kShortestSnapshot = 3;
// Frames a snapshot texture is kept without being used before it is freed.
constexpr uint64_t kSnapshotIdleFrames = 60;

}  // namespace

void SdlRenderDevice::StartRecording(Color clear) {
    if (snapshot_ != nullptr && (snapshotWidth_ != width() || snapshotHeight_ != height())) {
        SDL_DestroyTexture(snapshot_);  // resized: nothing recorded fits
        snapshot_ = nullptr;
        snapshotLength_ = captureLength_ = lastStable_ = 0;
        previous_.Clear();
    }
    if (snapshot_ != nullptr && snapshotLength_ == 0 && captureLength_ == 0 &&
        frame_ - snapshotUsed_ > kSnapshotIdleFrames) {
        SDL_DestroyTexture(snapshot_);
        snapshot_ = nullptr;
    }
    recording_ = true;
    current_.Clear();
    executed_ = 0;
    matching_ = true;
    firstDifference_ = 0;
    mode_ = Snapshot::Direct;
    if (snapshotLength_ > 0) {
        mode_ = Snapshot::Replay;
        // Keep what the snapshot's requests use alive, as drawing them would.
        for (const ScaledKey& key : snapshotKeys_) {
            if (auto it = scaled_.find(key); it != scaled_.end()) it->second.lastFrame = frame_;
        }
    } else if (captureLength_ > 0 && EnsureSnapshotTexture()) {
        mode_ = Snapshot::Capture;
        SDL_SetRenderTarget(renderer_, snapshot_);
        snapshotKeys_.clear();
        collectKeys_ = true;
    }
    current_.AddClear(clear);
    Recorded();
}

void SdlRenderDevice::Recorded() {
    const size_t i = current_.size() - 1;
    if (matching_ && !(i < previous_.size() && previous_[i].SameAs(current_[i]))) {
        matching_ = false;
        firstDifference_ = i;
    }
    switch (mode_) {
        case Snapshot::Direct:
            ExecutePending();
            return;
        case Snapshot::Replay:
            // Every request before this one was alike, or Replay had ended.
            if (i < snapshotLength_) {
                if (matching_) return;  // the snapshot holds it
                DropSnapshot();         // the frame went another way: draw it all
            } else {
                PasteSnapshot();
                executed_ = snapshotLength_;
            }
            mode_ = Snapshot::Direct;
            ExecutePending();
            return;
        case Snapshot::Capture:
            if (matching_ && i < captureLength_) {
                ExecutePending();
                return;
            }
            // The snapshot holds everything before this request, alike or not.
            EndCapture(i);
            ExecutePending();
            return;
    }
}

void SdlRenderDevice::ExecutePending() {
    for (; executed_ < current_.size(); ++executed_) Execute(current_[executed_]);
}

void SdlRenderDevice::FlushRecording() {
    switch (mode_) {
        case Snapshot::Direct:
            return;
        case Snapshot::Replay:
            if (matching_ && current_.size() == snapshotLength_) {
                PasteSnapshot();
                executed_ = snapshotLength_;
            } else {
                DropSnapshot();
                ExecutePending();
            }
            mode_ = Snapshot::Direct;
            return;
        case Snapshot::Capture:
            EndCapture(current_.size());
            return;
    }
}

void SdlRenderDevice::FinishRecording() {
    FlushRecording();
    recording_ = false;
    const size_t stable = matching_ ? std::min(current_.size(), previous_.size()) : firstDifference_;
    // Capture once the same start came twice running and it is longer than
    // what the snapshot holds.
    captureLength_ = 0;
    if (stable >= kShortestSnapshot && stable == lastStable_ && stable > snapshotLength_) {
        captureLength_ = stable;
        snapshotLength_ = 0;
    }
    lastStable_ = stable;
    std::swap(previous_, current_);
}

bool SdlRenderDevice::EnsureSnapshotTexture() {
    if (snapshot_ != nullptr) return true;
    // The screen's own format, so blending into it gives the screen's pixels.
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    if (surface_ != nullptr) {
        format = surface_->format->format;
    } else if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
        format = SDL_GetWindowPixelFormat(window);
    }
    snapshotWidth_ = width();
    snapshotHeight_ = height();
    snapshot_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, snapshotWidth_, snapshotHeight_);
    if (snapshot_ == nullptr) {
        base::DebugLog(std::string("no frame snapshot: ") + SDL_GetError());
        captureLength_ = 0;
        return false;
    }
    SDL_SetTextureBlendMode(snapshot_, SDL_BLENDMODE_NONE);
    return true;
}

void SdlRenderDevice::EndCapture(size_t length) {
    collectKeys_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    mode_ = Snapshot::Direct;
    snapshotLength_ = length;
    PasteSnapshot();
}

void SdlRenderDevice::PasteSnapshot() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, snapshot_, nullptr, nullptr);
    snapshotUsed_ = frame_;
    ++snapshotPastes_;
    // Drawing goes on under the clip the snapshot's requests left.
    if (const std::optional<PixelRect> clip = current_.ClipAfter(snapshotLength_)) ExecuteClip(clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::DropSnapshot() { snapshotLength_ = 0; }

}  // namespace engine::sdl
