#include "engine/sdl/sdl_sound_decoder.h"

#include <SDL.h>

#include <cstring>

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

std::shared_ptr<PcmSound> DecodeWav(SDL_RWops* file, const std::string& name) {
    SDL_AudioSpec spec{};
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(file, 1, &spec, &bytes, &length) == nullptr) {
        base::DebugLog("cannot decode sound " + name + ": " + SDL_GetError());
        return nullptr;
    }
    auto sound = std::make_shared<PcmSound>();
    std::string problem;
    const bool converted =
        ConvertToMixFormat(spec.format, spec.channels, spec.freq, bytes, length, sound->samples, problem);
    SDL_FreeWAV(bytes);
    if (!converted) {
        base::DebugLog("cannot decode sound " + name + ": " + problem);
        return nullptr;
    }
    return sound;
}

std::shared_ptr<PcmSound> DecodeVorbis(SDL_RWops* file, const std::string& name) {
    std::unique_ptr<VorbisMusicStream> stream = VorbisMusicStream::Open(file, name, false);
    if (stream == nullptr) return nullptr;
    auto sound = std::make_shared<PcmSound>();
    sound->samples.reserve(static_cast<std::size_t>(stream->seconds() * kMixRate + 1) * kMixChannels);
    int16_t piece[4096];
    constexpr std::size_t kPieceFrames = std::size(piece) / kMixChannels;
    while (const std::size_t got = stream->Read(piece, kPieceFrames)) {
        sound->samples.insert(sound->samples.end(), piece, piece + got * kMixChannels);
        if (got < kPieceFrames) break;
    }
    return sound;
}

}  // namespace

std::shared_ptr<PcmSound> DecodeSoundFile(const std::string& file) {
    SdlOpening opening = OpenSdlFile(file);
    if (opening.outcome == base::ReadOutcome::Absent) return nullptr;
    if (opening.file == nullptr) {
        base::DebugLog("cannot read sound " + file + ": " + opening.problem);
        return nullptr;
    }
    if (StartsLikeOgg(opening.file)) return DecodeVorbis(opening.file, file);
    return DecodeWav(opening.file, file);
}

}  // namespace engine::sdl
