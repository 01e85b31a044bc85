// What reaches the pixels: read back from the headless software surface.

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <thread>

#include "base/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/image_codec.h"
#include "engine/render/line_renderer.h"
#include "engine/render/picture_decoding.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/sdl/sdl_image_codec.h"
#include "engine/ui/image.h"
#include "gfx_fixture.h"
#include "tests/base/temp_folder.h"

namespace {

using engine::Color;
using engine::PixelImage;
using engine::Vec2;
using gfxtest::GfxTest;

// Pixel colours compared with a tolerance of a few steps.
bool Near(const PixelImage& image, Vec2 at, Color expected, int tolerance = 6) {
    // Coordinates are cut down to whole pixels and are not checked against the image size, so
    // callers have to pass points inside the frame.
    const uint8_t* p = image.at(static_cast<int>(at.x), static_cast<int>(at.y));
    // Adding 0.5 rounds to the nearest step: 0.5 * 255 = 127.5 becomes 128. The fourth value is
    // not compared, since the loop stops after red, green and blue.
    const int want[4] = {static_cast<int>(expected.r * 255 + 0.5f), static_cast<int>(expected.g * 255 + 0.5f),
                         static_cast<int>(expected.b * 255 + 0.5f), 255};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(p[i] - want[i]) > tolerance) return false;
    }
    return true;
}

// Failure text with the colour actually found and the pixel it came from. Output longer than the
// buffer is cut off by snprintf.
std::string Describe(const PixelImage& image, Vec2 at) {
    const uint8_t* p = image.at(static_cast<int>(at.x), static_cast<int>(at.y));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%d, %d, %d) at %.0f,%.0f", p[0], p[1], p[2], at.x, at.y);
    return buffer;
}

// Grey 51 of 255, far enough from black, white and the pure colours that an undrawn pixel can't
// pass for a drawn one.
const Color kBackground(0.2f, 0.2f, 0.2f);

class DrawingTest : public GfxTest {
protected:
    // The base fixture is set up first, as the camera is created within it. Tests use the camera
    // afterwards to turn world points into pixels.
    void SetUp() override {
        GfxTest::SetUp();
        camera_ = MakeCamera();
        camera_->backgroundColor = kBackground;
    }
    engine::Camera* camera_ = nullptr;
};

TEST_F(DrawingTest, RadialFillCoversTheSweptQuadrants) {
    // A white 400 x 400 image in the middle, filled from the top clockwise.
    engine::GameObject* canvas = MakeCanvas();
    auto* image = MakeUi("Bar", canvas, {0, 0}, {400, 400})->AddComponent<engine::Image>();
    image->type = engine::ImageType::Filled;
    image->fillMethod = engine::FillMethod::Radial360;
    image->fillOrigin = engine::FillOrigin360::Top;
    // Runs a layout pass, so the image has its final place before its centre is read.
    app().Step(1);
    const Vec2 c = ScreenCentre(image->gameObject());
    // Quadrant probes 50 px from the centre (the image spans 100 px each way).
    const Vec2 topRight{c.x + 50, c.y - 50}, bottomRight{c.x + 50, c.y + 50};
    const Vec2 bottomLeft{c.x - 50, c.y + 50}, topLeft{c.x - 50, c.y - 50};
    struct Case {
        float amount;
        bool clockwise;
        // Expected state of the four probes, in clockwise order from the top: true where the fill
        // has reached.
        bool tr, br, bl, tl;
    };
    // The probes lie in the middle of their quadrants, 45 degrees from the axes. The last row
    // sweeps 0.6 of a turn counter-clockwise: top-left, bottom-left, then 0.1 turn (36 degrees)
    // into bottom-right, which stops short of the probe there.
    const Case cases[] = {
        {0.0f, true, false, false, false, false},
        {0.25f, true, true, false, false, false},
        {0.5f, true, true, true, false, false},
        {0.75f, true, true, true, true, false},
        {1.0f, true, true, true, true, true},
        {0.25f, false, false, false, false, true},  // counter-clockwise: top-left first
        {0.6f, false, false, false, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("fill " + std::to_string(k.amount) + (k.clockwise ? " cw" : " ccw"));
        image->fillAmount = k.amount;
        image->fillClockwise = k.clockwise;
        // Each capture draws again with the new fill values; no step is needed in between.
        const PixelImage frame = app().Capture();
        // Comparing with the expected flag checks both ways: swept quadrants must be white and the
        // others must not be.
        EXPECT_EQ(Near(frame, topRight, Color::white()), k.tr) << Describe(frame, topRight);
        EXPECT_EQ(Near(frame, bottomRight, Color::white()), k.br) << Describe(frame, bottomRight);
        EXPECT_EQ(Near(frame, bottomLeft, Color::white()), k.bl) << Describe(frame, bottomLeft);
        EXPECT_EQ(Near(frame, topLeft, Color::white()), k.tl) << Describe(frame, topLeft);
    }
}

TEST_F(DrawingTest, RadialFillLeavesNoSeams) {
    // A white ring picture over a black one, as the time ring is built; the
    // fan's triangles must meet without letting the black show through,
    // wherever the picture lands between pixels.
    engine::GameObject* canvas = MakeCanvas();
    PixelImage black(64, 64);
    black.Fill(Color(0, 0, 0));
    PixelImage white(64, 64);
    white.Fill(Color(1, 1, 1));
    engine::GameObject* ring = MakeUi("Ring", canvas, {0, 0}, {400, 400});
    ring->AddComponent<engine::Image>()->sprite =
        engine::Sprite::FromTexture(std::make_shared<engine::Texture>(black, "back"));
    // Stretched to the ring, so the white picture covers the black one exactly and follows it
    // through every placement. Any gap between the fan's triangles then shows as a dark pixel.
    engine::GameObject* fillObject = MakeUi("Fill", ring, {0, 0}, {0, 0});
    engine::EnsureRectTransform(fillObject)->StretchToParent();
    auto* fill = fillObject->AddComponent<engine::Image>();
    fill->sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(white, "fill"));
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Radial360;
    fill->fillOrigin = engine::FillOrigin360::Top;
    struct Placement {
        Vec2 position, size;
    };
    // Fractional positions and odd sizes put the picture's edges and centre between pixels. At 0.5
    // px per canvas unit, 13.3 units are 6.65 px.
    const Placement placements[] = {{{0, 0}, {400, 400}}, {{13.3f, 27.7f}, {401, 397}}, {{-50.9f, 3.1f}, {377, 377}}};
    // Full, a hair short of full as a running timer leaves it, and part
    // fills checked away from their cut edges.
    const float amounts[] = {1.0f, 0.99999f, 0.9f, 0.7f, 0.35f};
    const float kTurn = 2 * 3.14159265f;
    for (const Placement& placement : placements) {
        engine::RectTransform* rt = engine::EnsureRectTransform(ring);
        rt->SetSizeDelta(placement.size);
        rt->SetAnchoredPosition(placement.position);
        // The new size and position reach the stretched child during layout, so its corners are
        // read after this step.
        app().Step(1);
        const auto corners = fillObject->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const engine::Vec3 low = camera_->WorldToScreenPoint(corners[0]);
        const engine::Vec3 high = camera_->WorldToScreenPoint(corners[2]);
        // World y grows upwards and screen y downwards, so the lower corner has the larger screen
        // y; min and max sort that out. The 2 px inset keeps partly covered border pixels out of
        // the check.
        const int left = static_cast<int>(std::min(low.x, high.x)) + 2;
        const int right = static_cast<int>(std::max(low.x, high.x)) - 2;
        const int top = static_cast<int>(std::min(low.y, high.y)) + 2;
        const int bottom = static_cast<int>(std::max(low.y, high.y)) - 2;
        const float centreX = (low.x + high.x) / 2, centreY = (low.y + high.y) / 2;
        for (float amount : amounts) {
            SCOPED_TRACE("fill " + std::to_string(amount) + " at " + std::to_string(placement.position.x));
            fill->fillAmount = amount;
            const PixelImage frame = app().Capture();
            int unfilled = 0;
            std::string first;
            for (int y = top; y <= bottom; ++y) {
                for (int x = left; x <= right; ++x) {
                    const Vec2 pixel{static_cast<float>(x), static_cast<float>(y)};
                    // Turns clockwise from 12 o'clock, and pixels to the cut edges.
                    const float dx = pixel.x + 0.5f - centreX, dy = centreY - pixel.y - 0.5f;
                    // With dx first, atan2 measures clockwise from straight up. A pixel to the
                    // right gives 0.25 of a turn; one to the left gives -0.25, which the next line
                    // wraps to 0.75.
                    float turn = std::atan2(dx, dy) / kTurn;
                    if (turn < 0) turn += 1;
                    // Distance from the pixel to a cut edge, as radius times the sine of the angle
                    // between them. At radius 50 and 0.01 turn that is 50 * sin(3.6 degrees),
                    // about 3.1 px. Beyond a quarter turn the nearest point of the edge is the
                    // centre itself, so the angle is capped there and the result is the full
                    // radius.
                    auto pixelsTo = [&](float turns) {
                        return std::hypot(dx, dy) * std::sin(std::min(std::fabs(turns), 0.25f) * kTurn);
                    };
                    // For the two practically full amounts every pixel must be white, including
                    // those along the line at 12 o'clock where the fan closes. At 0.99999 the
                    // missing slice is under 0.01 px wide at a radius of 100 px. Smaller fills
                    // leave out pixels within 2 px of either cut edge, which may be blended.
                    const bool swept =
                        amount > 0.9999f || (turn < amount && pixelsTo(turn) > 2 && pixelsTo(amount - turn) > 2);
                    if (!swept || Near(frame, pixel, Color::white())) continue;
                    // Counts every bad pixel but describes just the first, so a broken fill gives
                    // one failure instead of thousands.
                    if (unfilled++ == 0) first = Describe(frame, pixel);
                }
            }
            EXPECT_EQ(unfilled, 0) << "first " << first;
        }
    }
}

TEST_F(DrawingTest, SpritesTintSortAndGreyOut) {
    // Three 1 x 1 unit sprites from one red texture at 100 px per unit.
    PixelImage red(100, 100);
    red.Fill(Color(1, 0, 0));
    auto sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(red, "red"));
    PixelImage white(100, 100);
    white.Fill(Color(1, 1, 1));
    auto whiteSprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(white, "white"));
    // Every object starts with the red sprite; the renderer is returned so that a test can change
    // its colour, material or sprite before the capture.
    auto place = [&](const char* name, engine::Vec3 at, int order) {
        engine::GameObject* o = engine::CreateObject(name);
        o->localPosition = at;
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = order;
        return r;
    };
    auto* plain = place("plain", {-2, 3, 0}, 0);
    auto* tinted = place("tinted", {0, 3, 0}, 0);
    tinted->color = Color(0, 1, 1, 1);  // red times cyan: black
    auto* grey = place("grey", {2, 3, 0}, 0);
    grey->material = engine::Resources::LoadMaterial("Materials/PZMGray");
    // Overlap: the higher sorting order is drawn on top whatever the creation order.
    auto* top = place("top", {0, 0, 0}, 5);
    top->sprite = whiteSprite;
    top->color = Color(0, 0, 1);
    // Spans x from -0.2 to 0.8, while the upper square spans -0.5 to 0.5. The probe at 0.2 is
    // inside both, and the one at 0.7 is inside this one alone.
    auto* below = place("below", {0.3f, 0, 0}, 1);
    below->sprite = whiteSprite;
    below->color = Color(0, 1, 0);
    (void)plain;
    (void)below;

    const PixelImage frame = app().Capture();
    // Turns a world point into the pixel to probe, through the same camera that draws the frame.
    auto at = [&](engine::Vec3 world) {
        const engine::Vec3 s = camera_->WorldToScreenPoint(world);
        return Vec2{s.x, s.y};
    };
    EXPECT_TRUE(Near(frame, at({-2, 3, 0}), Color(1, 0, 0))) << Describe(frame, at({-2, 3, 0}));
    EXPECT_TRUE(Near(frame, at({0, 3, 0}), Color(0, 0, 0))) << Describe(frame, at({0, 3, 0}));
    // The usual weight of red in a luma sum. Green and blue are zero, so it is the whole result,
    // about 76 of 255 in each channel.
    const float luminance = 0.299f;  // of pure red
    EXPECT_TRUE(Near(frame, at({2, 3, 0}), Color(luminance, luminance, luminance))) << Describe(frame, at({2, 3, 0}));
    EXPECT_TRUE(Near(frame, at({0.2f, 0, 0}), Color(0, 0, 1))) << Describe(frame, at({0.2f, 0, 0}));
    EXPECT_TRUE(Near(frame, at({0.7f, 0, 0}), Color(0, 1, 0))) << Describe(frame, at({0.7f, 0, 0}));
    // Alpha blends over what is below.
    top->color = Color(0, 0, 1, 0.5f);
    const PixelImage blended = app().Capture();
    // Half of blue plus half of the opaque green below it gives (0, 0.5, 0.5). Had the background
    // come through instead, red would not be near zero.
    EXPECT_TRUE(Near(blended, at({0.2f, 0, 0}), Color(0, 0.5f, 0.5f), 8)) << Describe(blended, at({0.2f, 0, 0}));
}

TEST_F(DrawingTest, AFilePictureKeepsOneDecodedCopyOnceDrawnAndReadsItsFileWhenAsked) {
    auto sprite = engine::Resources::LoadSprite("Images/Icons/Game/Tile/VRBTile");
    ASSERT_TRUE(sprite);
    const std::shared_ptr<engine::Texture> texture = sprite->texture;
    const PixelImage decoded = texture->pixels();
    auto* r = engine::CreateObject("tile")->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    const PixelImage first = app().Capture();
    EXPECT_FALSE(texture->holdsPixels()) << "the renderer holds the copy";
    EXPECT_EQ(texture->width(), decoded.width);
    // Drawn at a new size twice, so it is resampled from the renderer's copy.
    r->gameObject()->localScale = {1.7f, 1.7f, 1};
    app().Capture();
    const PixelImage scaled = app().Capture();
    EXPECT_FALSE(texture->holdsPixels());
    EXPECT_NE(scaled.rgba, first.rgba);
    EXPECT_EQ(texture->pixels().rgba, decoded.rgba) << "read from the file again";
    // A picture made in memory has nothing to read again: it keeps its pixels.
    PixelImage red(8, 8);
    red.Fill(Color(1, 0, 0));
    r->sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(red, "red"));
    app().Capture();
    EXPECT_TRUE(r->sprite->texture->holdsPixels());
}

// The frame drawn is the one the renderers draw from pictures made in memory
// out of their files.
void ExpectTheFrameOfPixelsInMemory(engine::HeadlessApp& app, const PixelImage& drawn,
                                    std::initializer_list<engine::SpriteRenderer*> renderers) {
    for (auto* r : renderers) {
        const std::optional<PixelImage> decoded = engine::DecodeWithInstalledCodec(
            std::string(PZM_ASSETS_DIR) + "/" + r->sprite->texture->name() + ".png");
        ASSERT_TRUE(decoded);
        r->sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(*decoded, "in memory"));
    }
    EXPECT_EQ(drawn.rgba, app.Capture().rgba);
}

// The SDL backend's codec, noting how many decodes run at once: each waits a
// little for company, so decodes started together are seen together.
class OverlapNotingCodec : public engine::sdl::SdlImageCodec {
public:
    std::optional<PixelImage> Decode(const std::string& filePath) override {
        const int now = ++running;
        for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
        }
        ++decodes;
        for (int waited = 0; waited < 300 && most < 2; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::optional<PixelImage> pixels = SdlImageCodec::Decode(filePath);
        --running;
        return pixels;
    }
    std::atomic<int> running{0}, most{0}, decodes{0};
};

TEST_F(DrawingTest, PicturesDecodeWhenAFrameFirstDrawsThemSideBySideAndNeverIfNotDrawn) {
    auto owned = std::make_unique<OverlapNotingCodec>();
    OverlapNotingCodec& codec = *owned;
    engine::InstallImageCodec(std::move(owned));
    auto tile = engine::Resources::LoadSprite("Images/Icons/Game/Tile/VRBTile");
    auto bubble = engine::Resources::LoadSprite("Images/Icons/Game/Blocks/VRBBubble");
    auto hidden = engine::Resources::LoadSprite("Images/Icons/Game/Animals/Owl/VRBEyesOpen");
    auto offScreen = engine::Resources::LoadSprite("Images/Icons/Game/Animals/Fox/VRBEyesOpen");
    ASSERT_TRUE(tile && bubble && hidden && offScreen);
    app().Step(3);
    EXPECT_EQ(codec.decodes, 0) << "loading reads the size only";

    auto* left = engine::CreateObject("tile")->AddComponent<engine::SpriteRenderer>();
    left->sprite = tile;
    auto* right = engine::CreateObject("bubble")->AddComponent<engine::SpriteRenderer>();
    right->sprite = bubble;
    right->gameObject()->localPosition = {1.5f, 0, 0};
    auto* far = engine::CreateObject("far")->AddComponent<engine::SpriteRenderer>();
    far->sprite = offScreen;
    far->gameObject()->localPosition = {40, 0, 0};
    const PixelImage drawn = app().Capture();
    EXPECT_EQ(codec.decodes, 2) << "the hidden and the off-screen picture stay undecoded";
    EXPECT_EQ(codec.most, 2) << "the frame's new pictures decode side by side";
    EXPECT_EQ(engine::PicturesDecodedAndNotTaken(), 0u);
    engine::InstallImageCodec(std::make_unique<engine::sdl::SdlImageCodec>());
    far->gameObject()->SetActive(false);
    ExpectTheFrameOfPixelsInMemory(app(), drawn, {left, right});
}

TEST_F(DrawingTest, PicturesOfASceneBeingBuiltDecodeAtOnceAndLetGoIfNotDrawnSoon) {
    std::shared_ptr<engine::Sprite> hidden;
    engine::SceneManager::Register("Decoding", [&hidden] {
        hidden = engine::Resources::LoadSprite("Images/Icons/Game/Blocks/VRBBubble");
    });
    engine::SceneManager::LoadScene("Decoding");
    app().Step(1);
    ASSERT_TRUE(hidden);
    EXPECT_EQ(engine::PicturesDecodedAndNotTaken(), 1u) << "started with the scene";
    app().Step(static_cast<int>(engine::kUndrawnPictureFrames) - 1);
    EXPECT_EQ(engine::PicturesDecodedAndNotTaken(), 1u) << "kept a while";
    for (int frame = 0; frame < 2000 && engine::PicturesDecodedAndNotTaken() > 0; ++frame) {
        app().Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the decoding thread's turn
    }
    EXPECT_EQ(engine::PicturesDecodedAndNotTaken(), 0u) << "not drawn: let go";

    // Drawn at last, it decodes again in time for that frame.
    MakeCamera()->backgroundColor = kBackground;
    auto* r = engine::CreateObject("bubble")->AddComponent<engine::SpriteRenderer>();
    r->sprite = hidden;
    ExpectTheFrameOfPixelsInMemory(app(), app().Capture(), {r});
}

// The device's upload and copies have the size the picture had when first
// read; a file that changed size on disk since is drawn blank, never read
// past its end.
TEST_F(DrawingTest, APictureWhoseFileChangedSizeOnDiskIsDrawnBlank) {
    PixelImage larger(96, 96);
    larger.Fill(Color(1, 0, 0));
    auto texture = engine::Texture::Unread(64, 64, "grown", [larger] { return std::optional<PixelImage>(larger); });
    base::ScopedLogCapture log;
    const PixelImage& pixels = texture->pixels();
    EXPECT_EQ(pixels.width, 64);
    EXPECT_EQ(pixels.height, 64);
    EXPECT_EQ(pixels.rgba, PixelImage(64, 64).rgba);
    EXPECT_TRUE(log.Contains("the picture grown changed size on disk")) << log.lines().size();
}

// Once a picture is drawn only through its resampled copy, the device lets
// its upload of the file go; a swell through passing sizes and a new lasting
// size then draw from the copy and from the file read again.
TEST_F(DrawingTest, APictureDrawnThroughItsCopyIsResizedAsAFreshAppDrawsIt) {
    auto draw = [this](const std::vector<float>& scales) {
        auto* r = engine::CreateObject("tile")->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Resources::LoadSprite("Images/Icons/Game/Animals/Fox/VRBEyesOpen");
        PixelImage last;
        for (float scale : scales) {
            r->gameObject()->localScale = {scale, scale, 1};
            app().Step(1);
            last = app().Capture();
        }
        return last;
    };
    const PixelImage resized = draw({0.6f, 0.6f, 0.6f, 0.7f, 0.8f, 0.9f, 1.3f, 1.3f, 1.3f});
    Start({.width = 540, .height = 960});
    MakeCamera()->backgroundColor = kBackground;
    const PixelImage fresh = draw({1.3f, 1.3f, 1.3f});
    EXPECT_EQ(resized.rgba, fresh.rgba);
}

// A picture shrinking away holds each size for two frames, each one a size
// that lasts: once its upload went and its file was read again, the file is
// not read again for every size.
TEST_F(DrawingTest, APictureShrinkingAwayReadsItsFileAgainOnce) {
    PixelImage tile(64, 64);
    tile.Fill(Color(0.9f, 0.5f, 0.1f));
    int reads = 0;
    auto texture = engine::Texture::Unread(64, 64, "counted", [&reads, tile]() -> std::optional<PixelImage> {
        ++reads;
        return tile;
    });
    auto* r = engine::CreateObject("tile")->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprite::FromTexture(texture);
    for (float scale : {2.0f, 2.0f, 2.0f, 1.8f, 1.8f, 1.6f, 1.6f, 1.4f, 1.4f, 1.2f, 1.2f, 1.1f, 1.1f}) {
        r->gameObject()->localScale = {scale, scale, 1};
        app().DrawFrame();
    }
    EXPECT_EQ(reads, 2) << "read once to draw, once more for the first size after its upload went";
}

// While a huge resampled copy of another picture fills the device's budget, a
// backdrop is scaled by SDL as it is drawn; once that copy went (superseded
// by a small one of the same picture), the backdrop gets a copy of its own.
// Drawn only where a small sprite moves, the frames must stay those a whole
// redraw gives throughout.
TEST_F(DrawingTest, APictureScaledBySdlUntilItGetsItsCopyIsRedrawnInPartAsWhole) {
    auto drawFrames = [this](bool partial) {
        Start({.width = 270, .height = 480});
        MakeCamera()->backgroundColor = kBackground;
        app().device().SetPartialRedraw(partial);
        // Pictures made in memory, 100 pixels a unit, on a screen of 48 a unit.
        auto picture = [](int size, bool gradient) {
            PixelImage pixels(size, size);
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
                    pixels.SetPixel(x, y, gradient ? Color(u, v, (x + y) % 2, 1) : Color(0.9f, 0.4f, 0.1f, 0.7f));
                }
            }
            return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(pixels, "picture"));
        };
        auto place = [](const std::shared_ptr<engine::Sprite>& sprite, engine::Vec3 scale, int order) {
            auto* r = engine::CreateObject("picture")->AddComponent<engine::SpriteRenderer>();
            r->sprite = sprite;
            r->gameObject()->localScale = scale;
            r->sortingOrder = order;
            return r;
        };
        const auto fillerPicture = picture(8, true);
        // About 16.4 million pixels drawn, nearly all off screen.
        auto* filler = place(fillerPicture, {1055, 1055, 1}, 0);
        place(fillerPicture, {3, 3, 1}, 0);  // a small copy of the same picture
        place(picture(16, true), {80, 120, 1}, 1);  // about 614 x 922 pixels
        auto* mover = place(picture(8, false), {30, 30, 1}, 2);
        std::vector<std::vector<uint8_t>> frames;
        for (int i = 0; i < 32; ++i) {
            if (i == 3) filler->gameObject()->SetActive(false);
            mover->gameObject()->localPosition = {-2.0f + 0.1f * static_cast<float>(i), 0, 0};
            frames.push_back(app().Capture().rgba);
        }
        return frames;
    };
    const auto whole = drawFrames(false);
    const auto inPart = drawFrames(true);
    ASSERT_EQ(inPart.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i) EXPECT_TRUE(inPart[i] == whole[i]) << "frame " << i;
    EXPECT_GT(app().device().partialFrames(), 0u);
}

TEST_F(DrawingTest, APngKnowsItsSizeAtOnceAndABrokenOrMissingOneDrawsNothing) {
    base::testing::TempFolder folder;
    const std::filesystem::path tile = std::filesystem::path(PZM_ASSETS_DIR) / "Images/Icons/Game/Tile/VRBTile.png";
    const std::optional<PixelImage> whole = engine::InstalledImageCodec()->Decode(tile.string());
    ASSERT_TRUE(whole);
    std::filesystem::copy_file(tile, folder / "whole.png");
    {   // The header and a little of the data: the size reads, the pixels do not.
        std::ifstream in(tile, std::ios::binary);
        std::string bytes(64, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(folder / "cut.png", std::ios::binary) << bytes << std::string(200, 'x');
    }
    std::ofstream(folder / "text.png") << "not a picture at all";
    engine::Resources::SetRoot(folder.path().string());
    base::ScopedLogCapture log;

    const auto read = engine::Resources::Load<engine::Texture>("whole");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width(), whole->width);
    EXPECT_EQ(read->height(), whole->height);
    EXPECT_EQ(read->pixels().rgba, whole->rgba);

    const auto cut = engine::Resources::Load<engine::Texture>("cut");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width(), whole->width);
    EXPECT_EQ(cut->pixels().rgba, PixelImage(whole->width, whole->height).rgba) << "transparent";
    EXPECT_TRUE(log.Contains("cannot read the picture cut"));

    // Absent, unreadable and undecodable: no picture from any, told apart.
    std::filesystem::create_directory(folder / "folder.png");
    const struct {
        const char* path;
        const char* logged;  // nullptr: nothing to say
    } cases[] = {
        {"absent", nullptr},
        {"folder", "cannot read picture"},
        {"text", "cannot decode picture"},
    };
    for (const auto& c : cases) {
        log.Clear();
        EXPECT_FALSE(engine::Resources::Load<engine::Texture>(c.path)) << c.path;
        const std::string file = std::string(c.path) + ".png";
        if (c.logged == nullptr) {
            EXPECT_FALSE(log.Contains(file)) << c.path;
        } else {
            EXPECT_TRUE(log.Contains(c.logged) && log.Contains(file)) << c.path;
        }
    }
}

TEST_F(DrawingTest, LineHasRoundCapsOnlyWhenAsked) {
    // Both lines run from x = -1 to 1 with a width of 0.5, so a round cap reaches 0.25 beyond each
    // end.
    auto makeLine = [](float y, int caps) {
        auto* line = engine::CreateObject("line")->AddComponent<engine::LineRenderer>();
        line->widthMultiplier = 0.5f;
        line->startColor = line->endColor = Color(1, 1, 1);
        line->numCapVertices = caps;
        line->numCornerVertices = 5;
        line->SetPositions({{-1, y, 0}, {1, y, 0}});
        return line;
    };
    makeLine(2, 5);
    makeLine(-2, 0);
    const PixelImage frame = app().Capture();
    auto at = [&](float x, float y) {
        const engine::Vec3 s = camera_->WorldToScreenPoint({x, y, 0});
        return Vec2{s.x, s.y};
    };
    // Inside the segment either way; beyond the end point only with a cap,
    // and the cap is round: its corner stays empty.
    EXPECT_TRUE(Near(frame, at(0, 2), Color(1, 1, 1)));
    EXPECT_TRUE(Near(frame, at(1.15f, 2), Color(1, 1, 1))) << Describe(frame, at(1.15f, 2));
    // 0.22 out and 0.22 up is 0.31 from the end point, outside the 0.25 radius, but a square cap
    // would have covered it.
    EXPECT_TRUE(Near(frame, at(1.22f, 2.22f), kBackground)) << Describe(frame, at(1.22f, 2.22f));
    EXPECT_TRUE(Near(frame, at(0, -2), Color(1, 1, 1)));
    // 0.15 beyond the end lies inside a cap of radius 0.25, so background here shows that zero cap
    // vertices add nothing.
    EXPECT_TRUE(Near(frame, at(1.15f, -2), kBackground)) << Describe(frame, at(1.15f, -2));
}

TEST_F(DrawingTest, LineThroughEveryCellHasNoGaps) {
    // A connection path lists every cell; drawn either way along, at any
    // offset between pixels, the band is solid from end to end.
    auto* line = engine::CreateObject("line")->AddComponent<engine::LineRenderer>();
    line->widthMultiplier = 0.3f;
    line->startColor = line->endColor = Color(1, 1, 1);
    line->numCapVertices = 5;
    line->numCornerVertices = 5;
    struct Run {
        Vec2 from, step;  // world units; 0.5 per cell
    };
    // Each axis is drawn in both directions, as the order of the points decides which way the
    // line's geometry is built.
    const Run runs[] = {
        {{-1.5f, 0}, {0.5f, 0}}, {{1.5f, 0}, {-0.5f, 0}}, {{0, -1.5f}, {0, 0.5f}}, {{0, 1.5f}, {0, -0.5f}}};
    for (const Run& run : runs) {
        for (int k = 0; k < 8; ++k) {
            // Sub-pixel shifts across and along the line (96 px per unit).
            const Vec2 shift = Vec2{run.step.y, run.step.x} * (0.0026f * static_cast<float>(k)) +
                               run.step * (0.013f * static_cast<float>(k));
            std::vector<engine::Vec3> points;
            // Seven points 0.5 apart make a line of 3 units, or 288 px, with five inner joints
            // where a gap could open.
            for (int cell = 0; cell <= 6; ++cell) {
                const Vec2 p = run.from + run.step * static_cast<float>(cell) + shift;
                points.push_back({p.x, p.y, 0});
            }
            line->SetPositions(points);
            const PixelImage frame = app().Capture();
            const engine::Vec3 a = camera_->WorldToScreenPoint(points.front());
            const engine::Vec3 b = camera_->WorldToScreenPoint(points.back());
            // Half of the 0.3 width at 96 px per unit: 14.4 px. Less the 2 px margin, the probes
            // run from -12.4 to 11.6 px across the line.
            const float halfWidth = 0.15f * 96;
            int gaps = 0;
            std::string first;
            // The band between the ends, 2 px in from its sides.
            const int steps = static_cast<int>(Vec2::Distance({a.x, a.y}, {b.x, b.y}));
            // With one step per pixel of length, the probes leave no column of the band unvisited.
            for (int t = 0; t <= steps; ++t) {
                const Vec2 centre =
                    Vec2::Lerp({a.x, a.y}, {b.x, b.y}, static_cast<float>(t) / static_cast<float>(steps));
                // The runs follow one axis each, so the direction across is simply the other axis.
                const Vec2 across = run.step.x != 0 ? Vec2{0, 1} : Vec2{1, 0};
                for (float d = -(halfWidth - 2); d <= halfWidth - 2; d += 1) {
                    const Vec2 pixel = centre + across * d;
                    if (Near(frame, pixel, Color::white())) continue;
                    if (gaps++ == 0) first = Describe(frame, pixel);
                }
            }
            EXPECT_EQ(gaps, 0) << "run from " << run.from.x << "," << run.from.y << " shift " << k << ": " << first;
        }
    }
}

TEST_F(DrawingTest, ScreenshotWritesADecodablePng) {
    engine::GameObject* canvas = MakeCanvas();
    auto* image = MakeUi("Square", canvas, {0, 0}, {200, 200})->AddComponent<engine::Image>();
    image->color = Color(0, 1, 0);
    // Magenta times the green tint is black. Seeing black in the file shows that both the texture
    // and the tint were applied, since either alone would leave a bright colour.
    auto solid = engine::Texture::CreateSolid(Color(1, 0, 1));
    image->sprite = engine::Sprite::Create(solid, {0, 0, 1, 1}, {0.5f, 0.5f}, 1);
    app().Step(1);
    const std::string path = (std::filesystem::temp_directory_path() / "pzm_gfx_screenshot_test.png").string();
    // Removes a file left by an earlier run, so the decode below can't succeed on an old picture.
    std::filesystem::remove(path);
    ASSERT_TRUE(app().Screenshot(path));
    auto decoded = engine::InstalledImageCodec()->Decode(path);
    ASSERT_TRUE(decoded.has_value());
    // The file has the size of the screen in pixels, not of the canvas in its own units.
    EXPECT_EQ(decoded->width, 540);
    EXPECT_EQ(decoded->height, 960);
    EXPECT_TRUE(Near(*decoded, {270, 480}, Color(0, 0, 0))) << Describe(*decoded, {270, 480});  // magenta x green
    // The 200 unit square is 100 px wide in the middle of the screen, so this corner shows the
    // camera's background.
    EXPECT_TRUE(Near(*decoded, {10, 10}, kBackground));
    EXPECT_EQ(decoded->at(270, 480)[3], 255);  // opaque
    std::filesystem::remove(path);
    // A folder that does not exist: reported, not thrown.
    EXPECT_FALSE(app().Screenshot("/nonexistent-folder/x.png"));
}

TEST_F(DrawingTest, CrossFadeAlphaRunsOnGameTime) {
    engine::GameObject* canvas = MakeCanvas();
    auto* image = MakeUi("Dim", canvas, {0, 0}, {1080, 1920})->AddComponent<engine::Image>();
    image->SetDrawnAlpha(0);
    // False ties the fade to scaled game time, which the pause below depends on.
    image->CrossFadeAlpha(1, 0.4f, false);
    // Half of the 0.4 s fade. The tolerance allows for the time being made up of whole frames.
    app().StepSeconds(0.2f);
    EXPECT_NEAR(image->drawnAlpha(), 0.5f, 0.05f);
    engine::Time::SetTimeScale(0);  // paused game time: the fade waits
    // Longer than the 0.2 s still to go, so a fade that ran on real time would finish here.
    app().StepSeconds(0.5f);
    EXPECT_NEAR(image->drawnAlpha(), 0.5f, 0.05f);
    engine::Time::SetTimeScale(1);
    // The remaining 0.2 s fits in with time to spare, so the alpha must end at exactly 1 and not
    // run past it.
    app().StepSeconds(0.3f);
    EXPECT_EQ(image->drawnAlpha(), 1.0f);
    EXPECT_FALSE(image->isFading());
    // The drawn alpha multiplies the colour's own.
    image->color = Color(1, 1, 1, 0.5f);
    EXPECT_NEAR(image->drawColor().a, 0.5f, 1e-6f);
}

}  // namespace

namespace {

// Uses no fixture, because the test has to control when each app is made and destroyed.
TEST(DrawingDevices, ASecondAppOfAnotherSizeDrawsBigQuadsCleanly) {
    // A tool that shoots one scene at several screen sizes: the next app is
    // made while the last one still lives and the old one goes after, or
    // the old one goes first.
    const int sizes[][2] = {{1080, 2340}, {1536, 2048}, {1080, 2340}};
    for (bool oldGoesFirst : {false, true}) {
        SCOPED_TRACE(oldGoesFirst ? "old app destroyed first" : "old app destroyed after");
        std::unique_ptr<engine::HeadlessApp> app;
        for (const auto& size : sizes) {
            // Destroys the old app before the next one is constructed. The first time round there
            // is nothing to destroy.
            if (oldGoesFirst) app.reset();
            auto next =
                std::make_unique<engine::HeadlessApp>(engine::HeadlessOptions{.width = size[0], .height = size[1]});
            // If the old app is still alive, this assignment destroys it, after the new one has
            // been constructed. The scene is therefore built below, once just one app is left.
            app = std::move(next);
            ASSERT_TRUE(app->ok());
            engine::Resources::SetRoot(PZM_ASSETS_DIR);
            engine::GameObject* cameraObject = engine::CreateObject("MainCamera");
            cameraObject->AddComponent<engine::Camera>()->backgroundColor = kBackground;
            engine::GameObject* canvas = engine::CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            // A panel picture drawn close to its own size, and a full-screen backdrop.
            engine::GameObject* backdrop = engine::CreateObject("Backdrop");
            backdrop->SetParent(canvas, false);
            engine::EnsureRectTransform(backdrop)->StretchToParent();
            backdrop->AddComponent<engine::Image>()->color = Color(0, 0, 1);
            engine::GameObject* panel = engine::CreateObject("Panel");
            panel->SetParent(canvas, false);
            engine::EnsureRectTransform(panel)->SetSizeDelta({900, 1000});
            // The picture has as many pixels as the panel has canvas units. On the 1080 px wide
            // screen it is drawn one to one, on the 1536 px one enlarged about 1.42 times.
            PixelImage white(900, 1000);
            white.Fill(Color(1, 1, 1));
            panel->AddComponent<engine::Image>()->sprite =
                engine::Sprite::FromTexture(std::make_shared<engine::Texture>(white, "panel"));
            app->Step(1);
            const PixelImage frame = app->Capture();
            const int w = frame.width, h = frame.height;
            // Inside the panel white everywhere (both triangles), outside blue.
            const Vec2 centre{w / 2.0f, h / 2.0f};
            // The probes are offset by 0.4 of the panel's half width: 180 px on the 1080 px wide
            // screen, where the panel reaches 450 px, and 256 px on the 1536 px one.
            const float half = 0.4f * 900 * (static_cast<float>(w) / 1080) / 2;
            // One probe towards each corner. Whichever diagonal splits the quad, two of them fall
            // on the split and one inside each triangle.
            for (Vec2 d : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
                const Vec2 p = centre + d * half;
                EXPECT_TRUE(Near(frame, p, Color(1, 1, 1))) << Describe(frame, p) << " at size " << w;
            }
            // Close to the bottom-left corner, well outside the panel, whose side margin is 90 px
            // at the smaller width. The stretched backdrop has to reach this far.
            EXPECT_TRUE(Near(frame, {5, static_cast<float>(h) - 5}, Color(0, 0, 1))) << w;
        }
    }
}

}  // namespace
