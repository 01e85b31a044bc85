#pragma once
// HeadlessApp: the same engine with no window and no audio device, stepped
// by a manual clock in fixed frames (1/60 s by default). Drawing goes to an
// SDL software surface of the given size, so screenshots show exactly what
// a window would.
//
// Taps are injected at screen pixels (top-left origin) and take effect in
// the next frame, as a real tap would: Tap() injects and steps one frame.
// Drawing every frame is off by default (tests stay fast); Screenshot() and
// Capture() draw the current state first.
//
// SDL_VIDEODRIVER and SDL_AUDIODRIVER default to "dummy" here unless set.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/render/pixel_image.h"
#include "engine/render/render_device.h"
#include "engine/ui/scene_renderer.h"

namespace engine {

struct HeadlessOptions {
    int width = 1080;
    int height = 1920;
    float frameSeconds = 1.0f / 60.0f;
    bool drawEveryFrame = false;
};

class HeadlessApp {
public:
    explicit HeadlessApp(const HeadlessOptions& options = {});
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    Runtime& runtime() { return *runtime_; }
    SceneRenderer& renderer() { return *renderer_; }
    RenderDevice& device() { return *device_; }
    float frameSeconds() const { return options_.frameSeconds; }

    // A new output size, as a resized window or a turned phone gives: the
    // scene stays, and the next frame sees the new screen. False (size kept)
    // when no surface of that size can be made.
    bool Resize(int width, int height);

    void Step(int frames = 1);
    // Enough whole frames to cover `seconds`.
    void StepSeconds(float seconds);

    void Tap(Vec2 screenPoint);
    void TapWorld(Vec3 worldPoint);  // through the main camera
    // Press at `from`, move to `to` over `frames` frames, release.
    void Drag(Vec2 from, Vec2 to, int frames);

    // Draws the current state and returns it.
    PixelImage Capture();
    // Draws the current state into the frame in memory and ends the frame.
    void DrawFrame();
    bool Screenshot(const std::string& path);

private:
    HeadlessOptions options_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<SceneRenderer> renderer_;
};

}  // namespace engine
