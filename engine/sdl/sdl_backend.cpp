#include "engine/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "base/asset_reader.h"
#include "base/log.h"
#include "engine/audio/audio_backend.h"
#include "engine/render/font.h"
#include "engine/render/image_codec.h"
#include "engine/sdl/sdl_audio_backend.h"
#include "engine/sdl/sdl_font_backend.h"
#include "engine/sdl/sdl_file_reader.h"
#include "engine/sdl/sdl_image_codec.h"
#include "engine/sdl/sdl_render_device.h"

namespace engine::sdl {

namespace {

// core and video are set after success, so a failed start can be tried again; audioTried is set
// before the attempt, so audio gets one try per process.
struct Started {
    bool core = false;
    bool video = false;
    bool audioTried = false;
};

Started g_started;

// Pictures decode on threads of their own, and glibc gives each new thread an
// arena of its own: a decoded picture freed once the renderer holds its copy
// stays in that thread's arena, out of reach of the next picture, and a full
// play held 15 MB more at its peak. The game's threads allocate little, so
// one arena serves them all.
//
// Pictures are large blocks that come and go with scenes. glibc maps a large
// block on its own and unmaps it when freed, but after the first such block
// is freed it raises that threshold to the block's size, and from then on a
// picture lives in the heap, whose freed space is kept: a scene's pictures,
// once let go, stayed resident (7 MB over a full play). A fixed threshold
// keeps every picture-sized block mapped on its own.
void TuneHeapForPictures() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

bool StartAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        base::DebugLog(std::string("no audio device: ") + SDL_GetError());
        return false;
    }
    std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::Open();
    if (backend == nullptr) {
        base::DebugLog(std::string("no audio device: ") + SDL_GetError());
        return false;
    }
    InstallAudioBackend(std::move(backend));
    return true;
}

}  // namespace

bool StartBackend(const BackendOptions& options) {
    if (!g_started.core) {
        TuneHeapForPictures();
        if (SDL_Init(0) != 0) {
            base::DebugLog(std::string("SDL did not start: ") + SDL_GetError());
            return false;
        }
        IMG_Init(IMG_INIT_PNG);
        if (TTF_Init() != 0) base::DebugLog(std::string("SDL_ttf did not start: ") + TTF_GetError());
        InstallImageCodec(std::make_unique<SdlImageCodec>());
        InstallFontBackend(std::make_unique<SdlFontBackend>());
        base::SetAssetBackend(&SdlFiles());
        g_started.core = true;
    }
    if (options.video && !g_started.video) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            base::DebugLog(std::string("no video: ") + SDL_GetError());
            return false;
        }
        g_started.video = true;
    }
    if (options.audio && !g_started.audioTried) {
        g_started.audioTried = true;
        StartAudio();
    }
    return true;
}

std::unique_ptr<RenderDevice> CreateSurfaceDevice(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        base::DebugLog(std::string("no surface: ") + SDL_GetError());
        return nullptr;
    }
    // The renderer draws straight into surface, which must therefore outlive it.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        base::DebugLog(std::string("no software renderer: ") + SDL_GetError());
        // No device exists yet to take over the surface, so it is released here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlRenderDevice>(renderer, surface);
}

}  // namespace engine::sdl
