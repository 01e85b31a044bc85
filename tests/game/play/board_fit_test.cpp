// Boards that would reach under the bars are laid out narrower, in the view
// helper and in the running game scene of a squat window.
#include "game/play/board_fit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "logic/board_layout.h"
#include "tests/game/play/game_scene_harness.h"

namespace PZMGame::testing {
namespace {

// '1' is a tile, anything else empty.
MapInfo Board(int rows, int cols, bool emptyRing = false) {
    MapInfo map;
    for (int r = 0; r < rows; ++r) {
        auto& row = map.m_blockBaseInfoList.emplace_back();
        for (int c = 0; c < cols; ++c) {
            const bool tile = !emptyRing || (r > 0 && c > 0 && r < rows - 1 && c < cols - 1);
            row.push_back({tile ? BlockType_Fill : BlockType_None,
                           tile ? std::optional<std::string>("Fox") : std::nullopt, r, c});
        }
    }
    return map;
}

struct Extent {
    float left = 1e9f, right = -1e9f, top = -1e9f, bottom = 1e9f;
};

Extent TilesOf(const CameraView& view, const MapInfo& board, float top, float bottom) {
    Extent e;
    for (const auto& row : BlockInfoListByBaseInfo(view, board, MarginLeft(), top, bottom))
        for (const auto& cell : row) {
            if (cell.blockType != BlockType_Fill) continue;
            e.left = std::min(e.left, cell.rect.x);
            e.right = std::max(e.right, cell.rect.x + cell.rect.width);
            e.bottom = std::min(e.bottom, cell.rect.y);
            e.top = std::max(e.top, cell.rect.y + cell.rect.height);
        }
    return e;
}

TEST(FitBoardView, TallBoardsShrinkIntoTheBandAndStayCentred) {
    struct Case {
        CameraView view;
        MapInfo board;
        float top, bottom;
    };
    const Case cases[] = {
        {{5, 800, 900}, Board(13, 8), 2.8f, -3.8f},
        {{5, 1536, 2048}, Board(14, 9), 2.8f, -3.8f},
        {{5, 1280, 720}, Board(8, 12, true), 2.8f, -3.8f},  // empty rows around the tiles
        {{5, 1000, 1000}, Board(12, 6), 3.0f, 4.0f},        // the band's bottom is -|marginBottom|
    };
    for (const auto& c : cases) {
        const CameraView fitted = FitBoardView(c.view, c.board, c.top, c.bottom);
        const Extent tiles = TilesOf(fitted, c.board, c.top, c.bottom);
        const float bandBottom = -std::fabs(c.bottom);
        EXPECT_LT(fitted.screenWidth, c.view.screenWidth) << c.view.screenWidth << "x" << c.view.screenHeight;
        EXPECT_EQ(fitted.screenHeight, c.view.screenHeight);
        EXPECT_LE(tiles.top, c.top + 1e-4f);
        EXPECT_GE(tiles.bottom, bandBottom - 1e-4f);
        // As large as fits: one edge touches the band, within a pixel's width.
        const float pixel = 2 * c.view.orthographicSize / static_cast<float>(c.view.screenHeight);
        EXPECT_LT(std::min(c.top - tiles.top, tiles.bottom - bandBottom), 2 * pixel);
        EXPECT_NEAR(tiles.left, -tiles.right, 1e-3f);
    }
}

TEST(FitBoardView, BoardThatFitsKeepsTheRealView) {
    const CameraView phone{5, 1080, 2340};
    for (const MapInfo& board : {Board(3, 3), Board(12, 9), MapInfo{}}) {
        const CameraView fitted = FitBoardView(phone, board, 3.4f, -3.8f);
        EXPECT_EQ(fitted.screenWidth, phone.screenWidth) << board.rowCount();
        EXPECT_EQ(fitted.screenHeight, phone.screenHeight);
    }
}

// A board dealt for a tall phone, played later in a squat desktop window
// (the saved board stays whatever the window does).
TEST(FitBoardView, GameSceneInASquatWindowKeepsTilesBetweenTheBarsAndPlayable) {
    GameSceneHarness harness(800, 900);
    ASSERT_TRUE(harness.Start());
    SetCameraView({5, 1080, 2340});
    GameDataManager::PreloadGameMap(75);
    ASSERT_TRUE(harness.StartLevel(75));
    GameSceneManager* game = harness.manager();
    ASSERT_GE(game->rowCount(), 12);
    EXPECT_LT(game->layoutView().screenWidth, 800);
    for (const LiveBlockInfo* tile : harness.LiveTiles()) {
        EXPECT_LE(tile->rect.y + tile->rect.height, game->marginTop + 1e-4f) << tile->ToString();
        EXPECT_GE(tile->rect.y, -std::fabs(game->marginBottom) - 1e-4f) << tile->ToString();
    }
    const std::optional<TilePair> found = harness.FindPair(true);
    ASSERT_TRUE(found);  // the outer tiles of so large a board always have partners
    const TilePair pair = *found;
    const PointPath path = game->CheckToPointCanRemove(harness.Cell(pair.a), harness.Cell(pair.b));
    const auto vertices = game->LineVertices(path);
    ASSERT_FALSE(vertices.empty());
    EXPECT_NEAR(vertices.front().x, harness.Cell(pair.a).cellCentre().x, 1e-4f);
    EXPECT_NEAR(vertices.front().y, harness.Cell(pair.a).cellCentre().y, 1e-4f);
    EXPECT_NEAR(vertices.back().y, harness.Cell(pair.b).cellCentre().y, 1e-4f);
    harness.PlayPair(pair);
    EXPECT_TRUE(harness.Cell(pair.a).removed);
    EXPECT_TRUE(harness.Cell(pair.b).removed);
}

}  // namespace
}  // namespace PZMGame::testing
