#pragma once
// An Ogg Vorbis file decoded with libvorbisfile a piece at a time as it is
// read, through SDL_RWops (so a file inside an Android package reads like
// any other). Samples come out in the mixer's format; a file of another rate
// or channel count goes through a StreamResampler. A looping stream seeks
// back to its first sample when the file ends and goes on in the same read,
// so the loop has no gap (and the resampler joins the two ends like any two
// pieces).

// Leaves out the header's own file callbacks over stdio, which the stream does not use.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/music_stream.h"
#include "engine/audio/stream_resampler.h"

struct SDL_RWops;

namespace engine::sdl {

class VorbisMusicStream final : public MusicStream {
public:
    // Takes `file` (closed with the stream, or at once on failure). nullptr
    // with one log line naming `name` when the file is not Ogg Vorbis.
    [[nodiscard]] static std::unique_ptr<VorbisMusicStream> Open(SDL_RWops* file, const std::string& name,
                                                                 bool loop);
    // Opens the file itself through SDL: nullptr with one log line when it is
    // absent, unreadable or not Ogg Vorbis.
    [[nodiscard]] static std::unique_ptr<VorbisMusicStream> OpenFile(const std::string& file, bool loop);
    ~VorbisMusicStream() override;
    VorbisMusicStream(const VorbisMusicStream&) = delete;
    VorbisMusicStream& operator=(const VorbisMusicStream&) = delete;

    [[nodiscard]] std::size_t Read(int16_t* into, std::size_t frames) override;

    // The length in seconds, 0 when the file does not say.
    float seconds();

private:
    VorbisMusicStream(SDL_RWops* file, std::string name, bool loop);
    // Decodes up to `bytes` of the file's own 16-bit samples: how many, 0 at
    // the end of the file (a loop has gone back to its start instead) or on
    // damage.
    int DecodePiece(char* into, int bytes);
    // Decodes a piece through the resampler.
    void FeedResampler();
    void Fail(const std::string& why);  // one log line, and silence after

    SDL_RWops* file_;
    std::string name_;
    bool loop_;
    OggVorbis_File vorbis_{};
    bool opened_ = false;  // vorbis_ holds libvorbisfile's state
    int channels_ = 0;
    long rate_ = 0;
    std::optional<StreamResampler> resampler_;  // only when the file is not in the mixer's format
    bool decodedSinceRewind_ = false;           // an empty loop must not spin
    bool ended_ = false;                        // nothing more comes
};

}  // namespace engine::sdl
