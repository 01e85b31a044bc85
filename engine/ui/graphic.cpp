/*
 * Holds the colour, fade and hit-test logic shared by visible UI parts. The game's colour is never
 * written here: tints and the drawn alpha are multiplied in when drawColor is called. A fade is a
 * small state machine advanced by Update, and it is running exactly while fadeDuration_ is above
 * zero.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/render/world_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::Awake() { EnsureRectTransform(gameObject()); }

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

void Graphic::SetDrawnAlpha(float alpha) {
    drawnAlpha_ = mathf::Clamp01(alpha);
    // Cancels a running fade, which would otherwise overwrite this alpha on the next Update.
    fadeDuration_ = 0;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    if (duration <= 0) {
        SetDrawnAlpha(alpha);
        return;
    }
    // Starts from the alpha currently drawn, so replacing a fade halfway causes no jump.
    fadeFrom_ = drawnAlpha_;
    fadeTo_ = mathf::Clamp01(alpha);
    fadeElapsed_ = 0;
    fadeDuration_ = duration;
    fadeUnscaled_ = ignoreTimeScale;
}

void Graphic::Update() {
    // Also guards the division below. Fading 1 to 0 over 0.5 s, 0.125 s in, gives t = 0.25 and
    // alpha 0.75.
    if (fadeDuration_ <= 0) return;
    fadeElapsed_ += fadeUnscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float t = mathf::Clamp01(fadeElapsed_ / fadeDuration_);
    drawnAlpha_ = mathf::LerpUnclamped(fadeFrom_, fadeTo_, t);
    if (t >= 1) fadeDuration_ = 0;
}

Color Graphic::drawColor() const {
    // White is neutral in the product, so a missing material changes nothing.
    const Color m = material ? material->color : Color::white();
    const Color& s = stateTint_;
    return {color.r * m.r * s.r, color.g * m.g * s.g, color.b * m.b * s.b, color.a * m.a * s.a * drawnAlpha_};
}

const Texture* Graphic::ShadedTexture(const std::shared_ptr<Texture>& texture) const {
    return engine::ShadedTexture(material.get(), texture);
}

bool Graphic::ContainsScreenPoint(Vec2 screenPoint, const Camera& camera) const {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) return false;
    const Vec3 world = camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    const WorldTransform transform(*gameObject());
    // A graphic scaled to nothing (a popup before it opens) covers nothing.
    if (std::fabs(transform.scale.x) < 1e-9f || std::fabs(transform.scale.y) < 1e-9f) return false;
    const Vec2 local = transform.Inverse(world);
    const Rect r = rt->rect();
    // Tested in local space, where the rectangle is aligned with the axes; all four edges count as
    // inside.
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

}  // namespace engine
