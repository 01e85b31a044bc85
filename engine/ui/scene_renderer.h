#pragma once
// SceneRenderer: plugs drawing, UI layout and UI events into a Runtime.
//
// Construct it after the Runtime and the device; it registers itself as the
// Runtime's FrameRenderer and adds a pre-update hook (screen size, canvas
// layout, EventSystem::Process) and a late-update hook (layout after
// tweens). Render() clears to the main camera's background colour and draws
// the world, then the canvases; it does not present (the app loop does,
// after an optional screenshot). Destroying it removes the hooks.
// Draw() may also be called between frames (screenshots).

#include <cstdint>

#include "engine/core/runtime.h"
#include "engine/render/render_device.h"
#include "engine/ui/event_system.h"

namespace engine {

class SceneRenderer : public FrameRenderer {
public:
    SceneRenderer(Runtime& runtime, RenderDevice& device);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Called by the Runtime at the end of each frame: draws when
    // drawEachFrame is set.
    void Render() override;
    // Draws the current state now.
    void Draw();

    bool drawEachFrame = true;  // headless runs turn it off and draw on demand

    EventSystem& events() { return events_; }
    RenderDevice& device() { return device_; }
    Color clearColor = Color::FromBytes(25, 38, 58);  // used when there is no camera
    // Draw calls of the last Render (after batching).
    uint64_t lastDrawCalls() const { return lastDrawCalls_; }

private:
    Runtime& runtime_;
    RenderDevice& device_;
    EventSystem events_;
    Runtime::HookId preUpdate_ = 0;
    Runtime::HookId lateUpdate_ = 0;
    uint64_t lastDrawCalls_ = 0;
};

}  // namespace engine
