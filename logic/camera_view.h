#pragma once
// What the board layout and the device class need to know about the screen:
// the main camera's orthographic size (half the view's height in world units)
// and the screen size in pixels. The game sets it from its camera; tests and
// tools pass the figures they want.

namespace PZMGame {

struct CameraView {
    float orthographicSize = 5;
    int screenWidth = 1080;
    int screenHeight = 1920;

    // Width over height, divided in single precision.
    float aspect() const { return static_cast<float>(screenWidth) / static_cast<float>(screenHeight); }
};

}  // namespace PZMGame
