#pragma once
// When pictures are decoded: side by side on threads of their own, and kept
// decoded only until drawn, or briefly.
//
// A loaded picture knows its size from the file's header; its pixels come
// later, on a thread of its own:
//  - pictures loaded while a scene builds start decoding at once: the
//    scene's first frame follows, so they decode alongside the rest of the
//    building and the frame waits only for the slowest;
//  - any other picture (a popup opened later) starts when the draw batch
//    sees a frame about to draw it where it can show (not wholly off screen
//    or clipped away), beside that frame's other new pictures, so a picture
//    never drawn is never decoded.
// The device takes the pixels on the first draw. Pixels ready but not taken
// kUndrawnPictureFrames frames later (a popup built hidden with its scene,
// the frames of an animation still to come) are let go, and the picture
// decodes again when a frame is about to draw it (after a second time, only
// when the device asks for it): a first draw never lacks its picture. Once the device let its copy go, the texture reads its file
// again on the spot whenever someone asks.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/image_codec.h"
#include "engine/render/texture.h"

namespace engine {

// Frames after its decode finished that a picture's pixels wait to be drawn.
inline constexpr uint64_t kUndrawnPictureFrames = 30;

// A texture of `size` for `file`, decoded by the installed codec: at once
// when `startNow`, else when a frame first draws it. `path` names it.
[[nodiscard]] std::shared_ptr<Texture> PictureTexture(const std::string& path, const std::string& file,
                                                      PictureSize size, bool startNow);

// One frame has passed (the runtime calls it after each frame's drawing):
// pixels decoded long enough ago and still not taken are let go. Main thread.
void AgeUndrawnPictures();

// Pictures whose decoding has started and whose pixels nobody took yet.
[[nodiscard]] size_t PicturesDecodedAndNotTaken();

}  // namespace engine
