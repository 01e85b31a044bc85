/*
 * Sets one of two sprites, or nothing without an Image.
 */
#include "game/shell/sprite_switch.h"

#include "engine/ui/image.h"

namespace PZMGame {

void SpriteSwitch::SwapSprite(bool enable) {
    if (auto* image = GetComponent<engine::Image>()) image->sprite = enable ? enabledSprite : disabledSprite;
}

}  // namespace PZMGame
