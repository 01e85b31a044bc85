#pragma once
// WindowApp: the desktop app loop. A window with SDL's accelerated renderer
// (the software renderer when asked, or when no accelerated one exists),
// SDL events fed to Input, real frame time (capped at 0.1 s so a stall does
// not jump the game), present at the end of every frame.
//
// Owns the Runtime, the device and the SceneRenderer; build scenes after
// constructing it. Destruction order: renderer hooks, then the Runtime (its
// objects and resources), then the device.

#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/render/render_device.h"
#include "engine/ui/scene_renderer.h"

namespace engine {

struct WindowOptions {
    std::string title = "PZM";
    int width = 540;   // window size in screen coordinates
    int height = 960;
    bool softwareRenderer = false;
    bool vsync = true;
    bool resizable = true;
};

class WindowApp {
public:
    explicit WindowApp(const WindowOptions& options = {});
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    Runtime& runtime() { return *runtime_; }
    SceneRenderer& renderer() { return *renderer_; }
    RenderDevice& device() { return *device_; }
    bool accelerated() const { return accelerated_; }

    // One frame; false once the window closed or the game asked to quit.
    bool RunFrame();
    // Frames until then; returns the process exit code.
    int Run();
    // Saves the next drawn frame as PNG (before it is presented).
    void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }

private:
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<SceneRenderer> renderer_;
    void* window_ = nullptr;  // SDL_Window, kept opaque here
    bool accelerated_ = false;
    bool open_ = true;
    uint64_t lastCounter_ = 0;
    std::string screenshotPath_;
};

// Writes what the device has drawn this frame as an opaque PNG.
bool SaveFrameAsPng(RenderDevice& device, const std::string& path);

}  // namespace engine
