#pragma once
// A long sound decoded a piece at a time as it plays (the music loop): the
// mixer asks for the next frames from the audio device's thread, so a read
// must not wait on the main thread.

#include <cstddef>
#include <cstdint>

namespace engine {

class MusicStream {
public:
    virtual ~MusicStream() = default;
    // Writes up to `frames` frames in the mixer's format (see pcm_sound.h) and
    // answers how many: fewer only at the end of a stream that does not loop,
    // or when the file turned out to be damaged. A looping stream joins its
    // end to its start inside one read.
    [[nodiscard]] virtual std::size_t Read(int16_t* into, std::size_t frames) = 0;
};

}  // namespace engine
