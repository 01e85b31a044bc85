// The level selection with all 90 saved boards present: building the 90
// buttons (90 template copies, 90 saved boards read), entering the whole
// scene (build, start, layout), and one frame drawn by the software renderer.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/objects.h"
#include "engine/core/paths.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/headless/headless_app.h"
#include "game/shell/level_scene_obj.h"
#include "host/desktop_host.h"
#include "logic/game_data_manager.h"
#include "logic/game_environment.h"

namespace {

// A player folder with every level dealt and won, and a headless game on it.
class LevelSceneFixture {
public:
    // The order matters: the data folder and the view are set before the boards are dealt and
    // saved, the app exists before paths, host and content are set up on it, and the scenes are
    // registered before Enter asks for one.
    LevelSceneFixture() {
        // mkdtemp writes the folder's final name over the six X's, so it needs a string it may
        // change.
        std::string pattern = (std::filesystem::temp_directory_path() / "pzm-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        PZMGame::SetDataFolders({PZM_ASSETS_DIR, folder_});
        PZMGame::SetCameraView({5, 1080, 1920});
        for (int level = 1; level <= 90; ++level) {
            PZMGame::GameDataManager::PreloadGameMap(level);
            if (auto board = PZMGame::GameDataManager::BaseMapInfoByLevels(level)) {
                // Levels 1, 2 and 3 get 2, 3 and 1 stars, and so on, so that each star count from
                // 1 to 3 appears among the buttons.
                board->starObtained = 1 + level % 3;
                (void)PZMGame::GameDataManager::UpdateMapInfo(*board);
            }
        }
        app_ = std::make_unique<engine::HeadlessApp>(engine::HeadlessOptions{.width = 1080, .height = 1920});
        engine::Paths::SetStreamingAssets(PZM_ASSETS_DIR);
        engine::Paths::SetPersistentData(folder_.string());
        engine::Resources::SetRoot(PZM_ASSETS_DIR);
        host::InstallHost(std::make_unique<host::DesktopHost>(host::DesktopHost::Options{folder_, "en"}));
        content::RegisterAll();
        Enter();
    }
    ~LevelSceneFixture() {
        // The game goes first, while its data folder still exists. The error code overload keeps a
        // failed removal from throwing out of the destructor.
        app_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // The load is only requested here; frames have to be stepped until it reports that it is done.
    void Enter() {
        const engine::AsyncOperation load = engine::SceneManager::LoadSceneAsync("LevelScene");
        while (!load.isDone()) app_->Step(1);
    }
    engine::HeadlessApp& app() { return *app_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::HeadlessApp> app_;
};

// One game serves all the benchmarks in this file, so each of them loads the scene itself and does
// not rely on what the one before left behind.
LevelSceneFixture& Fixture() {
    static LevelSceneFixture fixture;
    return fixture;
}

// Destroys at once, because no frame is stepped between this and the next build, and the old
// buttons must not be there beside the new ones.
void DestroyButtons() {
    for (int level = 1; level <= 90; ++level)
        if (engine::GameObject* button = engine::GameObject::Find("btn" + std::to_string(level)))
            engine::DestroyImmediate(button);
}

void BM_BuildNinetyLevelButtons(benchmark::State& state) {
    LevelSceneFixture& fixture = Fixture();
    fixture.Enter();
    auto* levels = engine::GameObject::Find("LevelSceneObject")->GetComponent<PZMGame::LevelSceneObj>();
    for (auto _ : state) {
        // Clearing away the previous set is kept out of the measured time. The levels pointer
        // stays good throughout, as the loop loads no scene.
        state.PauseTiming();
        DestroyButtons();
        state.ResumeTiming();
        levels->BuildLevelButtons();
    }
}
BENCHMARK(BM_BuildNinetyLevelButtons)->Unit(benchmark::kMillisecond);

void BM_EnterLevelScene(benchmark::State& state) {
    LevelSceneFixture& fixture = Fixture();
    for (auto _ : state) {
        // The frame that replaces the scene, builds it and starts its components.
        engine::SceneManager::LoadSceneAsync("LevelScene");
        fixture.app().Step(1);
    }
}
BENCHMARK(BM_EnterLevelScene)->Unit(benchmark::kMillisecond);

void BM_LevelSceneFrameDrawn(benchmark::State& state) {
    LevelSceneFixture& fixture = Fixture();
    fixture.Enter();
    // Lets the work that comes with entering the scene settle before the timed frames.
    fixture.app().Step(2);
    for (auto _ : state) {
        fixture.app().Step(1);
        fixture.app().DrawFrame();
    }
}
BENCHMARK(BM_LevelSceneFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
