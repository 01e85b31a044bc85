#pragma once
// ImageCodec of the SDL backend: files read through the SDL file layer, PNG
// decoded by libpng straight into the picture's pixels, any other picture
// IMG_Load reads through SDL2_image; PNG written by SDL2_image.

#include "engine/render/image_codec.h"

namespace engine::sdl {

class SdlImageCodec : public ImageCodec {
public:
    [[nodiscard]] std::optional<PixelImage> Decode(const std::string& filePath) override;
    [[nodiscard]] std::optional<PictureSize> PngSize(const std::string& filePath) override;
    [[nodiscard]] bool EncodePng(const PixelImage& image, const std::string& filePath) override;
    void WorkerThreadEnds() override;
};

}  // namespace engine::sdl
