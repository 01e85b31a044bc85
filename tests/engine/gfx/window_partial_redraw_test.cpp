// Partial redraws in a window drawn by SDL's software renderer (the dummy
// video driver's framebuffer): a scene that stays still while one sprite
// moves and another fades every few frames gives the same frames drawn only
// where they changed as drawn whole, and frames really are drawn in part.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/objects.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/sdl/window_app.h"

namespace {

using engine::Color;

// Moves its object one step a frame and fades a sprite every fourth frame.
class Mover : public engine::Component {
public:
    engine::SpriteRenderer* fading = nullptr;

protected:
    void Update() override {
        ++frame_;
        gameObject()->localPosition = {-2.0f + 0.05f * static_cast<float>(frame_ % 80), -3, 0};
        if (fading != nullptr && frame_ % 4 == 0) fading->color = Color(1, 1, 1, 0.3f + 0.1f * static_cast<float>(frame_ % 7));
    }

private:
    int frame_ = 0;
};

std::vector<uint64_t> DrawFrames(bool partial, uint64_t& partialFrames) {
    std::vector<uint64_t> hashes;
    engine::WindowApp app({.title = "partial redraw", .width = 360, .height = 640, .softwareRenderer = true, .vsync = false});
    if (!app.ok()) return hashes;
    engine::Resources::SetRoot(PZM_ASSETS_DIR);
    app.device().SetPartialRedraw(partial);
    engine::GameObject* cameraObject = engine::CreateObject("MainCamera");
    cameraObject->localPosition = {0, 0, -10};
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 5;
    auto place = [](const char* name, const char* sprite, engine::Vec3 at, int order) {
        engine::GameObject* o = engine::CreateObject(name);
        o->localPosition = at;
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Resources::LoadSprite(sprite);
        r->sortingOrder = order;
        return r;
    };
    auto* backdrop = place("Backdrop", "Images/UI/Backgrounds/GameBg", {0, 0, 0}, -100);
    backdrop->gameObject()->localScale = {1.9f, 1.9f, 1};
    for (int i = 0; i < 6; ++i) {
        auto* tile = place("Tile", "Images/Icons/Game/Tile/VRBTile", {-2.5f + static_cast<float>(i), 1, 0}, 0);
        tile->color = Color(0, 80 / 255.0f, 114 / 255.0f, 191 / 255.0f);
    }
    auto* fading = place("Fading", "Images/Icons/Game/Animals/Panda/VRBEyesOpen", {0, 3, 0}, 1);
    place("Moving", "Images/Icons/Game/Animals/Fox/VRBEyesOpen", {0, -3, 0}, 2)
        ->gameObject()
        ->AddComponent<Mover>()
        ->fading = fading;
    for (int i = 0; i < 40; ++i) {
        app.runtime().Frame(1.0f / 60);  // a fixed step: the frames must match
        engine::PixelImage pixels;
        if (!app.device().ReadPixels(pixels)) break;
        uint64_t hash = 1469598103934665603ull;
        for (uint8_t b : pixels.rgba) hash = (hash ^ b) * 1099511628211ull;
        hashes.push_back(hash);
        app.device().EndFrame();
    }
    partialFrames = app.device().partialFrames();
    return hashes;
}

TEST(WindowPartialRedraw, ASoftwareWindowDrawsTheSameFramesInPartAsWhole) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    uint64_t wholePartial = 0, partialFrames = 0;
    const std::vector<uint64_t> whole = DrawFrames(false, wholePartial);
    const std::vector<uint64_t> inPart = DrawFrames(true, partialFrames);
    ASSERT_EQ(whole.size(), 40u);
    ASSERT_EQ(inPart, whole);
    EXPECT_EQ(wholePartial, 0u);
    EXPECT_GE(partialFrames, 30u);  // all but the first frames
}

}  // namespace
