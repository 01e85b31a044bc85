#include "engine/render/picture_decoding.h"

#include <chrono>
#include <future>
#include <optional>
#include <vector>

namespace engine {

namespace {

class Decoding;

// Every decoding started and not taken yet; only the main thread touches
// these (a decoding thread only fills its future).
std::vector<std::weak_ptr<Decoding>>& Started() {
    static std::vector<std::weak_ptr<Decoding>> started;
    return started;
}

class Decoding : public std::enable_shared_from_this<Decoding> {
public:
    explicit Decoding(std::string file) : file_(std::move(file)) {}

    // On a thread of its own, unless running already, or the pixels were
    // taken once (the device holds its copy: a later read is rare), or let
    // go undrawn twice (whatever keeps it from the screen, it is read when
    // drawn, here and now).
    void Start() {
        if (taken_ || pixels_.valid() || timesLetGo_ >= 2) return;
        framesReady_ = 0;
        pixels_ = std::async(std::launch::async, [codec = SharedImageCodec(), file = file_] {
            std::optional<PixelImage> decoded = codec != nullptr ? codec->Decode(file) : std::nullopt;
            if (codec != nullptr) codec->WorkerThreadEnds();
            return decoded;
        });
        Started().push_back(weak_from_this());
    }

    std::optional<PixelImage> Take() {
        taken_ = true;
        if (pixels_.valid()) return pixels_.get();
        return DecodeWithInstalledCodec(file_);  // read here and now
    }

    bool waiting() const { return pixels_.valid(); }

    // One more frame: true once the decoding is done with (taken, or let go).
    bool Age() {
        if (!pixels_.valid()) return true;
        if (pixels_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        if (++framesReady_ < kUndrawnPictureFrames) return false;
        pixels_.get();  // let go: the next frame about to draw it starts again
        ++timesLetGo_;
        return true;
    }

private:
    std::string file_;
    std::future<std::optional<PixelImage>> pixels_;  // valid from a start until taken or let go
    uint64_t framesReady_ = 0;
    int timesLetGo_ = 0;
    bool taken_ = false;
};

}  // namespace

std::shared_ptr<Texture> PictureTexture(const std::string& path, const std::string& file, PictureSize size,
                                        bool startNow) {
    auto decoding = std::make_shared<Decoding>(file);
    if (startNow) decoding->Start();
    return Texture::Unread(
        size.width, size.height, path, [decoding] { return decoding->Take(); }, [decoding] { decoding->Start(); });
}

void AgeUndrawnPictures() {
    std::erase_if(Started(), [](const std::weak_ptr<Decoding>& entry) {
        const std::shared_ptr<Decoding> decoding = entry.lock();
        return !decoding || decoding->Age();
    });
}

size_t PicturesDecodedAndNotTaken() {
    size_t count = 0;
    for (const std::weak_ptr<Decoding>& entry : Started()) {
        const std::shared_ptr<Decoding> decoding = entry.lock();
        count += decoding && decoding->waiting();
    }
    return count;
}

}  // namespace engine
