/*
 * Finds the active main camera and converts between screen pixels and world units. Both
 * conversions take their scale from pixelsPerUnit(), which follows the screen height and
 * orthographicSize, and measure offsets from the screen centre, where the camera's object sits, so
 * in x and y they undo each other.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/objects.h"
#include "engine/render/screen.h"

namespace engine {

namespace {

bool Usable(const Camera* camera) {
    return camera != nullptr && camera->isActiveAndEnabled() && !camera->gameObject()->isDestroying();
}

}  // namespace

Camera* Camera::main() {
    // Looked up by name once and then remembered while it stays valid: the
    // game asks for it at every tap and the renderer every frame.
    static Ref<Camera> cached;
    // The name is compared again because the object may have been renamed since it was cached.
    if (Camera* camera = cached.Get(); Usable(camera) && camera->gameObject()->name == "MainCamera") {
        return camera;
    }
    if (GameObject* object = GameObject::Find("MainCamera")) {
        if (auto* camera = object->GetComponent<Camera>(); Usable(camera)) {
            cached = Ref<Camera>(camera);
            return camera;
        }
    }
    // This fallback is not cached, so a usable MainCamera that appears later wins on the next
    // call.
    Camera* any = FindObjectOfType<Camera>();
    return Usable(any) ? any : nullptr;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
float Camera::pixelsPerUnit() const { return static_cast<float>(pixelHeight()) / (2 * orthographicSize); }
Vec2 Camera::viewSize() const { return {2 * orthographicSize * aspect(), 2 * orthographicSize}; }

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint) const {
    const Vec3 centre = gameObject()->position();
    // On a 1080x1920 screen with orthographicSize 5 and the camera at the origin, a unit is 192
    // pixels and pixel (540, 0) maps to (0, 5).
    const float unitsPerPixel = 1.0f / pixelsPerUnit();
    return {centre.x + (screenPoint.x - pixelWidth() * 0.5f) * unitsPerPixel,
            centre.y - (screenPoint.y - pixelHeight() * 0.5f) * unitsPerPixel, 0};
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    const Vec3 centre = gameObject()->position();
    const float ppu = pixelsPerUnit();
    return {pixelWidth() * 0.5f + (worldPoint.x - centre.x) * ppu,
            pixelHeight() * 0.5f - (worldPoint.y - centre.y) * ppu, worldPoint.z};
}

}  // namespace engine
