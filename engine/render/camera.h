#pragma once
// Camera: an orthographic view of the world, centred on its object.
//
// orthographicSize is half the view's height in world units; the width
// follows the screen's aspect. Screen points are pixels with the origin at
// the top-left corner (as Input reports them), world y grows upward.
// Camera::main() is the camera on the active object named "MainCamera"
// (falling back to any active camera); nullptr when there is none.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor = Color::FromBytes(25, 38, 58);  // what the frame is cleared to

    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;
    Vec2 viewSize() const;  // width, height of the view in world units

    // z of the result is 0 (the sprites' plane).
    Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
    // z of the result is the world point's z.
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
};

}  // namespace engine
