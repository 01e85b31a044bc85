/*
 * Builds the demo's two scenes from code and registers them by name with the scene manager. The
 * intro runs a coroutine that waits and then requests the main scene, which is put together in the
 * order camera, world, UI. The small Make helpers create an object, attach it where needed and
 * hand back the object or component the caller goes on to configure. Code that runs later, in
 * listeners and callbacks, resolves a handle or looks an object up by path and tests the result,
 * so object names such as "Status" and "OpenButton" must stay in step with those paths.
 */
#include "demo_scenes.h"

#include <vector>

#include "base/format.h"
#include "base/log.h"
#include "engine/audio/audio_source.h"
#include "engine/core/animator.h"
#include "engine/core/objects.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace demo {

namespace {

using namespace engine;

// Both scenes build their camera first. CentreOnScreen depends on one being present, because it
// projects through Camera::main().
GameObject* MakeCamera() {
    GameObject* object = CreateObject("MainCamera");
    object->localPosition = {0, 0, -10};
    object->AddComponent<Camera>()->orthographicSize = 5;
    return object;
}

GameObject* MakeCanvas(const std::string& name) {
    GameObject* object = CreateObject(name);
    object->AddComponent<Canvas>();
    return object;
}

// A UI child with a rectangle at `position` (canvas units from the parent's
// centre) of `size`.
GameObject* MakeUi(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
    GameObject* object = CreateObject(name);
    // The parent is set before the size and position, so both are applied to a rectangle that
    // already has its place in the hierarchy.
    object->SetParent(parent, false);
    RectTransform* rt = EnsureRectTransform(object);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return object;
}

Label* MakeLabel(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, const std::string& text,
                 float fontSize) {
    auto* label = MakeUi(name, parent, position, size)->AddComponent<Label>();
    label->text = text;
    label->fontSize = fontSize;
    // Captions lie on top of button images, so they are kept out of hit testing; otherwise a tap
    // on the word "Open" would land on the label instead of the button beneath it.
    label->raycastTarget = false;
    return label;
}

// Returns the component rather than the object; callers that need a parent for a caption, or a
// place for a Button, go through gameObject().
Image* MakeImage(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, const std::string& sprite) {
    auto* image = MakeUi(name, parent, position, size)->AddComponent<Image>();
    image->sprite = Resources::LoadSprite(sprite);
    return image;
}

// Caption, then the main scene after half a second of game time.
class IntroDirector : public Component {
protected:
    void Start() override { StartCoroutine(LoadMain()); }

private:
    Coroutine LoadMain() {
        co_await WaitSeconds(0.3f);
        // The name has to match one registered in RegisterDemoScenes, which therefore registers
        // both scenes before the intro is requested.
        SceneManager::LoadSceneAsync("DemoMain");
    }
};

// A timed sequence: counts up the seconds in its label, then says it ended.
class TimerText : public Component {
public:
    // Assigned by BuildUi after the component has been added. Count reads it for the first time
    // only after a wait, and tests it at each use.
    Ref<Label> label;

protected:
    void Start() override { StartCoroutine(Count()); }

private:
    // Waits three times 0.25 s, so the count moves at about 0.25, 0.5 and 0.75 s. No wait follows
    // the last count, so the closing text replaces "3/3" in the same step.
    Coroutine Count() {
        for (int i = 1; i <= 3; ++i) {
            co_await WaitSeconds(0.25f);
            // Resolved again after every wait, since the label may have been destroyed while the
            // coroutine was suspended.
            if (Label* l = label.Get()) l->text = base::Format("<#9ad0ff>计时 timer</color> {0}/3", i);
        }
        if (Label* l = label.Get()) l->text = "<#9ad0ff>计时 timer</color> <#7CFC9A>完成 done</color>";
    }
};

void BuildIntro() {
    MakeCamera();
    GameObject* canvas = MakeCanvas("Canvas");
    MakeLabel("Caption", canvas, {0, 0}, {1000, 200}, "<b>PZM</b> 引擎演示 <#F6FF9C>engine demo</color>", 72);
    // The director object shows nothing; it is there to carry the component whose Start launches
    // the timed load.
    CreateObject("Director")->AddComponent<IntroDirector>();
}

// One tile: tinted background, the animal on top (98 %), a bubble when
// selected.
GameObject* MakeTile(const std::string& animal, Vec2 centre, float cell, bool selected) {
    auto tileSprite = Resources::LoadSprite("Images/Icons/Game/Tile/VRBTile");
    GameObject* tile = CreateObject("tile");
    tile->localPosition = centre;
    auto* background = tile->AddComponent<SpriteRenderer>();
    background->sprite = tileSprite;
    background->color = Color(0, 0.3137255f, 0.4470588f, 0.7490196f);
    const float spriteWidth = tileSprite ? tileSprite->textureRect.width : 100;
    // Scales the sprite to fill the cell less a margin of 0.02 on each side, counting 100 texture
    // pixels as one world unit. With a cell of 1.2, a sprite 100 pixels wide gives 1.16 / 1 = 1.16
    // and one 200 pixels wide gives 1.16 / 2 = 0.58. A sprite that did not load counts as 100
    // wide.
    const float s = (cell - 2 * 0.02f) / (spriteWidth / 100);
    tile->localScale = {s, s, 1};
    // Face and bubble are children of the tile, so their 0.98 is relative to it and they follow
    // when the tile is scaled, as the pulse in BuildWorld does.
    GameObject* face = CreateObject("animationSpriteRender");
    face->SetParent(tile, false);
    face->localScale = {0.98f, 0.98f, 1};
    auto* faceRenderer = face->AddComponent<SpriteRenderer>();
    faceRenderer->sprite = Resources::LoadSprite("Images/Icons/Game/Animals/" + animal + "/VRBEyesOpen");
    faceRenderer->sortingOrder = 1;
    if (selected) {
        GameObject* bubble = CreateObject("maskLayerSpriteRender");
        bubble->SetParent(tile, false);
        bubble->localScale = {0.98f, 0.98f, 1};
        auto* r = bubble->AddComponent<SpriteRenderer>();
        r->sprite = Resources::LoadSprite("Images/Icons/Game/Blocks/VRBBubble");
        r->sortingOrder = 2;
    }
    return tile;
}

// The colour runs from start to end along the line; passing the same colour twice, as the
// connection line does, gives a plain one.
void MakeLine(const std::vector<Vec3>& points, float width, Color start, Color end) {
    GameObject* object = CreateObject("lineAnimation");
    auto* line = object->AddComponent<LineRenderer>();
    line->widthMultiplier = width;
    line->startColor = start;
    line->endColor = end;
    // Extra vertices at the bends and at both ends round them off, which shows best on the 0.3
    // wide line.
    line->numCornerVertices = 5;
    line->numCapVertices = 5;
    line->sortingOrder = 3;
    line->material = Material::Create("Sprites/Default");
    line->SetPositions(points);
}

// The panel: a background that fades in, a panel that scales in, a close
// button that reverses both and removes them.
void OpenPanel(GameObject* canvas) {
    // A clip that does not load only costs the sound; the panel opens all the same.
    if (auto clip = Resources::LoadAudioClip("Audio/pzmChoose")) AudioSource::PlayClipAtPoint(clip, {0, 0, 0});

    auto* canvasComponent = canvas->GetComponent<Canvas>();
    // Takes the canvas's own size at the moment of opening, so the backdrop covers all of it. The
    // object passed in must carry a Canvas, as those from MakeCanvas do.
    GameObject* background = MakeUi("PopupBackground", canvas, {0, 0}, canvasComponent->size());
    auto* dim = background->AddComponent<Image>();
    // A one-pixel texture stretched over the rectangle. The 0.45 opacity is part of the texture's
    // colour, separate from the drawn alpha that the fades move between 0 and 1.
    dim->sprite = Sprite::Create(Texture::CreateSolid(Color(10 / 255.0f, 10 / 255.0f, 10 / 255.0f, 0.45f)),
                                 {0, 0, 1, 1}, {0.5f, 0.5f}, 1);
    // The drawn alpha has to be 0 before the fade starts, or there would be nothing to fade in
    // from.
    dim->SetDrawnAlpha(0);
    dim->CrossFadeAlpha(1, 0.4f, false);

    // Created after the backdrop, so it comes later among the canvas's children. With a height of
    // 440 around y = -730 it spans -950 to -510 and so covers the open button, which spans -770 to
    // -630.
    GameObject* panel = MakeUi("Panel", canvas, {0, -730}, {780, 440});
    panel->AddComponent<Image>()->sprite = Resources::LoadSprite("Images/UI/Popups/PanelLocked");
    MakeLabel("Title", panel, {0, 155}, {700, 90}, "<b><#FFFFFF>面板 Panel</color></b>", 56);
    MakeLabel("Body", panel, {0, 30}, {700, 130}, "从零缩放打开，背景渐暗。Scaled in over a fading background.", 38)
        ->color = Color::FromBytes(70, 50, 40);
    auto* closeImage = MakeImage("Close", panel, {0, -130}, {330, 110}, "Images/UI/Buttons/WideOrange");
    MakeLabel("Text", closeImage->gameObject(), {0, 0}, {320, 100}, "<b>关闭 Close</b>", 44);
    auto* animator = panel->AddComponent<Animator>();
    // The state names are the link to the Play calls: "Open" is played right below, "Close" by the
    // button's listener.
    animator->AddState("Open", Animator::ScaleIn(0.3f));
    animator->AddState("Close", Animator::ScaleOut(0.2f));
    animator->Play("Open");

    // The listener captures handles, not raw pointers, so it can tell at the time of the press
    // whether panel and backdrop still exist.
    ObjectRef panelRef = panel->ref();
    ObjectRef backgroundRef = background->ref();
    closeImage->gameObject()->AddComponent<Button>()->onClick.AddListener([panelRef, backgroundRef] {
        if (GameObject* p = panelRef.Get()) {
            p->GetComponent<Animator>()->Play("Close");
            // The delay of 0.5 s is longer than the 0.2 s of the closing animation and of the
            // backdrop's fade, so both can finish before the objects go.
            Destroy(p, 0.5f);
        }
        if (GameObject* b = backgroundRef.Get()) {
            b->GetComponent<Image>()->CrossFadeAlpha(0, 0.2f, false);
            Destroy(b, 0.5f);
        }
    });
}

void BuildWorld() {
    GameObject* bg = CreateObject("Background");
    auto* bgRenderer = bg->AddComponent<SpriteRenderer>();
    bgRenderer->sprite = Resources::LoadSprite("Images/UI/Backgrounds/GameBg");
    bgRenderer->sortingOrder = -10;
    bg->localScale = {1.1f, 1.1f, 1};

    const std::vector<std::string> animals = {"Panda", "Fox", "Frog", "Koala", "Owl", "Pig",
                                              "Dog", "Bee", "Cow", "Deer", "Sheep", "Penguin"};
    const float cell = 1.2f;
    std::vector<GameObject*> tiles;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Three of the twelve cells stay empty, which leaves nine tiles. The animal is picked
            // by cell, not by tile count, so the names at indices 5, 6 and 9 (Pig, Dog, Deer) go
            // unused and the others keep their places.
            const bool removed = (row == 1 && (col == 1 || col == 2)) || (row == 2 && col == 1);
            if (removed) continue;
            // Subtracting 1.5 centres the four columns on x = 0, at -1.8, -0.6, 0.6 and 1.8. Rows
            // go downwards from y = 3.0 to 1.8 and 0.6.
            const Vec2 centre{(static_cast<float>(col) - 1.5f) * cell, 3.0f - static_cast<float>(row) * cell};
            // The pair sits at (-1.8, 1.8) and (0.6, 0.6), the first and last points of the
            // connection line below. Those points are written out by hand, so a change to the cell
            // size, the centre formula or the pair has to be carried over to them.
            const bool pairEnd = (row == 1 && col == 0) || (row == 2 && col == 2);
            tiles.push_back(MakeTile(animals[static_cast<size_t>(row * 4 + col)], centre, cell, pairEnd));
        }
    }
    // The game's connection line: from a tile through two emptied cells to
    // the other tile of the pair.
    MakeLine({{-1.8f, 1.8f, 0}, {-0.6f, 1.8f, 0}, {-0.6f, 0.6f, 0}, {0.6f, 0.6f, 0}}, 0.1f,
             Color::FromBytes(253, 114, 144), Color::FromBytes(253, 114, 144));
    // A thick one, to show the rounded corners and caps and the colour ramp.
    MakeLine({{-2.2f, -0.4f, 0}, {-0.8f, -1.0f, 0}, {0.6f, -0.4f, 0}, {2.1f, -1.0f, 0}}, 0.3f,
             Color::FromBytes(255, 200, 60), Color::FromBytes(120, 90, 255));

    // A tween sequence: the selected tile pulses, then reports.
    GameObject* pulsing = tiles[0];
    // Saved before the tween alters it: MakeTile derived this scale from the sprite's width, so
    // the way back must end here and not at 1.
    const Vec3 rest = pulsing->localScale;
    TweenSequence pulse = TweenSequence::Create();
    // Shrinks to three quarters in 0.14 s, holds for 0.1 s and grows back in 0.14 s, so the
    // completion callback comes after about 0.38 s.
    pulse.Append(Tween::Scale(pulsing, Vec3(rest.x * 0.75f, rest.y * 0.75f, 1), 0.14f))
        .AppendInterval(0.1f)
        .Append(Tween::Scale(pulsing, rest, 0.14f))
        .OnComplete([] {
            // Looked up when the sequence ends because BuildUi runs after BuildWorld, so the label
            // does not exist yet while this is being set up. If it is not found, nothing is
            // reported.
            if (GameObject* status = GameObject::Find("Canvas/Status")) {
                status->GetComponent<Label>()->text = "<#9ad0ff>补间序列 tween sequence</color> <#7CFC9A>完成 done</color>";
            }
        });
}

void BuildUi() {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* top = MakeImage("TopBar", canvas, {0, 0}, {1080, 260}, "Images/UI/Bars/TopBar");
    RectTransform* topRect = top->rectTransform();
    // Anchors and pivot both move to the middle of the top edge, so position (0, 0) hangs the bar
    // flush from the top of the canvas. The labels inside are still placed from the bar's centre.
    topRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    topRect->SetPivot({0.5f, 1});
    topRect->SetAnchoredPosition({0, 0});
    MakeLabel("Level", top->gameObject(), {0, 40}, {1000, 100}, "<#FFFFFF>关卡:</color><#F6FF9C>12</color>", 64);
    MakeLabel("Props", top->gameObject(), {0, -50}, {1040, 90},
              "<#4943ad>刷新地图:</color><b><#49b544>2</color></b> 自动消除:</color><b><#49b544>2</color></b>"
              ",炸弹消除</color><b><#49b544>1</color></b>",
              44);

    // A dark strip behind the texts so white text reads on the light board.
    auto* strip = MakeUi("TextStrip", canvas, {0, -360}, {1080, 250})->AddComponent<Image>();
    // The strip spans y = -485 to -235, just enough for the four labels that follow, from the top
    // of "Mixed" at -235 to the bottom of "Timer" at -478.
    strip->color = Color(0.05f, 0.08f, 0.15f, 0.6f);
    strip->raycastTarget = false;
    MakeLabel("Mixed", canvas, {0, -270}, {1040, 70},
              "<b>Score 1250</b> 分数 <#00ABCE>分数:</color><#00E447>1250</color> ABC xyz 0123456789", 46);
    MakeLabel("Links", canvas, {0, -335}, {1000, 60},
              "阅读<link=\"1\"><#4FA3FF>用户协议</color></link>和<link=\"2\"><#4FA3FF>隐私政策</color></link> Terms & privacy",
              42);
    // The tween callback in BuildWorld finds this label as "Canvas/Status", so canvas and label
    // names must both stay as they are.
    Label* status = MakeLabel("Status", canvas, {0, -395}, {1000, 56}, "<#9ad0ff>补间序列 tween sequence</color> …", 40);
    Label* timer = MakeLabel("Timer", canvas, {0, -450}, {1000, 56}, "<#9ad0ff>计时 timer</color> 0/3", 40);
    status->color = timer->color = Color::white();
    timer->gameObject()->AddComponent<TimerText>()->label = Ref<Label>(timer);

    // The demo's main program finds this button as "Canvas/OpenButton" and taps its centre.
    auto* open = MakeImage("OpenButton", canvas, {0, -700}, {420, 140}, "Images/UI/Buttons/WideGreen");
    MakeLabel("Text", open->gameObject(), {0, 0}, {400, 120}, "<b>打开 Open</b>", 52);
    ObjectRef canvasRef = canvas->ref();
    open->gameObject()->AddComponent<Button>()->onClick.AddListener([canvasRef] {
        if (GameObject* c = canvasRef.Get()) OpenPanel(c);
    });
}

void BuildMain() {
    MakeCamera();
    BuildWorld();
    BuildUi();
}

}  // namespace

void RegisterDemoScenes() {
    engine::SceneManager::Register("DemoIntro", BuildIntro);
    engine::SceneManager::Register("DemoMain", BuildMain);
}

ScreenPoint CentreOnScreen(const std::string& path) {
    using namespace engine;
    GameObject* object = GameObject::Find(path);
    const Camera* camera = Camera::main();
    const auto* rt = object ? object->GetComponent<RectTransform>() : nullptr;
    // A missing object, one without a RectTransform and a missing camera all give the default
    // point (-1, -1); the headless run recognises it by the negative x.
    if (rt == nullptr || camera == nullptr) return {};
    const auto corners = rt->GetWorldCorners();
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre of the rectangle
    // wherever its pivot lies.
    const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    const Vec3 screen = camera->WorldToScreenPoint(centre);
    return {screen.x, screen.y};
}

}  // namespace demo
