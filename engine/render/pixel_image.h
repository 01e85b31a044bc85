#pragma once
// A picture in memory: RGBA, 8 bits per channel, straight (not premultiplied)
// alpha, rows top to bottom. Textures keep one of these so that greyscale
// copies, screenshots and runtime textures need no graphics device.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    PixelImage() = default;
    PixelImage(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }

    Color GetPixel(int x, int y) const {
        const uint8_t* p = at(x, y);
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
};

// 0..1 float channel to a byte, rounded and clamped.
uint8_t ChannelToByte(float value);

}  // namespace engine
