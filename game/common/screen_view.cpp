#include "game/common/screen_view.h"

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "logic/game_environment.h"

namespace PZMGame {

CameraView ScreenCameraView() {
    CameraView view;
    if (engine::Camera* camera = engine::Camera::main()) {
        view.orthographicSize = camera->orthographicSize;
        view.screenWidth = camera->pixelWidth();
        view.screenHeight = camera->pixelHeight();
    } else {
        view.screenWidth = engine::Screen::width();
        view.screenHeight = engine::Screen::height();
    }
    return view;
}

void FollowScreenInCameraView() {
    SetCameraView(ScreenCameraView());
    // A frame hook runs before input and updates, so a tap that deals a
    // level in this frame already reads this frame's screen.
    engine::Runtime::Current().AddFrameHook([] { SetCameraView(ScreenCameraView()); });
}

}  // namespace PZMGame
