#pragma once
// Decoding and encoding picture files. The backend installs the codec (SDL2
// image in engine/sdl); loaders and screenshots use it through here so no
// SDL header reaches the rest of the engine.

#include <memory>
#include <optional>
#include <string>

#include "engine/render/pixel_image.h"

namespace engine {

struct PictureSize {
    int width = 0;
    int height = 0;
};

class ImageCodec {
public:
    virtual ~ImageCodec() = default;
    // PNG (and whatever else the backend reads); nullopt when there is no
    // picture. A file that does not exist is not an error (no log line); one
    // that cannot be read, and one that is read but does not decode, are
    // each logged as such.
    [[nodiscard]] virtual std::optional<PixelImage> Decode(const std::string& filePath) = 0;
    // A PNG's width and height from its header, without decoding it; nullopt
    // for any other file (or none), which Decode may still read. Decode must
    // be safe to run on several threads at once.
    [[nodiscard]] virtual std::optional<PictureSize> PngSize(const std::string& filePath) = 0;
    [[nodiscard]] virtual bool EncodePng(const PixelImage& image, const std::string& filePath) = 0;
    // Called on a decoding thread of the engine's own just before it ends,
    // so the backend can let go of what it kept for that thread.
    virtual void WorkerThreadEnds() {}
};

// The installed codec, or nullptr before a backend started. The shared form
// keeps it alive for a decode still running on another thread.
ImageCodec* InstalledImageCodec();
std::shared_ptr<ImageCodec> SharedImageCodec();
void InstallImageCodec(std::unique_ptr<ImageCodec> codec);
// The file decoded by the installed codec; nullopt without one.
[[nodiscard]] std::optional<PixelImage> DecodeWithInstalledCodec(const std::string& filePath);

}  // namespace engine
