/*
 * Fits the UI to the screen and keeps each root canvas centred on the camera. Canvases enter a
 * shared list when constructed and leave it when destroyed, and the UI traversal reads that list.
 * Layout sizes the root from the screen, reference resolution and camera before it lays out the
 * tree below.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
std::vector<Canvas*>& Live() {
    static std::vector<Canvas*> live;
    return live;
}
}  // namespace

Canvas::Canvas() { Live().push_back(this); }
Canvas::~Canvas() { std::erase(Live(), this); }
const std::vector<Canvas*>& Canvas::All() { return Live(); }

void Canvas::Awake() { EnsureRectTransform(gameObject()); }

RectTransform* Canvas::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

float Canvas::scaleFactor() const {
    // The floor of 1 keeps a zero or negative reference size from breaking the division or the
    // logarithm below.
    const float w = static_cast<float>(Screen::width()) / std::max(1.0f, referenceResolution.x);
    const float h = static_cast<float>(Screen::height()) / std::max(1.0f, referenceResolution.y);
    const float t = mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms makes opposite ratios cancel: w = 2, h = 0.5, t = 0.5 gives 2^0 = 1,
    // where a plain average gives 1.25.
    return std::exp2(std::log2(w) * (1 - t) + std::log2(h) * t);
}

Vec2 Canvas::size() const {
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

float Canvas::worldUnitsPerCanvasUnit() const {
    const Camera* camera = Camera::main();
    // An orthographic camera shows twice orthographicSize in height, so size 5 on 1920 pixels is
    // 10 / 1920 world units per pixel, then times scaleFactor.
    const float orthographic = camera ? camera->orthographicSize : 5.0f;
    return scaleFactor() * 2 * orthographic / static_cast<float>(Screen::height());
}

void Canvas::Layout(const Camera* camera) {
    GameObject* o = gameObject();
    RectTransform* rt = EnsureRectTransform(o);
    // A canvas under a parent keeps its own transform and only has its tree laid out.
    if (o->parent() == nullptr) {
        const Vec3 centre = camera ? camera->gameObject()->position() : Vec3{};
        const float unit = worldUnitsPerCanvasUnit();
        o->localPosition = {centre.x, centre.y, o->localPosition.z};
        o->localScale = {unit, unit, 1};
        o->localRotation = 0;
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta(size());
        rt->SetAnchoredPosition({centre.x, centre.y});
    }
    rt->LayoutTree();
}

}  // namespace engine
