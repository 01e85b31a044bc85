#pragma once
// SpriteSwitch: shows one of two pictures on its object's image, for "on"
// and "off" (the audio switch buttons).

#include <memory>

#include "engine/core/component.h"

namespace engine {
class Sprite;
}

namespace PZMGame {

class SpriteSwitch : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> enabledSprite;
    std::shared_ptr<engine::Sprite> disabledSprite;

    void SwapSprite(bool enable);
};

}  // namespace PZMGame
