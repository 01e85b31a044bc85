/*
 * Keeps one picture codec in a static slot that installing, lookup and decoding all go through.
 */
#include "engine/render/image_codec.h"

namespace engine {

namespace {
std::shared_ptr<ImageCodec>& Slot() {
    static std::shared_ptr<ImageCodec> codec;
    return codec;
}
}  // namespace

ImageCodec* InstalledImageCodec() { return Slot().get(); }
std::shared_ptr<ImageCodec> SharedImageCodec() { return Slot(); }
// The previous codec is destroyed here unless a SharedImageCodec copy still holds it, so keep no
// raw pointer across this call.
void InstallImageCodec(std::unique_ptr<ImageCodec> codec) { Slot() = std::move(codec); }

std::optional<PixelImage> DecodeWithInstalledCodec(const std::string& filePath) {
    ImageCodec* codec = InstalledImageCodec();
    return codec != nullptr ? codec->Decode(filePath) : std::nullopt;
}

}  // namespace engine
