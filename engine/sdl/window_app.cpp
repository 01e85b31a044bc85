#include "engine/sdl/window_app.h"

#include <SDL.h>

#include "base/log.h"
#include "engine/audio/audio_resources.h"
#include "engine/render/graphics_resources.h"
#include "engine/render/image_codec.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_render_device.h"

namespace engine {

namespace {

bool SoftwareDriverAsked() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver != nullptr && SDL_strcasecmp(driver, "software") == 0;
}

// SDL's software renderer draws into the window's surface. Unless told
// otherwise, SDL makes that surface by first creating a hidden OpenGL window
// to see whether the driver is a fast one, which loads the whole GL stack
// (Mesa's llvmpipe and LLVM: about 100 MB resident on a machine without a
// GPU) and keeps it loaded. A game that draws in software needs none of it.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the environment still wins
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool SaveFrameAsPng(RenderDevice& device, const std::string& path) {
    // A frame drawn into memory is written from there, without a copy.
    if (auto* sdlDevice = dynamic_cast<sdl::SdlRenderDevice*>(&device); sdlDevice && sdlDevice->drawsIntoMemory()) {
        return sdlDevice->WriteSurfacePng(path);
    }
    ImageCodec* codec = InstalledImageCodec();
    PixelImage frame;
    if (codec == nullptr || !device.ReadPixels(frame)) return false;
    for (size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
    return codec->EncodePng(frame, path);
}

WindowApp::WindowApp(const WindowOptions& options) {
    if (!sdl::StartBackend({.video = true, .audio = true})) return;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (window == nullptr) {
        base::DebugLog(std::string("no window: ") + SDL_GetError());
        return;
    }
    window_ = window;
    SDL_Renderer* renderer = nullptr;
    if (!options.softwareRenderer && !SoftwareDriverAsked()) {
        Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
        if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
        renderer = SDL_CreateRenderer(window, -1, rendererFlags);
        accelerated_ = renderer != nullptr;
    }
    if (renderer == nullptr) renderer = CreateSoftwareRenderer(window);
    if (renderer == nullptr) {
        base::DebugLog(std::string("no renderer: ") + SDL_GetError());
        return;
    }
    device_ = std::make_unique<sdl::SdlRenderDevice>(renderer, nullptr);
    runtime_ = std::make_unique<Runtime>();
    RegisterGraphicsResources();
    RegisterAudioResources();
    renderer_ = std::make_unique<SceneRenderer>(*runtime_, *device_);
    runtime_->AddInputHook([this] { open_ = sdl::PumpEvents() && open_; });
    lastCounter_ = SDL_GetPerformanceCounter();
}

WindowApp::~WindowApp() {
    renderer_.reset();
    runtime_.reset();
    // The device destroys its SDL renderer, which must happen while the window still exists.
    device_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

bool WindowApp::RunFrame() {
    if (!ok()) return false;
    const uint64_t now = SDL_GetPerformanceCounter();
    float seconds = static_cast<float>(now - lastCounter_) / static_cast<float>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    // After a stall of 0.25 s the frame advances by 0.1 s.
    if (seconds > 0.1f) seconds = 0.1f;
    runtime_->Frame(seconds);
    if (!screenshotPath_.empty()) {
        if (!SaveFrameAsPng(*device_, screenshotPath_)) base::DebugLog("screenshot failed: " + screenshotPath_);
        // Cleared after a failure too, so each request is tried once.
        screenshotPath_.clear();
    }
    device_->EndFrame();
    return open_ && !runtime_->quitRequested();
}

int WindowApp::Run() {
    if (!ok()) return 1;
    while (RunFrame()) {
    }
    return 0;
}

}  // namespace engine
