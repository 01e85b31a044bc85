#pragma once
// CanvasCover: makes its canvas show the whole 1080 x 1920 reference layout
// on any screen. A screen taller than the reference (a 19.5:9 phone) matches
// width and gains height; a wider one (a 4:3 tablet) matches height and
// gains width. Anchored layouts then spread into the extra room.

#include "engine/core/component.h"

namespace PZMGame {

class CanvasCover : public engine::Component {
public:
    // 0 (match width) when the screen is at least as tall as the reference
    // aspect, 1 (match height) when it is wider.
    static float MatchFor(int screenWidth, int screenHeight);

protected:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

}  // namespace PZMGame
