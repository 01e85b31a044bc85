#pragma once
// Pictures decoding side by side, and let go when they are not drawn soon.
//
// A scene builds with many pictures at once; decoding each on a thread of
// its own as it is loaded gets them all ready for the scene's first frame in
// the time of the slowest, instead of one after another. But a scene also
// loads pictures it does not show yet, or ever (a popup built hidden, the
// frames of an animation still to come), and their decoded pixels would sit
// in memory beside everything drawn. So pixels that are ready and still not
// taken some frames later are dropped, and the texture reads its file again,
// on the spot, the first time it is drawn: a first draw never lacks its
// picture, and only a late one pays for decoding it.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/image_codec.h"
#include "engine/render/texture.h"

namespace engine {

// Frames after its decode finished that a picture's pixels wait to be drawn.
inline constexpr uint64_t kUndrawnPictureFrames = 30;

// A texture of `size` for `file`, already decoding on a thread of its own;
// `path` names it. The installed codec decodes.
[[nodiscard]] std::shared_ptr<Texture> StartDecodingPicture(const std::string& path, const std::string& file,
                                                            PictureSize size);

// One frame has passed (the runtime calls it after each frame's drawing):
// pixels decoded long enough ago and still not taken are let go. Main thread.
void AgeUndrawnPictures();

// Pictures whose decoded pixels are waiting to be drawn, or still decoding.
[[nodiscard]] size_t PicturesWaitingToBeDrawn();

}  // namespace engine
