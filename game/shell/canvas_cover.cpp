/*
 * Picks the canvas's match side from the screen's shape, again on each frame, so a resized or
 * rotated screen is followed.
 */
#include "game/shell/canvas_cover.h"

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

namespace PZMGame {

// Cross-multiplied in 64 bits to avoid rounding and overflow. For 1080 x 2340, 2073600 <= 2527200
// gives 0; for 1536 x 2048, 2949120 > 2211840 gives 1.
float CanvasCover::MatchFor(int screenWidth, int screenHeight) {
    // Compare w/h with 1080/1920 without dividing.
    return static_cast<long long>(screenWidth) * 1920 <= static_cast<long long>(screenHeight) * 1080 ? 0.0f : 1.0f;
}

void CanvasCover::Apply() {
    if (auto* canvas = GetComponent<engine::Canvas>())
        canvas->matchWidthOrHeight = MatchFor(engine::Screen::width(), engine::Screen::height());
}

}  // namespace PZMGame
