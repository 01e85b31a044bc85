/*
 * Builds a software surface device, the runtime and a scene renderer over both, then drives them
 * by calling Runtime::Frame with a fixed duration. The input helpers inject an event and step a
 * frame so the engine can consume it; the drawing helpers render the present state without calling
 * Frame. Construction can stop early, so ok() has to be true before anything is stepped or drawn.
 */
#include "engine/headless/headless_app.h"

#include <cmath>
#include <cstdlib>

#include "base/log.h"
#include "engine/audio/audio_resources.h"
#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_resources.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/window_app.h"

namespace engine {

HeadlessApp::HeadlessApp(const HeadlessOptions& options) : options_(options) {
    // The final 0 keeps a value already in the environment. Both variables must be set before the
    // backend starts, because SDL chooses its drivers then.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!sdl::StartBackend({.video = false, .audio = true})) return;
    device_ = sdl::CreateSurfaceDevice(options.width, options.height);
    if (!device_) return;
    runtime_ = std::make_unique<Runtime>();
    RegisterGraphicsResources();
    RegisterAudioResources();
    renderer_ = std::make_unique<SceneRenderer>(*runtime_, *device_);
    renderer_->drawEachFrame = options_.drawEveryFrame;
}

HeadlessApp::~HeadlessApp() {
    renderer_.reset();
    runtime_.reset();
    device_.reset();
}

bool HeadlessApp::Resize(int width, int height) {
    std::unique_ptr<RenderDevice> device = sdl::CreateSurfaceDevice(width, height);
    // The replacement is made before the old device is touched, so a failure here leaves the old
    // pair drawing.
    if (!device || !runtime_) return false;
    // The renderer draws to its device: the old pair goes together.
    renderer_.reset();
    device_ = std::move(device);
    renderer_ = std::make_unique<SceneRenderer>(*runtime_, *device_);
    renderer_->drawEachFrame = options_.drawEveryFrame;
    options_.width = width;
    options_.height = height;
    return true;
}

void HeadlessApp::Step(int frames) {
    for (int i = 0; i < frames; ++i) runtime_->Frame(options_.frameSeconds);
}

void HeadlessApp::StepSeconds(float seconds) {
    // The small subtraction absorbs float rounding: 0.1 s at 1/60 s stays 6 frames even if the
    // quotient comes out as 6.00001, while 0.11 s (6.6) gives 7.
    const int frames = static_cast<int>(std::ceil(seconds / options_.frameSeconds - 1e-4f));
    Step(std::max(frames, 0));
}

void HeadlessApp::Tap(Vec2 screenPoint) {
    Input::InjectTap(screenPoint.x, screenPoint.y);
    Step(1);
}

void HeadlessApp::TapWorld(Vec3 worldPoint) {
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        base::DebugLog("TapWorld: no camera");
        return;
    }
    const Vec3 screen = camera->WorldToScreenPoint(worldPoint);
    Tap({screen.x, screen.y});
}

// Steps frames + 2 frames in all. With frames = 4 the moves land at 25, 50, 75 and 100 percent of
// the way, so the pointer is already at `to` before the release.
void HeadlessApp::Drag(Vec2 from, Vec2 to, int frames) {
    frames = std::max(frames, 1);
    Input::InjectPointerDown(from.x, from.y);
    Step(1);
    for (int i = 1; i <= frames; ++i) {
        const Vec2 p = Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
        Input::InjectPointerMove(p.x, p.y);
        Step(1);
    }
    Input::InjectPointerUp(to.x, to.y);
    Step(1);
}

PixelImage HeadlessApp::Capture() {
    PixelImage frame;
    renderer_->Draw();
    device_->ReadPixels(frame);
    return frame;
}

void HeadlessApp::DrawFrame() {
    renderer_->Draw();
    device_->EndFrame();
}

bool HeadlessApp::Screenshot(const std::string& path) {
    renderer_->Draw();
    return SaveFrameAsPng(*device_, path);
}

}  // namespace engine
