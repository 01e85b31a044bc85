#pragma once
// RectMask: clips everything below its object (not the object's own
// graphic) to its rectangle, for drawing and for hit-testing, so content
// scrolled out of a viewport is neither seen nor tapped. Clipping is by the
// rectangle's screen bounds (UI here is never rotated).

#include "engine/core/component.h"

namespace engine {

class RectMask : public Component {
protected:
    void Awake() override;
};

}  // namespace engine
