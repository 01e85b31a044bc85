#pragma once
// Canvas: the root of a UI tree, placed in front of the main camera in world
// units (so the UI and the world share one coordinate system, and
// RectTransform::GetWorldCorners gives world points the game can compare
// with its board).
//
// The canvas scales a reference resolution to the screen:
//   scaleFactor = 2^lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
// (0 matches width, 1 height). The root rectangle is the screen divided by
// scaleFactor, in canvas units, centred on the camera; one canvas unit is
// scaleFactor pixels. The canvas object must be a scene root; it is moved
// and scaled every layout pass.
//
// Drawing order: canvases after the world, by (renderMode, sortingOrder,
// hierarchy order); inside a canvas, parents before children and siblings in
// sibling order. Overlay canvases come after all camera canvases (toasts).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera;
class RectTransform;

enum class CanvasRenderMode { ScreenSpaceCamera, Overlay };

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;
    // Every live canvas, any state, unordered.
    static const std::vector<Canvas*>& All();

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceCamera;
    int sortingOrder = 0;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  // 0 width, 1 height

    // Screen pixels per canvas unit for the current screen.
    float scaleFactor() const;
    // World units per canvas unit (the object's scale after layout).
    float worldUnitsPerCanvasUnit() const;
    RectTransform* rectTransform() const;
    // Size of the root rectangle in canvas units.
    Vec2 size() const;

    // Moves the canvas in front of the camera, sizes it, lays out its tree.
    void Layout(const Camera* camera);

protected:
    void Awake() override;
};

}  // namespace engine
