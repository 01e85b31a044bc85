#pragma once
// ImageCodec over SDL2_image: any file IMG_Load reads, PNG out.

#include "engine/render/image_codec.h"

namespace engine::sdl {

class SdlImageCodec : public ImageCodec {
public:
    std::optional<PixelImage> Decode(const std::string& filePath) override;
    std::optional<PictureSize> PngSize(const std::string& filePath) override;
    bool EncodePng(const PixelImage& image, const std::string& filePath) override;
    void WorkerThreadEnds() override;
};

}  // namespace engine::sdl
