#pragma once
// Decodes a whole sound file (a WAV through SDL, or Ogg Vorbis) into the
// mixer's format, once, when an effect loads.

#include <memory>
#include <string>

#include "engine/audio/pcm_sound.h"

namespace engine::sdl {

// nullptr when the file is absent (quietly: the caller tries another name),
// unreadable or undecodable (with one log line saying which).
[[nodiscard]] std::shared_ptr<PcmSound> DecodeSoundFile(const std::string& file);

}  // namespace engine::sdl
