// One frame of a game-sized scene: 150 tiles of three sprites each, a
// connection line and a full canvas of UI (bars, buttons, labels, a radial
// time bar), at 1080 x 1920 on SDL's software renderer (the headless
// surface). Update and draw are measured apart.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/format.h"
#include "engine/core/objects.h"
#include "engine/core/resources.h"
#include "engine/headless/headless_app.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace {

using namespace engine;

constexpr int kColumns = 10;
constexpr int kRows = 15;

// What the game scene does every frame: the time bar and the score text.
class FrameDriver : public Component {
public:
    Ref<Image> timeBar;
    Ref<Label> score;

protected:
    void Update() override {
        ++frame_;
        // Falls from full to 1/600 and jumps back every 600 frames (frame 150 gives 0.75), so the
        // bar differs on each frame.
        if (Image* bar = timeBar.Get()) bar->fillAmount = 1.0f - static_cast<float>(frame_ % 600) / 600.0f;
        if (Label* label = score.Get()) {
            // The integer division comes first, so the score rises by 200 every 30 frames: frames
            // 30 to 59 show 200, frame 60 shows 400. The text is still formatted and assigned on
            // every frame, changed or not.
            label->text = base::Format("<#00ABCE>分数:</color><#00E447>{0}</color>", frame_ / 30 * 200);
        }
    }

private:
    int frame_ = 0;
};

GameObject* Ui(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject* o = CreateObject(name);
    o->SetParent(parent, false);
    RectTransform* rt = EnsureRectTransform(o);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return o;
}

Label* UiLabel(GameObject* parent, Vec2 at, Vec2 size, const std::string& text, float fontSize) {
    auto* label = Ui("Label", parent, at, size)->AddComponent<Label>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
}

Image* UiImage(GameObject* parent, Vec2 at, Vec2 size, const char* sprite) {
    auto* image = Ui("Image", parent, at, size)->AddComponent<Image>();
    image->sprite = Resources::LoadSprite(sprite);
    return image;
}

void BuildBoard() {
    const char* animals[] = {"Panda", "Fox", "Frog", "Koala", "Owl", "Pig", "Dog", "Bee", "Cow", "Deer"};
    // The view is 2 * 5 * 1080 / 1920 = 5.625 units wide; less a 0.6 margin and split over ten
    // columns, a cell is 0.5025. The 5 must match the orthographicSize that Scene gives the
    // camera.
    const float cell = (2 * 5 * 1080.0f / 1920.0f - 0.6f) / kColumns;
    auto tileSprite = Resources::LoadSprite("Images/Icons/Game/Tile/VRBTile");
    auto bubble = Resources::LoadSprite("Images/Icons/Game/Blocks/VRBBubble");
    // Scales the sprite, taken as width / 100 units wide, to 0.04 less than a cell, which leaves a
    // thin gap between tiles.
    const float s = (cell - 0.04f) / (tileSprite->textureRect.width / 100);
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            GameObject* tile = CreateObject(base::Format("spirte{0}{1}", col, row));
            // Columns are centred on x = 0: column 0 lies 4.5 cells to the left, column 9 as far
            // to the right. Rows go down from y = 3.2, so row 14 ends up at 3.2 - 14 * 0.5025 =
            // -3.835.
            tile->localPosition = {(static_cast<float>(col) - (kColumns - 1) / 2.0f) * cell,
                                   3.2f - static_cast<float>(row) * cell, 0};
            tile->localScale = {s, s, 1};
            auto* bg = tile->AddComponent<SpriteRenderer>();
            bg->sprite = tileSprite;
            bg->color = Color(0, 0.3137255f, 0.4470588f, 0.7490196f);
            // Layer 1 is the animal and layer 2 the bubble; the number doubles as the sorting
            // order, which puts the bubble over the animal.
            for (int layer = 1; layer <= 2; ++layer) {
                GameObject* child = CreateObject(layer == 1 ? "animationSpriteRender" : "maskLayerSpriteRender");
                child->SetParent(tile, false);
                child->localScale = {0.98f, 0.98f, 1};
                auto* r = child->AddComponent<SpriteRenderer>();
                // Row plus column picks the animal, so neighbours along a row or column differ and
                // each row of ten shows every animal once.
                r->sprite = layer == 1 ? Resources::LoadSprite(std::string("Images/Icons/Game/Animals/") +
                                                               animals[(row + col) % 10] + "/VRBEyesOpen")
                                       : bubble;
                r->sortingOrder = layer;
            }
        }
    }
    auto* line = CreateObject("lineAnimation")->AddComponent<LineRenderer>();
    line->widthMultiplier = 0.1f;
    line->startColor = line->endColor = Color::FromBytes(253, 114, 144);
    line->numCornerVertices = 5;
    line->numCapVertices = 5;
    // Four points make three straight runs with two right-angle bends.
    line->SetPositions({{-2, 3, 0}, {-2, 1, 0}, {1, 1, 0}, {1, -2, 0}});
}

void BuildUi() {
    GameObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    UiImage(canvas, {0, 0}, {1080, 1920}, "Images/UI/Backgrounds/GameBg")->color = Color(1, 1, 1, 0.25f);
    Image* top = UiImage(canvas, {0, 830}, {1080, 260}, "Images/UI/Bars/TopBar");
    UiLabel(top->gameObject(), {0, 40}, {1000, 90}, "<#FFFFFF>关卡:</color><#F6FF9C>12</color>", 60);
    // Starts empty because FrameDriver writes the text on its first update.
    Label* score = UiLabel(top->gameObject(), {0, -50}, {600, 80}, "", 44);
    Image* bar = UiImage(top->gameObject(), {420, 0}, {160, 160}, "Images/UI/Props/PropButton");
    // FrameDriver changes this image's fillAmount every frame, hence the Filled type.
    bar->type = ImageType::Filled;
    for (int i = 0; i < 4; ++i) {
        Image* slot = UiImage(canvas, {-360.0f + 240.0f * static_cast<float>(i), 620}, {200, 120},
                              "Images/UI/Game/GoalSlot");
        UiLabel(slot->gameObject(), {30, 0}, {120, 80}, base::Format("{0}", 10 + i * 2), 40);
    }
    Image* bottom = UiImage(canvas, {0, -860}, {1080, 200}, "Images/UI/Bars/BottomBar");
    for (int i = 0; i < 3; ++i) {
        Image* prop = UiImage(bottom->gameObject(), {-300.0f + 300.0f * static_cast<float>(i), 0}, {160, 160},
                              "Images/UI/Props/PropButton");
        prop->gameObject()->AddComponent<Button>();
        UiLabel(prop->gameObject(), {50, -50}, {70, 60}, base::Format("{0}", i + 1), 36);
    }
    UiLabel(canvas, {0, -700}, {1040, 80},
            "<#4943ad>刷新地图:</color><b><#49b544>2</color></b> 自动消除:</color><b><#49b544>2</color></b>"
            ",炸弹消除</color><b><#49b544>1</color></b>",
            40);
    // Added last, once the bar and the score label it refers to exist.
    auto* driver = canvas->AddComponent<FrameDriver>();
    driver->timeBar = Ref<Image>(bar);
    driver->score = Ref<Label>(score);
}

// Builds the complete scene in its constructor, so a benchmark that creates one before its loop
// keeps loading and setup out of the measured time. The asset root is set before the build because
// BuildBoard and BuildUi load sprites by relative path.
struct Scene {
    std::unique_ptr<HeadlessApp> app;

    Scene() {
        app = std::make_unique<HeadlessApp>(HeadlessOptions{.width = 1080, .height = 1920});
        Resources::SetRoot(PZM_ASSETS_DIR);
        GameObject* camera = CreateObject("MainCamera");
        camera->localPosition = {0, 0, -10};
        camera->AddComponent<Camera>()->orthographicSize = 5;
        BuildBoard();
        BuildUi();
        app->Step(2);              // start everything
        app->renderer().Draw();    // upload textures, fill glyph caches
    }
};

void BM_FrameUpdate(benchmark::State& state) {
    // Google Benchmark may call the function several times to settle the iteration count; each
    // call starts from a fresh scene.
    Scene scene;
    for (auto _ : state) scene.app->Step(1);
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_FrameDrawSoftware1080x1920(benchmark::State& state) {
    Scene scene;
    // No step runs between draws, so every iteration draws the state that the two setup steps left
    // behind.
    for (auto _ : state) scene.app->renderer().Draw();
    state.counters["drawCalls"] = static_cast<double>(scene.app->renderer().lastDrawCalls());
}
BENCHMARK(BM_FrameDrawSoftware1080x1920)->Unit(benchmark::kMillisecond);

void BM_FrameUpdateAndDraw(benchmark::State& state) {
    Scene scene;
    // Set after the scene is built, so that from here on Step draws as well as updates.
    scene.app->renderer().drawEachFrame = true;
    for (auto _ : state) scene.app->Step(1);
}
BENCHMARK(BM_FrameUpdateAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace

// A frame where many small, separate things all change (a board of spaced
// tiles all fading): the software device must find out cheaply that drawing
// everything is the better deal.
void BM_ScatteredChangesFrame(benchmark::State& state) {
    HeadlessApp app(HeadlessOptions{.width = 1080, .height = 1920});
    RenderDevice& device = app.device();
    const int count = static_cast<int>(state.range(0));
    int frame = 0;
    for (auto _ : state) {
        // Alternates between 1 and 0, so every quad swaps its red and green on each frame and none
        // can be kept from the frame before.
        const float shade = static_cast<float>(++frame % 2);
        device.BeginFrame(Color::black());
        for (int i = 0; i < count; ++i) {
            // Lays the quads out 27 to a row at a pitch of 40, which fills the width of 1080; with
            // sides of 20, each keeps a gap of 20 to the next. Quad 30 lands in column 3 of row 1,
            // at (120, 40). Even 600 quads need only 23 rows and end at y = 900, well inside the
            // surface.
            const float x = static_cast<float>(i % 27 * 40), y = static_cast<float>(i / 27 * 40);
            const Color c(shade, 1 - shade, 0.5f);
            const Vertex quad[4] = {{{x, y + 20}, c, {0, 1}}, {{x, y}, c, {0, 0}}, {{x + 20, y}, c, {1, 0}},
                                    {{x + 20, y + 20}, c, {1, 1}}};
            // Two triangles that share the diagonal from corner 0 to corner 2.
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            // One call per quad, without a texture, hands the device each tile as a separate
            // request.
            device.DrawTriangles(nullptr, quad, indices);
        }
        device.EndFrame();
    }
}
BENCHMARK(BM_ScatteredChangesFrame)->Arg(150)->Arg(600)->ArgName("quads")->Unit(benchmark::kMillisecond);
