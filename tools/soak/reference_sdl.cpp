// pzm_reference_sdl: the least SDL2 program, the yardstick the performance
// record sets the game's start and memory beside. It starts SDL with
// SDL_image and SDL_ttf, makes SDL's software renderer at the given size (on
// a surface in memory, or in a window with --window), loads one PNG and one
// TTF, draws one frame (the picture stretched over it and a line of text)
// and exits. With --window it keeps the window up for --frames frames.
//
// Built a second time as pzm_reference_stack, it also links and starts the
// rest of the game's stack the way the game does at start (an SDL audio
// device mixed in its callback, with libvorbisfile loaded; libcurl; OpenSSL's
// digests), so the libraries' own cost is on both sides of the comparison.
//
//   pzm_reference_sdl --png FILE --ttf FILE [--size WxH] [--window] [--frames N]

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(PZM_REFERENCE_WHOLE_STACK)
#include <curl/curl.h>
#include <openssl/evp.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>
#endif

namespace {

struct Options {
    std::string png;
    std::string ttf;
    int width = 1080;
    int height = 2340;
    bool window = false;
    int frames = 1;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        if (flag == "--window") {
            options.window = true;
        } else if (flag == "--png" && hasValue) {
            options.png = argv[++i];
        } else if (flag == "--ttf" && hasValue) {
            options.ttf = argv[++i];
        } else if (flag == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) return false;
        } else if (flag == "--frames" && hasValue) {
            options.frames = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    return !options.png.empty() && !options.ttf.empty() && options.width > 0 && options.height > 0;
}

int Fail(const char* what) {
    std::fprintf(stderr, "pzm_reference_sdl: %s: %s\n", what, SDL_GetError());
    return 1;
}

#if defined(PZM_REFERENCE_WHOLE_STACK)
void SDLCALL Silence(void* /*unused*/, Uint8* stream, int bytes) {
    SDL_memset(stream, 0, static_cast<size_t>(bytes));
}

// The game's audio: an SDL audio device in the game's format, its callback
// mixing, and libvorbisfile (the music's decoder) loaded and called once.
bool StartAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = Silence;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) return false;
    SDL_PauseAudioDevice(device, 0);
    OggVorbis_File nothing{};
    ov_clear(&nothing);
    return true;
}
#endif

// What the game starts besides drawing: its audio device, the HTTP client
// and one digest (every request is signed).
bool StartTheRestOfTheStack() {
#if defined(PZM_REFERENCE_WHOLE_STACK)
    if (!StartAudio()) return false;
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
    CURL* request = curl_easy_init();
    if (request == nullptr) return false;
    curl_easy_cleanup(request);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    return EVP_Digest("pzm", 3, digest, &length, EVP_md5(), nullptr) == 1;
#else
    return true;
#endif
}

void StopTheRestOfTheStack() {
#if defined(PZM_REFERENCE_WHOLE_STACK)
    curl_global_cleanup();
#endif
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: pzm_reference_sdl --png FILE --ttf FILE [--size WxH] [--window] [--frames N]\n");
        return 2;
    }
    if (!options.window) setenv("SDL_AUDIODRIVER", "dummy", 0);  // as the headless game does
    if (SDL_Init(options.window ? SDL_INIT_VIDEO : 0) != 0) return Fail("SDL_Init");
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) return Fail("TTF_Init");
    if (!StartTheRestOfTheStack()) return Fail("the rest of the stack");
    SDL_Window* window = nullptr;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (options.window) {
        window = SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, 0);
        if (window == nullptr) return Fail("SDL_CreateWindow");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        target = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (target == nullptr) return Fail("surface");
        renderer = SDL_CreateSoftwareRenderer(target);
    }
    if (renderer == nullptr) return Fail("renderer");
    SDL_Texture* picture = IMG_LoadTexture(renderer, options.png.c_str());
    if (picture == nullptr) return Fail("PNG");
    TTF_Font* font = TTF_OpenFont(options.ttf.c_str(), 48);
    if (font == nullptr) return Fail("TTF");
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Level 1 0123456789", SDL_Color{255, 255, 255, 255});
    if (line == nullptr) return Fail("text");
    SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, line);
    const SDL_Rect textArea{40, 40, line->w, line->h};
    for (int frame = 0; frame < options.frames; ++frame) {
        SDL_SetRenderDrawColor(renderer, 25, 38, 58, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderCopy(renderer, text, nullptr, &textArea);
        SDL_RenderPresent(renderer);
        if (window != nullptr) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
        }
    }
    SDL_FreeSurface(line);
    SDL_DestroyTexture(text);
    SDL_DestroyTexture(picture);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    if (target != nullptr) SDL_FreeSurface(target);
    if (window != nullptr) SDL_DestroyWindow(window);
    StopTheRestOfTheStack();
    TTF_Quit();
    IMG_Quit();
#if defined(PZM_REFERENCE_WHOLE_STACK)
    // SDL is left to the process's end, as the game leaves it: closing an
    // audio device makes SDL wait two buffers (some 60 ms) for it to drain.
    return 0;
#else
    SDL_Quit();
    return 0;
#endif
}
