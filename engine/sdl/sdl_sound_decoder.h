#pragma once
// Decodes a whole sound file (a WAV through SDL, or Ogg Vorbis) into the
// mixer's format, once, when an effect loads.

#include <memory>
#include <string>

#include "engine/audio/pcm_sound.h"

struct SDL_RWops;

namespace engine::sdl {

// Decodes an opened file (and closes it); nullptr with one log line naming
// `name` when it is undecodable.
[[nodiscard]] std::shared_ptr<PcmSound> DecodeSound(SDL_RWops* file, const std::string& name);

// nullptr when the file is absent (quietly: the caller tries another name),
// unreadable or undecodable (with one log line saying which).
[[nodiscard]] std::shared_ptr<PcmSound> DecodeSoundFile(const std::string& file);

}  // namespace engine::sdl
