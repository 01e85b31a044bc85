/*
 * Decodes a PNG from memory with libpng's two-step reading: the first step parses the header, the
 * second writes the pixels. The size is checked between the two, before the pixel buffer exists. A
 * failure comes back as text in `problem`, with `image` left empty.
 */
#include "engine/render/png_decode.h"

#include <png.h>

#include <cstring>
#include <new>

namespace engine {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// libpng's message after a failed step, or a fallback when it left none.
std::string Message(const png_image& png, const char* fallback) {
    return png.message[0] != '\0' ? std::string(png.message) : std::string(fallback);
}

}  // namespace

// The length is tested first, so memcmp never reads past a shorter input.
bool LooksLikePng(std::string_view bytes) {
    return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

PngDecoding DecodePng(std::string_view bytes, int largestSide) {
    PngDecoding result;
    png_image png;
    std::memset(&png, 0, sizeof png);
    // libpng's simplified reading wants the struct zeroed and its version set before the first
    // call.
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
        result.problem = Message(png, "not a PNG");
        png_image_free(&png);
        return result;
    }
    // The cast makes the limit unsigned, so `largestSide` must not be negative.
    if (png.width == 0 || png.height == 0 || png.width > static_cast<png_uint_32>(largestSide) ||
        png.height > static_cast<png_uint_32>(largestSide)) {
        result.problem = "a picture of " + std::to_string(png.width) + " x " + std::to_string(png.height) +
                         " pixels is larger than any the game draws";
        png_image_free(&png);
        return result;
    }
    // Set before the second step, which converts whatever the file holds to this layout, four
    // bytes a pixel.
    png.format = PNG_FORMAT_RGBA;
    try {
        PixelImage image(static_cast<int>(png.width), static_cast<int>(png.height));
        // Rows of width * 4 bytes, top row first; no background colour, so
        // alpha stays as it is.
        const auto rowBytes = static_cast<png_int_32>(png.width * 4);
        // On success libpng frees its own reading state here, so that path has no png_image_free.
        // After a failure the partly written `image` is dropped with its scope.
        if (png_image_finish_read(&png, nullptr, image.rgba.data(), rowBytes, nullptr) == 0) {
            result.problem = Message(png, "the picture's data is damaged");
            png_image_free(&png);
            return result;
        }
        result.image = std::move(image);
    } catch (const std::bad_alloc&) {
        // The allocation comes before the second step, so libpng's state is still held and must be
        // freed here.
        result.problem = "no memory for a picture of " + std::to_string(png.width) + " x " + std::to_string(png.height);
        png_image_free(&png);
    }
    return result;
}

}  // namespace engine
