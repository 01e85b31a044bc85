#pragma once
// A headless app per test (540 x 960 unless a test asks otherwise) with the
// repository's assets, plus small builders for cameras, canvases and UI.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/objects.h"
#include "engine/core/resources.h"
#include "engine/headless/headless_app.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace gfxtest {

class GfxTest : public ::testing::Test {
protected:
    void SetUp() override { Start({.width = 540, .height = 960}); }

    void Start(engine::HeadlessOptions options) {
        app_.reset();
        app_ = std::make_unique<engine::HeadlessApp>(options);
        ASSERT_TRUE(app_->ok());
        engine::Resources::SetRoot(PZM_ASSETS_DIR);
        engine::SoundLog::Clear();
        engine::AudioListener::SetVolume(1);
    }

    engine::HeadlessApp& app() { return *app_; }

    static engine::Camera* MakeCamera(float orthographicSize = 5, engine::Vec3 position = {0, 0, -10}) {
        engine::GameObject* object = engine::CreateObject("MainCamera");
        object->localPosition = position;
        auto* camera = object->AddComponent<engine::Camera>();
        camera->orthographicSize = orthographicSize;
        return camera;
    }

    static engine::GameObject* MakeCanvas(const std::string& name = "Canvas") {
        engine::GameObject* object = engine::CreateObject(name);
        object->AddComponent<engine::Canvas>();
        return object;
    }

    // A UI object centred at `position` (canvas units from the parent's pivot).
    static engine::GameObject* MakeUi(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                      engine::Vec2 size) {
        engine::GameObject* object = engine::CreateObject(name);
        object->SetParent(parent, false);
        engine::RectTransform* rt = engine::EnsureRectTransform(object);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return object;
    }

    // Screen point of a UI object's centre after layout.
    static engine::Vec2 ScreenCentre(engine::GameObject* object) {
        const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
        return {s.x, s.y};
    }

private:
    std::unique_ptr<engine::HeadlessApp> app_;
};

}  // namespace gfxtest
