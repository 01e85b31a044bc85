// The software renderer's partial redraws change no pixel: the same play of a
// level, every frame drawn, once redrawn only where frames change and once
// whole, gives the same frames, while frames really are drawn in part.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/game/play/game_scene_harness.h"

namespace PZMGame::testing {
namespace {

constexpr int kLevel = 60;

uint64_t Fnv(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 1469598103934665603ull;
    for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

struct Play {
    std::vector<uint64_t> frames;  // a hash of each drawn frame
    uint64_t partialFrames = 0;
};

// Still frames, a tile picked, a pair joined (line, tiles fading out), the
// pause popup scaling in and out, and still frames again.
Play PlayLevel(bool partial, std::string& savedBoard) {
    Play play;
    GameSceneHarness game(540, 960);
    if (!game.Start()) return play;
    const std::filesystem::path board = GameDataManager::MapInfoPersistencePath(kLevel);
    if (!savedBoard.empty()) {
        std::filesystem::create_directories(board.parent_path());
        std::ofstream(board, std::ios::binary) << savedBoard;
    }
    if (!game.StartLevel(kLevel)) return play;
    if (savedBoard.empty()) {
        std::ostringstream text;
        text << std::ifstream(board, std::ios::binary).rdbuf();
        savedBoard = text.str();
    }
    engine::RenderDevice* device = &game.device();
    device->SetPartialRedraw(partial);
    game.SetDrawing(true);
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            game.Frames(1);
            engine::PixelImage pixels;
            if (device->ReadPixels(pixels)) play.frames.push_back(Fnv(pixels.rgba));
            device->EndFrame();
        }
    };
    frames(12);
    const auto pair = game.FindPair(true);
    if (!pair) return play;
    game.TapCell(pair->a);
    device->EndFrame();
    frames(20);
    game.TapCell(pair->b);
    device->EndFrame();
    frames(40);
    game.Press("PauseBtn");
    device->EndFrame();
    frames(30);
    game.Press("ContinueBtn");
    device->EndFrame();
    frames(30);
    play.partialFrames = device->partialFrames();
    game.SetDrawing(false);
    return play;
}

TEST(PartialRedraw, PlayDrawsTheSameFramesInPartAsWhole) {
    std::string savedBoard;
    const Play whole = PlayLevel(false, savedBoard);
    ASSERT_FALSE(savedBoard.empty());
    const Play inPart = PlayLevel(true, savedBoard);
    ASSERT_EQ(whole.frames.size(), 132u);
    ASSERT_EQ(inPart.frames.size(), whole.frames.size());
    for (size_t i = 0; i < whole.frames.size(); ++i) EXPECT_EQ(inPart.frames[i], whole.frames[i]) << "frame " << i;
    EXPECT_EQ(whole.partialFrames, 0u);
    EXPECT_GT(inPart.partialFrames, 80u);  // the still stretches and most of the rest
}

}  // namespace
}  // namespace PZMGame::testing
