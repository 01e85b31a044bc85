// Cost of the core's share of a frame for a board of 150 tiles (three objects
// each, one component per tile), with a pulse tween and a waiting coroutine
// per tile: Update, coroutine and tween steps, no drawing.

#include <benchmark/benchmark.h>

#include "engine/core/core.h"

namespace {

constexpr int kTiles = 150;

struct TileView : engine::Component {
    int taps = 0;
    void Update() override {
        if (engine::Input::GetMouseButtonDown(0)) ++taps;
    }
    // Never finishes, so a started tile always has a waiting coroutine. With frames of 1/60 s, a
    // wait of 0.25 s spans about 15 frames, so most frames only check the wait.
    engine::Coroutine Idle() {
        for (;;) co_await engine::WaitSeconds(0.25f);
    }
};

// Works on the engine's current state, so each benchmark creates its Runtime before calling this.
void BuildBoard(bool withAnimations) {
    engine::GameObject* board = engine::CreateObject("Board");
    for (int i = 0; i < kTiles; ++i) {
        engine::GameObject* tile = engine::CreateObject("Tile");
        tile->SetParent(board, false);
        // Tiles fill rows of ten: i = 23 lands at column 3, row 2.
        tile->localPosition = {static_cast<float>(i % 10), static_cast<float>(i / 10), 0};
        engine::CreateObject("animationSpriteRender")->SetParent(tile, false);
        engine::CreateObject("maskLayerSpriteRender")->SetParent(tile, false);
        auto* view = tile->AddComponent<TileView>();
        if (withAnimations) {
            view->StartCoroutine(view->Idle());
            engine::TweenSequence pulse = engine::TweenSequence::Create();
            pulse.Append(engine::Tween::Scale(tile, 1.1f, 1000.0f)).Append(engine::Tween::Scale(tile, 1.0f, 1000.0f));
        }
    }
}

void BM_FrameWithBoard(benchmark::State& state) {
    engine::Runtime rt;
    BuildBoard(state.range(0) != 0);
    // One untimed frame keeps first-frame work, such as starting the new components and
    // coroutines, out of the measurement.
    rt.Frame(1.0f / 60);
    for (auto _ : state) rt.Frame(1.0f / 60);
    state.SetLabel(state.range(0) ? "150 tiles, tweens and coroutines" : "150 tiles, updates only");
}
BENCHMARK(BM_FrameWithBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BuildAndDestroyBoard(benchmark::State& state) {
    engine::Runtime rt;
    // Building, destroying and the frame are all timed, so any clean-up that Destroy leaves to the
    // frame is counted. Destroying the parent board is enough to name the whole tree, and keeps
    // boards from piling up between iterations.
    for (auto _ : state) {
        BuildBoard(true);
        engine::Destroy(engine::GameObject::Find("Board"));
        rt.Frame(1.0f / 60);
    }
}
BENCHMARK(BM_BuildAndDestroyBoard)->Unit(benchmark::kMicrosecond);

void BM_FindByPath(benchmark::State& state) {
    engine::Runtime rt;
    BuildBoard(false);
    engine::GameObject* content = engine::CreateObject("Content");
    engine::GameObject* map = engine::CreateObject("Map1");
    map->SetParent(content);
    engine::CreateObject("LevelBtns")->SetParent(map);
    // The 150 tiles stay in the scene, so the lookup runs among other objects; DoNotOptimize keeps
    // its unused result from being discarded.
    for (auto _ : state) benchmark::DoNotOptimize(engine::GameObject::Find("Content/Map1/LevelBtns"));
}
BENCHMARK(BM_FindByPath);

}  // namespace
