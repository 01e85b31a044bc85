#include "engine/render/picture_decoding.h"

#include <chrono>
#include <future>
#include <optional>
#include <vector>

namespace engine {

namespace {

struct Decoding {
    std::future<std::optional<PixelImage>> pixels;  // invalid once taken or let go
    uint64_t framesReady = 0;                       // frames since the decode was seen finished
};

// Every picture started and not yet taken; only the main thread touches it.
std::vector<std::weak_ptr<Decoding>>& Waiting() {
    static std::vector<std::weak_ptr<Decoding>> waiting;
    return waiting;
}

bool Finished(std::future<std::optional<PixelImage>>& pixels) {
    return pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

std::shared_ptr<Texture> StartDecodingPicture(const std::string& path, const std::string& file, PictureSize size) {
    auto decoding = std::make_shared<Decoding>();
    decoding->pixels = std::async(std::launch::async, [codec = SharedImageCodec(), file] {
        std::optional<PixelImage> pixels = codec->Decode(file);
        codec->WorkerThreadEnds();
        return pixels;
    });
    Waiting().push_back(decoding);
    return Texture::Unread(size.width, size.height, path, [decoding, file]() -> std::optional<PixelImage> {
        if (decoding->pixels.valid()) return decoding->pixels.get();
        return DecodeWithInstalledCodec(file);  // let go undrawn, or read again after the device took its copy
    });
}

void AgeUndrawnPictures() {
    std::erase_if(Waiting(), [](const std::weak_ptr<Decoding>& entry) {
        const std::shared_ptr<Decoding> decoding = entry.lock();
        if (!decoding || !decoding->pixels.valid()) return true;  // texture gone, or pixels taken
        if (!Finished(decoding->pixels)) return false;
        if (++decoding->framesReady < kUndrawnPictureFrames) return false;
        decoding->pixels.get();  // dropped: the first draw decodes the file again
        return true;
    });
}

size_t PicturesWaitingToBeDrawn() {
    size_t count = 0;
    for (const std::weak_ptr<Decoding>& entry : Waiting()) {
        const std::shared_ptr<Decoding> decoding = entry.lock();
        count += decoding && decoding->pixels.valid();
    }
    return count;
}

}  // namespace engine
