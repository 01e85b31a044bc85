#include "game/play/narrow_screen_fit.h"

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

namespace PZMGame {

void NarrowScreenFit::Apply() {
    auto* canvas = GetComponent<engine::Canvas>();
    if (canvas == nullptr || engine::Screen::height() <= 0) return;
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // Matching the height does not read the reference width; matching the
    // width with this one gives the narrowest screen's layout.
    const float height = canvas->referenceResolution.y;
    canvas->referenceResolution.x = height * narrowestAspect;
    canvas->matchWidthOrHeight = aspect < narrowestAspect ? 0.0f : 1.0f;
}

}  // namespace PZMGame
