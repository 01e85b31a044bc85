/*
 * Converts PCM samples to signed 16-bit ones at the mixer's rate and channel count. A converter is
 * created for one source format, takes bytes, and gives back whole frames; flushing marks the end
 * of the source. The whole-sound function runs these steps in order on a converter of its own.
 */
#include "engine/sdl/sdl_mix_converter.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/audio/pcm_sound.h"

namespace engine::sdl {

namespace {
constexpr int kFrameBytes = kMixChannels * static_cast<int>(sizeof(int16_t));
}

std::optional<MixConverter> MixConverter::From(SDL_AudioFormat format, int channels, int rate) {
    if (channels <= 0 || rate <= 0) return std::nullopt;
    SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                                                 kMixChannels, kMixRate);
    if (stream == nullptr) return std::nullopt;
    return MixConverter(stream);
}

MixConverter::~MixConverter() {
    if (stream_ != nullptr) SDL_FreeAudioStream(stream_);
}

MixConverter::MixConverter(MixConverter&& other) noexcept : stream_(std::exchange(other.stream_, nullptr)) {}

// The swap hands the old stream to `other`, whose destructor frees it; assigning to itself changes
// nothing.
MixConverter& MixConverter::operator=(MixConverter&& other) noexcept {
    std::swap(stream_, other.stream_);
    return *this;
}

bool MixConverter::Put(const void* bytes, std::size_t length) {
    if (length > INT_MAX) return false;
    return SDL_AudioStreamPut(stream_, bytes, static_cast<int>(length)) == 0;
}

bool MixConverter::Flush() { return SDL_AudioStreamFlush(stream_) == 0; }

std::size_t MixConverter::Get(int16_t* into, std::size_t frames) {
    // Capped in whole frames so that the byte count fits SDL's int.
    const std::size_t capped = std::min<std::size_t>(frames, INT_MAX / kFrameBytes);
    const int got = SDL_AudioStreamGet(stream_, into, static_cast<int>(capped) * kFrameBytes);
    // SDL's -1 for an error and 0 for nothing ready both come back as 0 frames.
    return got > 0 ? static_cast<std::size_t>(got / kFrameBytes) : 0;
}

bool ConvertWhole(SDL_AudioFormat format, int channels, int rate, const void* bytes, std::size_t length,
                  std::vector<int16_t>& into, std::string& problem) {
    // `into` is not touched until the conversion has been flushed, so a failure leaves its old
    // contents.
    std::optional<MixConverter> converter = MixConverter::From(format, channels, rate);
    if (!converter || !converter->Put(bytes, length) || !converter->Flush()) {
        problem = SDL_GetError();
        return false;
    }
    int16_t piece[4096];
    constexpr std::size_t kPieceFrames = sizeof(piece) / kFrameBytes;
    into.clear();
    const std::size_t sourceFrame = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    // Only an estimate to spare reallocations: 16-bit stereo has 16 / 8 * 2 = 4 bytes a frame, so
    // 1000 bytes are 250 source frames, then scaled to the mixer's rate. The 64 leaves room for
    // rounding.
    if (sourceFrame > 0) into.reserve(length / sourceFrame * kMixRate / static_cast<std::size_t>(rate) * kMixChannels + 64);
    while (const std::size_t got = converter->Get(piece, kPieceFrames)) {
        into.insert(into.end(), piece, piece + got * kMixChannels);
    }
    return true;
}

}  // namespace engine::sdl
