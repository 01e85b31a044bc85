#pragma once
// The SDL2 backend, behind headers free of SDL types.
//
// StartBackend initialises SDL (video only when a window is wanted),
// SDL2_image, SDL2_ttf and an audio device, and installs the engine's seams: the
// image codec (PNG in and out), the font backend, the audio backend and the
// reader of shipped files (base::SetAssetBackend).
// It may be called more than once; later calls only add what is missing
// (a window app after a headless run in the same process). When the audio
// device cannot open, no audio backend is installed: sounds are still
// recorded (SoundLog) but not heard.

#include <memory>

#include "engine/render/render_device.h"

namespace engine::sdl {

struct BackendOptions {
    bool video = false;   // a window will be created
    bool audio = true;
};

bool StartBackend(const BackendOptions& options);

// SDL's software renderer drawing into a surface of w x h: no window, no
// display needed. Used headless; screenshots read the surface.
std::unique_ptr<RenderDevice> CreateSurfaceDevice(int width, int height);

}  // namespace engine::sdl
