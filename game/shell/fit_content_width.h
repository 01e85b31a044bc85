#pragma once
// FitContentWidth: scales its object (the level map's content) so a map
// drawn for designWidth canvas units fills a wider view (a tablet's canvas
// is wider than a phone's), instead of showing bare strips at its sides.
// Never shrinks below the design size.

#include "engine/core/component.h"

namespace PZMGame {

class FitContentWidth : public engine::Component {
public:
    float designWidth = 1080;

protected:
    // Start too: the canvas has its size by then, and the map's focus
    // (started after this) must see the final scale.
    void Awake() override { Apply(); }
    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

}  // namespace PZMGame
