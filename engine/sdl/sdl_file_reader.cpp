#include "engine/sdl/sdl_file_reader.h"

#include <SDL.h>

namespace engine::sdl {

std::optional<std::string> ReadFileThroughSdl(const std::filesystem::path& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::string bytes;
    char chunk[16384];
    size_t got = 0;
    // Read in chunks: a packaged file's size is not always known up front.
    while ((got = SDL_RWread(file, chunk, 1, sizeof chunk)) > 0) bytes.append(chunk, got);
    SDL_RWclose(file);
    return bytes;
}

}  // namespace engine::sdl
