#pragma once
// Graphic: base of the UI's visible parts (Image, Label). A graphic fills
// its RectTransform's rectangle, tinted by `color`, and is drawn by its
// canvas (see canvas.h for the order).
//
// Two alphas multiply: color.a, the graphic's own, and the drawn alpha
// (1 by default) that SetDrawnAlpha and CrossFadeAlpha drive, so a fade
// never loses the colour the game set.
//
// raycastTarget: the event system hit-tests graphics with it set, top-most
// first; a press on one is the UI's and does not reach the world. Invisible
// graphics (alpha 0) still catch presses, which is how a transparent
// full-screen image blocks taps behind a popup.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_batch.h"
#include "engine/render/material.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class Texture;

// What a graphic needs to append its triangles.
struct UiDrawContext {
    DrawBatch& batch;
    ScreenMapping view;
    float pixelsPerCanvasUnit = 1;  // the canvas's scaleFactor
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    std::shared_ptr<Material> material;  // nullptr: default shading

    RectTransform* rectTransform() const;
    Canvas* canvas() const;  // the nearest canvas above (or on) this object

    float drawnAlpha() const { return drawnAlpha_; }
    void SetDrawnAlpha(float alpha);
    // Fades the drawn alpha from its current value to `alpha` over
    // `duration` seconds of game time (real time when ignoreTimeScale).
    // A new fade replaces a running one; duration <= 0 sets it at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool isFading() const { return fadeDuration_ > 0; }

    // A multiplier a widget applies for its state (a pressed button's tint).
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

    // The colour drawn: color times material tint and state tint, alpha
    // times drawn alpha.
    Color drawColor() const;

    virtual void Populate(UiDrawContext& context) const = 0;

    // True when the screen point lies inside this graphic's rectangle.
    bool ContainsScreenPoint(Vec2 screenPoint, const Camera& camera) const;

protected:
    void Awake() override;
    void Update() override;  // advances the cross-fade; derived classes call it
    const Texture* ShadedTexture(const std::shared_ptr<Texture>& texture) const;

private:
    Color stateTint_ = Color::white();
    float drawnAlpha_ = 1;
    float fadeFrom_ = 1;
    float fadeTo_ = 1;
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
    bool fadeUnscaled_ = false;
};

}  // namespace engine
