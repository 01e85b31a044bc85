#pragma once
// A headless game for scene tests: real SDL software drawing and the dummy
// audio driver, the shipped assets, a fresh player folder, every scene and
// template registered. Frames are 1/60 s of a manual clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/objects.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/headless/headless_app.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "game/popup/popup_object.h"
#include "logic/board.h"
#include "logic/game_data_manager.h"
#include "logic/game_environment.h"
#include "tests/game/shell/shell_fixture.h"

namespace shelltest {

class SceneTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        UseShippedAssets();
        app_ = std::make_unique<engine::HeadlessApp>(engine::HeadlessOptions{.width = 1080, .height = 1920});
        ASSERT_TRUE(app_->ok());
        engine::Resources::SetRoot(PZM_ASSETS_DIR);
        content::RegisterAll();
    }
    void TearDown() override {
        app_.reset();
        HostFixture::TearDown();
    }

    void LoadScene(const std::string& name) {
        const engine::AsyncOperation load = engine::SceneManager::LoadSceneAsync(name);
        for (int i = 0; i < 10 && !load.isDone(); ++i) app_->Step(1);
        ASSERT_TRUE(load.isDone()) << name;
        app_->Step(1);  // Start of the new scene's components
    }
    void Run(float seconds) { app_->StepSeconds(seconds); }

    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
    static engine::GameObject* LevelButton(int level) { return Find("btn" + std::to_string(level)); }

    // Clicks the button on that object, then runs one frame.
    void Press(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << object->name;
        button->Press();
        app_->Step(1);
    }
    // A real tap at the object's centre on screen.
    void TapOn(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        app_->TapWorld(object->position());
    }
    engine::Vec2 ScreenPointOf(engine::GameObject* object) const {
        const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(object->position());
        return {p.x, p.y};
    }

    // The popups on "PopupCanvas" that are open and not closing.
    static std::vector<std::string> OpenPopups() {
        std::vector<std::string> names;
        engine::GameObject* canvas = Find("PopupCanvas");
        if (canvas == nullptr) return names;
        for (size_t i = 0; i < canvas->childCount(); ++i) {
            engine::GameObject* child = canvas->GetChild(i);
            auto* popup = child->GetComponent<PZMGame::PopupObject>();
            if (popup != nullptr && !child->isDestroying() && !popup->isClosing()) names.push_back(child->name);
        }
        return names;
    }

    // A saved board for the level with the given stars (a tiny board: the
    // level selection reads only the stars).
    static void SaveStars(int level, int stars) {
        PZMGame::MapInfo board;
        board.gameLevels = level;
        board.starObtained = stars;
        board.scoreObtained = stars * 1000;
        PZMGame::BaseBlockInfo cell;
        board.m_blockBaseInfoList = {{cell}};
        ASSERT_TRUE(PZMGame::GameDataManager::UpdateMapInfo(board));
    }

    std::unique_ptr<engine::HeadlessApp> app_;
};

}  // namespace shelltest
