#pragma once
// The board layout and the device class read the screen through the game
// environment's camera view (logic knows nothing of the engine). That view
// follows the real screen: it is taken from the main camera (or the screen,
// before a scene has a camera) as soon as the game is registered with a
// Runtime, and again at the start of every frame, so a level dealt from the
// level map on a tablet reads the tablet's maps, and a resized window is seen
// on the next frame.

#include "logic/camera_view.h"

namespace PZMGame {

// The main camera's orthographic size and pixel size, or the screen's size
// with the default orthographic size when there is no camera.
CameraView ScreenCameraView();

// Sets the view now and at the start of every frame of the current Runtime.
void FollowScreenInCameraView();

}  // namespace PZMGame
