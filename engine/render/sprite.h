#pragma once
// Sprite: a rectangle of a texture with a pivot and a pixel density.
//
// textureRect is in texture pixels with y counted from the bottom row, so a
// whole texture is (0, 0, width, height). pixelsPerUnit converts pixels to
// world units (100 for every picture loaded from "Images/..."); the pivot is
// the point of the rectangle that sits on the object's position, (0.5, 0.5)
// being the centre.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    Sprite(std::shared_ptr<Texture> tex, Rect rectInTexture, Vec2 normalizedPivot, float pixelsPerUnitValue);

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect textureRect,
                                          Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit);
    // The whole texture, centred pivot, 100 px per unit.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);

    std::shared_ptr<Texture> texture;
    Rect textureRect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    std::string name;

    // Size in world units at scale 1.
    Vec2 worldSize() const { return {textureRect.width / pixelsPerUnit, textureRect.height / pixelsPerUnit}; }
};

}  // namespace engine
