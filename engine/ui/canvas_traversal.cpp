/*
 * Turns the live canvases into a flat list of graphics in drawing order. RootCanvasesInOrder drops
 * inactive and nested canvases and sorts the rest; Visit then walks each tree depth first,
 * appending graphics and narrowing the clip as it passes masks. The items hold raw pointers, so a
 * list is meant for use at once, before objects are destroyed.
 */
#include "engine/ui/canvas_traversal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/objects.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Hierarchy position of an object: survivors after the scene, then the
// sibling indices from the root down.
std::vector<int> HierarchyKey(const GameObject& object) {
    std::vector<int> key;
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) key.push_back(o->GetSiblingIndex());
    // The survivor flag is pushed last because the key is reversed next, which makes it the first
    // thing compared. The third child of the second scene root gets {0, 1, 2}. A parent's key is a
    // prefix of its child's, so the parent sorts first.
    key.push_back(object.isSurvivor() ? 1 : 0);
    std::reverse(key.begin(), key.end());
    return key;
}

std::optional<PixelRect> MaskClip(const GameObject& maskObject, const Camera& camera) {
    const auto* rt = maskObject.GetComponent<RectTransform>();
    if (rt == nullptr) return std::nullopt;
    const auto corners = rt->GetWorldCorners();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec3& c : corners) {
        const Vec3 s = camera.WorldToScreenPoint(c);
        minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
    }
    // Rounds outwards so that partly covered pixels stay inside: 10.3 to 20.2 becomes x = 10,
    // width = 11. A rotated mask clips to its bounding box on screen.
    const int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
    const int x1 = static_cast<int>(std::ceil(maxX)), y1 = static_cast<int>(std::ceil(maxY));
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::optional<PixelRect> Intersect(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    // No value means unclipped, which differs from an empty rectangle. Disjoint masks give width
    // or height 0, and that clip admits nothing.
    if (!a) return b;
    if (!b) return a;
    const int x0 = std::max(a->x, b->x), y0 = std::max(a->y, b->y);
    const int x1 = std::min(a->x + a->width, b->x + b->width), y1 = std::min(a->y + a->height, b->y + b->height);
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Visit(GameObject& object, Canvas* root, const Camera* camera, std::optional<PixelRect> clip,
           std::vector<CanvasItem>& out) {
    for (size_t i = 0; i < object.componentCount(); ++i) {
        // Only the component's own flag is tested here, since inactive objects are left out during
        // the descent.
        if (auto* g = dynamic_cast<Graphic*>(object.GetComponentAt(i)); g != nullptr && g->enabled()) {
            out.push_back({g, root, clip});
        }
    }
    if (object.childCount() == 0) return;
    if (camera != nullptr && object.GetComponent<RectMask>() != nullptr) {
        // Applied after the object's own graphics were added, so a mask clips its descendants but
        // not itself. The clip was passed by value, so siblings of this object keep the old one.
        clip = Intersect(clip, MaskClip(object, *camera));
    }
    for (size_t i = 0; i < object.childCount(); ++i) {
        GameObject* child = object.GetChild(i);
        if (child->activeSelf()) Visit(*child, root, camera, clip, out);
    }
}

}  // namespace

std::vector<Canvas*> RootCanvasesInOrder() {
    struct Entry {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Entry> entries;
    for (Canvas* c : Canvas::All()) {
        // Canvases join the list in their constructor, so one may be listed without an object.
        if (c->gameObject() == nullptr || !c->isActiveAndEnabled()) continue;
        const GameObject* parent = c->gameObject()->parent();
        if (parent != nullptr && parent->GetComponentInParent<Canvas>() != nullptr) continue;  // nested
        entries.push_back({c, HierarchyKey(*c->gameObject())});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Relies on the enum's declaration order, which puts Overlay after ScreenSpaceCamera.
        if (a.canvas->renderMode != b.canvas->renderMode) return a.canvas->renderMode < b.canvas->renderMode;
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.canvas);
    return out;
}

void LayoutCanvases(const Camera* camera) {
    for (Canvas* c : RootCanvasesInOrder()) c->Layout(camera);
}

std::vector<CanvasItem> CollectCanvasItems(const Camera* camera, bool layout) {
    std::vector<CanvasItem> items;
    for (Canvas* c : RootCanvasesInOrder()) {
        // Layout has to precede Visit, because mask clips are computed from the world corners it
        // sets.
        if (layout) c->Layout(camera);
        Visit(*c->gameObject(), c, camera, std::nullopt, items);
    }
    return items;
}

}  // namespace engine
