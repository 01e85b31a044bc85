/*
 * Holds the output size in two process-wide integers that SetSize replaces together.
 */
#include "engine/render/screen.h"

#include <algorithm>

namespace engine {

namespace {
int g_width = 1080;
int g_height = 1920;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int widthPixels, int heightPixels) {
    // SetSize(0, 720) stores 1 x 720, so callers can divide by either value.
    g_width = std::max(1, widthPixels);
    g_height = std::max(1, heightPixels);
}

}  // namespace engine
