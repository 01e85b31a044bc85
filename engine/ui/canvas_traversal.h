#pragma once
// Walks the UI in drawing order: root canvases sorted as canvas.h says,
// then each canvas's tree parents first, siblings in order, inactive
// subtrees skipped. Each enabled graphic comes with the clip its RectMask
// ancestors impose (screen pixels), if any. Used by the painter (forward)
// and the event system (backward, top-most first).

#include <functional>
#include <optional>
#include <vector>

#include "engine/render/render_device.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;

struct CanvasItem {
    Graphic* graphic;
    Canvas* canvas;                 // the root canvas it belongs to
    std::optional<PixelRect> clip;  // from RectMask ancestors
};

// Root canvases (not inside another canvas) in drawing order.
std::vector<Canvas*> RootCanvasesInOrder();

// Every drawable graphic in drawing order. Lays canvases out first when
// `layout` is set.
std::vector<CanvasItem> CollectCanvasItems(const Camera* camera, bool layout);

// Lays out every root canvas in front of the camera.
void LayoutCanvases(const Camera* camera);

}  // namespace engine
