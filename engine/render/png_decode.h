#pragma once
// Decoding a PNG held in memory straight into a PixelImage: libpng writes the
// rows into the image's own buffer, so a picture is never held twice while it
// decodes (only the compressed bytes beside it).

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/pixel_image.h"

namespace engine {

struct PngDecoding {
    std::optional<PixelImage> image;  // RGBA, straight alpha, rows top to bottom
    std::string problem;              // why not, when there is no image
};

// Whether the bytes start with the PNG signature (other pictures go to
// another decoder).
[[nodiscard]] bool LooksLikePng(std::string_view bytes);

// Any PNG libpng reads: palette, grey and 16-bit pictures come out as 8-bit
// RGBA. A side longer than `largestSide` is refused before anything is
// allocated. No exception leaves it.
[[nodiscard]] PngDecoding DecodePng(std::string_view bytes, int largestSide);

}  // namespace engine
