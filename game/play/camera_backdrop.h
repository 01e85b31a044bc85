#pragma once
// CameraBackdrop: keeps a world sprite covering the main camera's whole view
// (the scene's background picture behind the board), whatever the screen's
// shape; the picture is scaled uniformly and cropped, never stretched.

#include "engine/core/component.h"

namespace PZMGame {

class CameraBackdrop : public engine::Component {
protected:
    void Start() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
};

}  // namespace PZMGame
