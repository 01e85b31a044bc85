#pragma once
// NarrowScreenFit: keeps a canvas that is scaled by the screen's height from
// growing wider than a narrow screen. The game's screens are laid out for
// screens down to the narrowest phone's shape; a screen narrower still (a
// desktop window dragged thin) scales the canvas by its width instead, so the
// bars and popups keep their layout and nothing on them overlaps or leaves
// the screen.

#include "engine/core/component.h"

namespace PZMGame {

class NarrowScreenFit : public engine::Component {
public:
    // Width over height of the narrowest screen the layout was made for.
    float narrowestAspect = 1080.0f / 2340.0f;

protected:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

}  // namespace PZMGame
