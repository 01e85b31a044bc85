/*
 * Stores float colours in the byte picture, one channel at a time; filling goes through the same
 * bounds-checked pixel write.
 */
#include "engine/render/pixel_image.h"

#include <cmath>

namespace engine {

uint8_t ChannelToByte(float value) {
    // Rounds rather than truncates: 0.5 becomes 127.5 and is stored as 128.
    return static_cast<uint8_t>(std::lround(mathf::Clamp01(value) * 255.0f));
}

void PixelImage::SetPixel(int x, int y, Color c) {
    // at() checks no range, so pixels outside the picture are dropped here.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = at(x, y);
    p[0] = ChannelToByte(c.r);
    p[1] = ChannelToByte(c.g);
    p[2] = ChannelToByte(c.b);
    p[3] = ChannelToByte(c.a);
}

void PixelImage::Fill(Color c) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) SetPixel(x, y, c);
    }
}

}  // namespace engine
