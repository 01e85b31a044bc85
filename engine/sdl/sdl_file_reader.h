#pragma once
// Shipped files read through SDL's file layer, which also opens files inside
// an Android package; installed as the asset backend by StartBackend.

#include <filesystem>
#include <string>

#include "base/file_read.h"

struct SDL_RWops;

namespace engine::sdl {

// A shipped file opened by SDL for a reader that needs SDL_RWops itself (the
// sound decoders): absent, unreadable with the reason, or opened (Whole, and
// `file` is the caller's to close).
struct SdlOpening {
    base::ReadOutcome outcome = base::ReadOutcome::Absent;
    std::string problem;
    SDL_RWops* file = nullptr;
};
[[nodiscard]] SdlOpening OpenSdlFile(const std::filesystem::path& path);

// SDL_RWops behind the file layer's backend: a read that stops before the
// size SDL reported, or that SDL marks as failed, is unreadable, never whole.
const base::FileBackend& SdlFiles();

}  // namespace engine::sdl
