/*
 * Turns an Ogg Vorbis file read through SDL into frames in the mixer's format. Open gives
 * libvorbisfile the callbacks defined here, checks the layout and sets up a resampler only when
 * the layout differs from the mixer's. Read then either decodes straight into the caller's buffer
 * or drains the resampler and refills it when it runs dry. Both paths meet in DecodePiece, which
 * deals with looping, lost pages and damage. The ended_ flag ties them together: once set, by the
 * end of the file or by Fail, it stays set.
 */
#include "engine/sdl/vorbis_music_stream.h"

#include <SDL.h>

#include <cerrno>

#include "base/log.h"
#include "engine/audio/pcm_sound.h"
#include "engine/sdl/sdl_file_reader.h"

namespace engine::sdl {

namespace {

// Passed to ov_read so that samples arrive in the machine's own byte order and can be used as
// int16_t without swapping.
constexpr int kBigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
constexpr int kSampleBytes = 2;
constexpr std::size_t kFrameBytes = kMixChannels * kSampleBytes;

// libvorbisfile tells an error from the end of the file by errno.
size_t ReadFile(void* into, size_t size, size_t count, void* file) {
    // Without this, a message left by some earlier SDL call would make a plain end of file look
    // like a failed read.
    SDL_ClearError();
    const size_t got = SDL_RWread(static_cast<SDL_RWops*>(file), into, size, count);
    errno = got == 0 && *SDL_GetError() != '\0' ? EIO : 0;
    return got;
}

int SeekFile(void* file, ogg_int64_t offset, int whence) {
    const int from = whence == SEEK_CUR ? RW_SEEK_CUR : whence == SEEK_END ? RW_SEEK_END : RW_SEEK_SET;
    // SDL returns the new position, while libvorbisfile expects 0 for success and -1 for failure.
    return SDL_RWseek(static_cast<SDL_RWops*>(file), offset, from) < 0 ? -1 : 0;
}

long TellFile(void* file) {
    return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(file)));
}

// The file is closed by the stream, not by libvorbisfile.
const ov_callbacks kSdlCallbacks = {ReadFile, SeekFile, nullptr, TellFile};

std::string DescribeOpenError(int code) {
    switch (code) {
        case OV_EREAD:
            return "a read failed";
        case OV_ENOTVORBIS:
            return "not Ogg Vorbis";
        case OV_EVERSION:
            return "a Vorbis version this decoder does not know";
        case OV_EBADHEADER:
            return "a damaged Vorbis header";
        default:
            return "undecodable (" + std::to_string(code) + ")";
    }
}

}  // namespace

VorbisMusicStream::VorbisMusicStream(SDL_RWops* file, std::string name, bool loop)
    : file_(file), name_(std::move(name)), loop_(loop) {}

VorbisMusicStream::~VorbisMusicStream() {
    // A failed ov_open_callbacks has already released its own state, so ov_clear runs only after a
    // successful open.
    if (opened_) ov_clear(&vorbis_);
    SDL_RWclose(file_);
}

std::unique_ptr<VorbisMusicStream> VorbisMusicStream::Open(SDL_RWops* file, const std::string& name,
                                                           bool loop) {
    if (file == nullptr) {
        base::DebugLog("cannot read sound " + name + ": " + SDL_GetError());
        return nullptr;
    }
    // Built in place: libvorbisfile's state points into itself.
    std::unique_ptr<VorbisMusicStream> stream(new VorbisMusicStream(file, name, loop));
    // The stream owns the file from here on, so each failure return below closes it through the
    // destructor.
    if (const int code = ov_open_callbacks(file, &stream->vorbis_, nullptr, 0, kSdlCallbacks); code != 0) {
        const char* what = code == OV_EREAD ? "cannot read sound " : "cannot decode sound ";
        base::DebugLog(what + name + ": " + DescribeOpenError(code));
        return nullptr;
    }
    stream->opened_ = true;
    const vorbis_info* info = ov_info(&stream->vorbis_, -1);
    // FeedResampler divides by a frame size built from the channel count, so zero channels must
    // not get through.
    if (info == nullptr || info->channels <= 0 || info->rate < kLowestSourceRate ||
        info->rate > kHighestSourceRate) {
        const std::string layout = info == nullptr ? std::string("no stream info")
                                                   : std::to_string(info->channels) + " channels at " +
                                                         std::to_string(info->rate) + " Hz";
        base::DebugLog("cannot decode sound " + name + ": " + layout);
        return nullptr;
    }
    stream->channels_ = info->channels;
    stream->rate_ = info->rate;
    if (info->channels != kMixChannels || info->rate != kMixRate) {
        stream->resampler_.emplace(info->channels, static_cast<int>(info->rate));
    }
    return stream;
}

std::unique_ptr<VorbisMusicStream> VorbisMusicStream::OpenFile(const std::string& file, bool loop) {
    SdlOpening opening = OpenSdlFile(file);
    if (opening.file == nullptr) {
        const bool absent = opening.outcome == base::ReadOutcome::Absent;
        base::DebugLog("cannot read sound " + file + ": " +
                       (absent ? std::string("absent") : opening.problem));
        return nullptr;
    }
    return Open(opening.file, file, loop);
}

float VorbisMusicStream::seconds() {
    const double total = ov_time_total(&vorbis_, -1);
    return total > 0 ? static_cast<float>(total) : 0.0f;
}

// Returns fewer frames than asked only once the stream has ended; DecodeVorbis relies on this to
// stop at a short read.
std::size_t VorbisMusicStream::Read(int16_t* into, std::size_t frames) {
    std::size_t done = 0;
    while (done < frames) {
        int16_t* at = into + done * kMixChannels;
        const std::size_t wanted = frames - done;
        if (!resampler_) {
            // Already in the mixer's format: decode straight into the buffer.
            if (ended_) break;
            // The cap keeps the byte count within an int; with 4-byte frames it allows 16384
            // frames a turn, and the loop asks again for the rest.
            const std::size_t bytes = std::min<std::size_t>(wanted * kFrameBytes, 1 << 16);
            done +=
                static_cast<std::size_t>(DecodePiece(reinterpret_cast<char*>(at), static_cast<int>(bytes))) /
                kFrameBytes;
        } else if (const std::size_t got = resampler_->Get(at, wanted); got > 0) {
            // The resampler is drained before ended_ is looked at, so frames it still holds at the
            // end of the file are delivered.
            done += got;
        } else if (ended_) {
            break;
        } else {
            FeedResampler();
        }
    }
    return done;
}

void VorbisMusicStream::FeedResampler() {
    int16_t piece[4096];
    const int got = DecodePiece(reinterpret_cast<char*>(piece), sizeof(piece));
    // Counted in the file's channels, not the mixer's: a full 8192-byte piece is 4096 mono frames
    // or 2048 stereo ones.
    const std::size_t sourceFrame = static_cast<std::size_t>(channels_) * kSampleBytes;
    if (got > 0) resampler_->Put(piece, static_cast<std::size_t>(got) / sourceFrame);
}

int VorbisMusicStream::DecodePiece(char* into, int bytes) {
    for (;;) {
        int section = 0;
        const long got = ov_read(&vorbis_, into, bytes, kBigEndian, kSampleBytes, 1, &section);
        if (got > 0) {
            const vorbis_info* info = ov_info(&vorbis_, section);
            // A chained Ogg file may switch layout between sections, but the path through Read was
            // chosen for the first one, so the stream stops and drops this piece.
            if (info == nullptr || info->channels != channels_ || info->rate != rate_) {
                Fail("its channels or rate change part way");
                return 0;
            }
            decodedSinceRewind_ = true;
            return static_cast<int>(got);
        }
        // OV_HOLE is negative too, so it has to be tested before the general error check.
        if (got == OV_HOLE) continue;  // a page lost in the middle: play on after it
        if (got < 0) {
            Fail(got == OV_EREAD ? "unreadable part way" : "damaged part way");
            return 0;
        }
        // The end of the file. A loop starts again in this same read; a file
        // with no samples at all ends even when it loops.
        if (!loop_ || !decodedSinceRewind_) {
            ended_ = true;
            return 0;
        }
        if (ov_pcm_seek(&vorbis_, 0) != 0) {
            Fail("cannot seek back to its start");
            return 0;
        }
        // The new pass must yield samples before another rewind is allowed; otherwise the next end
        // of file ends the stream.
        decodedSinceRewind_ = false;
    }
}

void VorbisMusicStream::Fail(const std::string& why) {
    base::DebugLog("sound " + name_ + " stops: " + why);
    ended_ = true;
}

}  // namespace engine::sdl
