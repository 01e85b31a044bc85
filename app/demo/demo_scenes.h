#pragma once
// The engine demo's two scenes, built in code:
//   "DemoIntro"  a caption, then a timed sequence loads "DemoMain"
//   "DemoMain"   tiles (sprites), connection lines, rich-text labels with
//                Chinese and Latin text, a button that opens a panel scaling
//                in over a fading background (with a one-shot sound), a tween
//                sequence with a completion callback and a timed sequence.

#include <string>

namespace demo {

void RegisterDemoScenes();

// Screen point of the centre of the object at `path` (its RectTransform), or
// (-1, -1): the headless run taps the button through it.
struct ScreenPoint {
    float x = -1;
    float y = -1;
};
ScreenPoint CentreOnScreen(const std::string& path);

}  // namespace demo
