#include "engine/sdl/sdl_sound_decoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "base/log.h"
#include "engine/sdl/sdl_file_reader.h"
#include "engine/sdl/sdl_pcm_conversion.h"
#include "engine/sdl/vorbis_music_stream.h"

namespace engine::sdl {

namespace {

// An Ogg file starts with its first page's capture pattern.
bool StartsLikeOgg(SDL_RWops* file) {
    char magic[4] = {};
    const bool ogg =
        SDL_RWread(file, magic, 1, sizeof(magic)) == sizeof(magic) && std::memcmp(magic, "OggS", 4) == 0;
    return SDL_RWseek(file, 0, RW_SEEK_SET) == 0 && ogg;
}

// SDL's WAV reader allocates whatever a chunk's header claims before it
// reads it, so a few bytes that claim a gigabyte get one. Told to measure the
// file itself and to take a chunk reaching past its end as damage, it stops
// such a file before allocating.
void TrustNoWavSizes() {
    static const bool set = [] {
        SDL_SetHint(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "force");
        SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
        return true;
    }();
    (void)set;
}

std::shared_ptr<PcmSound> DecodeWav(SDL_RWops* file, const std::string& name) {
    TrustNoWavSizes();
    SDL_AudioSpec spec{};
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(file, 1, &spec, &bytes, &length) == nullptr) {
        base::DebugLog("cannot decode sound " + name + ": " + SDL_GetError());
        return nullptr;
    }
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(bytes, &SDL_FreeWAV);
    auto sound = std::make_shared<PcmSound>();
    std::string problem;
    if (!ConvertToMixFormat(spec.format, spec.channels, spec.freq, bytes, length, sound->samples, problem)) {
        base::DebugLog("cannot decode sound " + name + ": " + problem);
        return nullptr;
    }
    return sound;
}

std::shared_ptr<PcmSound> DecodeVorbis(SDL_RWops* file, const std::string& name) {
    std::unique_ptr<VorbisMusicStream> stream = VorbisMusicStream::Open(file, name, false);
    if (stream == nullptr) return nullptr;
    auto sound = std::make_shared<PcmSound>();
    // The length a file claims is only a hint: capped, never trusted.
    const double claimed = std::min<double>(stream->seconds() * kMixRate, 60.0 * kMixRate);
    sound->samples.reserve(static_cast<std::size_t>(claimed + 1) * kMixChannels);
    int16_t piece[4096];
    constexpr std::size_t kPieceFrames = std::size(piece) / kMixChannels;
    while (const std::size_t got = stream->Read(piece, kPieceFrames)) {
        if (sound->frames() + got > kLongestWholeSoundFrames) {
            base::DebugLog("cannot decode sound " + name + ": too long for a sound decoded whole");
            return nullptr;
        }
        sound->samples.insert(sound->samples.end(), piece, piece + got * kMixChannels);
        if (got < kPieceFrames) break;
    }
    return sound;
}

}  // namespace

std::shared_ptr<PcmSound> DecodeSound(SDL_RWops* file, const std::string& name) {
    if (file == nullptr) {
        base::DebugLog("cannot read sound " + name + ": " + SDL_GetError());
        return nullptr;
    }
    try {
        if (StartsLikeOgg(file)) return DecodeVorbis(file, name);
        return DecodeWav(file, name);
    } catch (const std::bad_alloc&) {
        // Both decoders own `file` by now and have closed it on the way out.
        base::DebugLog("cannot decode sound " + name + ": out of memory");
        return nullptr;
    }
}

std::shared_ptr<PcmSound> DecodeSoundFile(const std::string& file) {
    SdlOpening opening = OpenSdlFile(file);
    if (opening.outcome == base::ReadOutcome::Absent) return nullptr;
    if (opening.file == nullptr) {
        base::DebugLog("cannot read sound " + file + ": " + opening.problem);
        return nullptr;
    }
    return DecodeSound(opening.file, file);
}

}  // namespace engine::sdl
