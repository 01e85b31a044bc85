/*
 * Hooks canvas layout, UI events and drawing into the runtime's frame. Canvases are laid out twice
 * per frame, once before events are processed and once after the updates, so input and drawing
 * each work on fresh positions. A draw paints the world and then the canvas graphics through one
 * batch, using a single screen mapping taken from the main camera.
 */
#include "engine/ui/scene_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_batch.h"
#include "engine/render/screen.h"
#include "engine/render/world_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_traversal.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

// Without a camera the screen is 10 world units high: 1920 pixels give 192 pixels per unit.
ScreenMapping MappingFor(const Camera* camera) {
    ScreenMapping view;
    view.halfWidth = static_cast<float>(Screen::width()) / 2;
    view.halfHeight = static_cast<float>(Screen::height()) / 2;
    if (camera != nullptr) {
        const Vec3 centre = camera->gameObject()->position();
        view.centreX = centre.x;
        view.centreY = centre.y;
        view.pixelsPerUnit = camera->pixelsPerUnit();
    } else {
        view.pixelsPerUnit = static_cast<float>(Screen::height()) / 10;
    }
    return view;
}

}  // namespace

SceneRenderer::SceneRenderer(Runtime& runtime, RenderDevice& device) : runtime_(runtime), device_(device) {
    Screen::SetSize(device_.width(), device_.height());
    runtime_.SetRenderer(this);
    preUpdate_ = runtime_.AddPreUpdateHook([this] {
        // The order matters: the size comes first, then the layout made for it, and only then the
        // events that act on the result.
        Screen::SetSize(device_.width(), device_.height());
        LayoutCanvases(Camera::main());
        events_.Process();
    });
    lateUpdate_ = runtime_.AddLateUpdateHook([] { LayoutCanvases(Camera::main()); });
}

SceneRenderer::~SceneRenderer() {
    runtime_.RemoveHook(preUpdate_);
    runtime_.RemoveHook(lateUpdate_);
    // Unregisters only itself, so a renderer set later stays in place.
    if (runtime_.renderer() == this) runtime_.SetRenderer(nullptr);
}

void SceneRenderer::Render() {
    if (drawEachFrame) Draw();
}

void SceneRenderer::Draw() {
    Screen::SetSize(device_.width(), device_.height());
    const Camera* camera = Camera::main();
    device_.BeginFrame(camera ? camera->backgroundColor : clearColor);
    const ScreenMapping view = MappingFor(camera);
    {
        // The block ends the batch's life before drawCalls() is read, so whatever it submits up to
        // then is counted.
        DrawBatch batch(device_);
        PaintWorld(batch, view);
        UiDrawContext context{batch, view, 1};
        for (const CanvasItem& item : CollectCanvasItems(camera, true)) {
            batch.SetClip(item.clip);
            // Set again for each item, since graphics from canvases with different scales share
            // this context.
            context.pixelsPerCanvasUnit = item.canvas->scaleFactor();
            item.graphic->Populate(context);
        }
        batch.SetClip(std::nullopt);
    }
    lastDrawCalls_ = device_.drawCalls();
}

}  // namespace engine
