// Picture files from anywhere: a damaged or hostile PNG is refused with a
// reason, never read past its bytes, and a picture that decodes has exactly
// the pixels its size says.

#include <cstdint>

#include "engine/render/png_decode.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogOnce();
    constexpr int kLargestSide = 256;  // keeps each try within the fuzzer's memory limit
    const engine::PngDecoding png = engine::DecodePng(fuzz::AsText(data, size), kLargestSide);
    if (!png.image) {
        fuzz::Check(!png.problem.empty(), "a refused picture says why");
        return 0;
    }
    const engine::PixelImage& image = *png.image;
    fuzz::Check(image.width > 0 && image.height > 0 && image.width <= kLargestSide && image.height <= kLargestSide,
                "a decoded picture has a size within the limit");
    fuzz::Check(image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4,
                "four bytes a pixel");
    return 0;
}
