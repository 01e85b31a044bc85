#include "engine/sdl/sdl_file_reader.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace engine::sdl {
namespace {

class SdlOpenFile final : public base::OpenFile {
public:
    explicit SdlOpenFile(SDL_RWops* file) : file_(file) {}
    ~SdlOpenFile() override { SDL_RWclose(file_); }
    SdlOpenFile(const SdlOpenFile&) = delete;
    SdlOpenFile& operator=(const SdlOpenFile&) = delete;

    // A packaged file's size is not always known up front (-1).
    std::optional<std::uint64_t> Size() override {
        const Sint64 size = SDL_RWsize(file_);
        if (size < 0) return std::nullopt;
        return static_cast<std::uint64_t>(size);
    }

    // SDL_RWread answers 0 both at the end and on an error; only the error
    // leaves a message behind.
    std::int64_t Read(char* into, std::size_t capacity) override {
        SDL_ClearError();
        const size_t got = SDL_RWread(file_, into, 1, capacity);
        if (got == 0 && *SDL_GetError() != '\0') return -EIO;
        return static_cast<std::int64_t>(got);
    }

private:
    SDL_RWops* file_;
};

class SdlFileBackend final : public base::FileBackend {
public:
    Opening Open(const std::filesystem::path& path) const override {
        SdlOpening opening = OpenSdlFile(path);
        if (opening.file == nullptr) return {opening.outcome, std::move(opening.problem), nullptr};
        return {base::ReadOutcome::Whole, {}, std::make_unique<SdlOpenFile>(opening.file)};
    }
};

}  // namespace

SdlOpening OpenSdlFile(const std::filesystem::path& path) {
    errno = 0;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file != nullptr) return {base::ReadOutcome::Whole, {}, file};
    // A plain file's open leaves its errno; a package's reader its message.
    const int error = errno;
    if (error == ENOENT) return {base::ReadOutcome::Absent, {}, nullptr};
    const std::string why = error != 0 ? std::strerror(error) : std::string(SDL_GetError());
    return {base::ReadOutcome::Unreadable, why, nullptr};
}

const base::FileBackend& SdlFiles() {
    static const SdlFileBackend backend;
    return backend;
}

}  // namespace engine::sdl
