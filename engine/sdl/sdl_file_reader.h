#pragma once
// Shipped files read through SDL's file layer, which also opens files inside
// an Android package; installed as the asset backend by StartBackend.

#include "base/file_read.h"

namespace engine::sdl {

// SDL_RWops behind the file layer's backend: a read that stops before the
// size SDL reported, or that SDL marks as failed, is unreadable, never whole.
const base::FileBackend& SdlFiles();

}  // namespace engine::sdl
