// Entering the game scene of the largest level (scene load to board drawn,
// the opening caption skipped) and frames of play on that board, at the tall
// phone size 1080 x 2340, headless with SDL's software renderer.
//
//   EnterGameScene        build the scene, read the saved board, lay it out,
//                         create every tile and run the first frame of play
//                         (draw:1 also draws it, every request drawn)
//   PlayFrame/update      one frame of play without drawing: clock, win and
//                         time-out tests, a tap, pulses, the line
//   PlayFrame/draw        the same frame drawn
//   StillFrame            a drawn frame of the board between moves, the
//                         clock running (partial:0 draws every request)
//   RemovalFrame          a drawn frame while a joined pair goes: the line,
//                         the burst, the counters
//   ReferenceFrame        what a frame costs at the least on this device: the
//                         clear and one opaque full-screen picture copied
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/render/draw_batch.h"
#include "engine/render/texture.h"

#include "logic/level_map_file.h"
#include "tests/game/play/game_scene_harness.h"

namespace {

using PZMGame::testing::GameSceneHarness;

constexpr int kWidth = 1080;
constexpr int kHeight = 2340;

// The level with the most tiles in this screen's level files.
int LargestLevel() {
    const std::string prefix = PZMGame::DeviceClassPrefix(kWidth, kHeight);
    int best = 1;
    long bestTiles = -1;
    for (int level = 1; level <= 90; ++level) {
        std::ifstream file(std::string(PZM_ASSETS_DIR) + "/" + PZMGame::LevelMapRelativePath(prefix, level));
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const long tiles = std::count(text.begin(), text.end(), '1');
        if (tiles > bestTiles) {
            bestTiles = tiles;
            best = level;
        }
    }
    return best;
}

// Loads the game scene and shows its board at once, as the opening's end would.
void EnterScene(GameSceneHarness& game, int level) {
    PZMGame::PlayerPrefs().SetInt(PZMGame::PreferenceKeys::kCurrentGameLevel, level);
    engine::SceneManager::LoadSceneAsync("GameScene");
    game.Frames(1);
    game.manager()->LoadGameScene();
}

void DrawnFrame(GameSceneHarness& game) {
    game.SetDrawing(true);
    game.Frames(1);
    game.device().EndFrame();
    game.SetDrawing(false);
}

void BM_EnterGameScene(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    GameSceneHarness game(kWidth, kHeight);
    if (!game.Start()) {
        state.SkipWithError("no headless engine");
        return;
    }
    const int level = LargestLevel();
    EnterScene(game, level);  // deals and saves the board once
    game.device().SetPartialRedraw(false);  // each entry draws its first frame in full
    for (auto _ : state) {
        EnterScene(game, level);
        if (draw)
            DrawnFrame(game);
        else
            game.Frames(1);
    }
    state.counters["level"] = level;
    state.counters["tiles"] = game.manager()->RemainingCount();
}
BENCHMARK(BM_EnterGameScene)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMillisecond);

void BM_PlayFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    GameSceneHarness game(kWidth, kHeight);
    if (!game.Start()) {
        state.SkipWithError("no headless engine");
        return;
    }
    EnterScene(game, LargestLevel());
    game.Frames(1);
    // Some life on the board: a pending tile and a line being drawn.
    const auto pair = game.FindPair(true);
    if (pair) game.PlayPair(*pair);
    // Taps alternate between two animals, so pair steps keep running and the
    // board never empties.
    std::vector<const PZMGame::LiveBlockInfo*> first, second, tiles;
    for (const PZMGame::LiveBlockInfo* tile : game.LiveTiles()) {
        if (tile->animationName == game.LiveTiles().front()->animationName)
            first.push_back(tile);
        else if (second.empty() || tile->animationName == second.front()->animationName)
            second.push_back(tile);
    }
    for (size_t i = 0; i < std::min(first.size(), second.size()); ++i) {
        tiles.push_back(first[i]);
        tiles.push_back(second[i]);
    }
    size_t next = 0;
    for (auto _ : state) {
        const engine::Vec3 screen =
            engine::Camera::main()->WorldToScreenPoint(tiles[next++ % tiles.size()]->cellCentre());
        engine::Input::InjectTap(screen.x, screen.y);
        if (draw)
            DrawnFrame(game);
        else
            game.Frames(1);
        game.manager()->playTime = 0;  // never time out
    }
    state.SetLabel(draw ? "draw" : "update");
}
BENCHMARK(BM_PlayFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

void BM_StillFrame(benchmark::State& state) {
    GameSceneHarness game(kWidth, kHeight);
    if (!game.Start()) {
        state.SkipWithError("no headless engine");
        return;
    }
    EnterScene(game, LargestLevel());
    game.device().SetPartialRedraw(state.range(0) != 0);
    for (int i = 0; i < 3; ++i) DrawnFrame(game);
    for (auto _ : state) {
        DrawnFrame(game);
        game.manager()->playTime = 0;  // never time out
    }
    state.counters["tiles"] = game.manager()->RemainingCount();
}
BENCHMARK(BM_StillFrame)->Arg(0)->Arg(1)->ArgName("partial")->Unit(benchmark::kMillisecond);

void BM_RemovalFrame(benchmark::State& state) {
    GameSceneHarness game(kWidth, kHeight);
    if (!game.Start()) {
        state.SkipWithError("no headless engine");
        return;
    }
    const int level = LargestLevel();
    EnterScene(game, level);
    // Every measured frame lies within the half second after a pair was
    // joined; the next pair is tapped, untimed, when that is over.
    constexpr int kFramesPerPair = 27;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kFramesPerPair == 0) {
            state.PauseTiming();
            auto pair = game.FindPair(true);
            if (!pair) {
                EnterScene(game, level);
                pair = game.FindPair(true);
            }
            if (pair) {
                game.TapCell(pair->a);
                game.TapCell(pair->b);
            }
            game.manager()->playTime = 0;
            state.ResumeTiming();
        }
        DrawnFrame(game);
    }
}
BENCHMARK(BM_RemovalFrame)->Unit(benchmark::kMillisecond);

void BM_ReferenceFrame(benchmark::State& state) {
    GameSceneHarness game(kWidth, kHeight);
    if (!game.Start()) {
        state.SkipWithError("no headless engine");
        return;
    }
    engine::RenderDevice& device = game.device();
    device.SetPartialRedraw(false);
    const int w = device.width(), h = device.height();
    engine::PixelImage picture(w, h);
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        picture.rgba[i] = static_cast<uint8_t>(i / 4 % 251);
        picture.rgba[i + 1] = static_cast<uint8_t>(i / 4 / 251 % 253);
        picture.rgba[i + 2] = 128;
        picture.rgba[i + 3] = 255;
    }
    engine::Texture texture(std::move(picture));
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    const engine::Vertex corners[4] = {{{0, fh}, engine::Color::white(), {0, 1}},
                                       {{0, 0}, engine::Color::white(), {0, 0}},
                                       {{fw, 0}, engine::Color::white(), {1, 0}},
                                       {{fw, fh}, engine::Color::white(), {1, 1}}};
    for (auto _ : state) {
        device.BeginFrame(engine::Color::black());
        {
            engine::DrawBatch batch(device);
            batch.AddQuad(&texture, corners);
        }
        device.EndFrame();
    }
}
BENCHMARK(BM_ReferenceFrame)->Unit(benchmark::kMillisecond);

}  // namespace
