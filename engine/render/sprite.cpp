/*
 * Builds sprites from a shared texture, a pixel rectangle, a pivot and a density, with both
 * factories ending in the one constructor.
 */
#include "engine/render/sprite.h"

namespace engine {

// A density of zero or less falls back to the default, because worldSize() divides by it.
Sprite::Sprite(std::shared_ptr<Texture> tex, Rect rectInTexture, Vec2 normalizedPivot, float pixelsPerUnitValue)
    : texture(std::move(tex)),
      textureRect(rectInTexture),
      pivot(normalizedPivot),
      pixelsPerUnit(pixelsPerUnitValue > 0 ? pixelsPerUnitValue : kDefaultPixelsPerUnit) {
    // tex is already moved from here, so the name comes through the member.
    if (texture) name = texture->name();
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect textureRect, Vec2 pivot,
                                       float pixelsPerUnit) {
    return std::make_shared<Sprite>(std::move(texture), textureRect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    // Measured before the move below empties the pointer; a null texture gives a 0 x 0 rectangle.
    const Rect whole(0, 0, texture ? static_cast<float>(texture->width()) : 0,
                     texture ? static_cast<float>(texture->height()) : 0);
    return Create(std::move(texture), whole);
}

}  // namespace engine
