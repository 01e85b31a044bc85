// The connection line's vertices and timeline, and its colour.
#include <cmath>

#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "logic/game_data_manager.h"
#include "tests/game/play/game_scene_fixture.h"

namespace PZMGame::testing {
namespace {

// Both hex cases, with or without '#', must parse alike; six digits leave alpha at 1, while a
// fourth pair sets it, so "80" gives 128 / 255.
TEST(LineColour, HexTextWithOrWithoutHashAndAlpha) {
    const engine::Color pink{253 / 255.0f, 114 / 255.0f, 144 / 255.0f, 1};
    for (const char* text : {"FD7290", "#FD7290", "FD7290FF", "#fd7290ff"})
        EXPECT_EQ(GameSceneManager::ToColor(text), pink) << text;
    EXPECT_FLOAT_EQ(GameSceneManager::ToColor("FD729080").a, 128 / 255.0f);
}

TEST_F(GameSceneTest, LineVerticesSitInCellsAndJustBesideTheBoardOnTheRing) {
    StartLevel(12);
    GameSceneManager& game = *manager();
    const int cols = game.mapInfo.colCount();
    const int rows = game.mapInfo.rowCount();
    // Top edge of the centred board: half of the height left over between the margins is taken off
    // marginTop. With margins 3 and -4 and a board 5 high, 2 is left over and begY is 3 - 1 = 2.
    // BlockWidth serves as the row height because cells are square.
    const float begY = game.marginTop + (game.marginTop + std::fabs(game.marginBottom) -
                                         GameDataManager::BlockWidth(cols) * static_cast<float>(rows)) *
                                            -0.5f;
    // fx and fy are fractions of the cell's rect, measured from its left and bottom edges. On the
    // ring the vertex lies 0.2 of a cell from the board: column -1 uses 0.8, near its right edge,
    // and row -1, above the board, uses 0.2, near its bottom edge.
    const struct {
        GridPoint point;
        float fx, fy;
    } cases[] = {{{-1, 2}, 0.8f, 0.5f},
                 {{cols, 2}, 0.2f, 0.5f},
                 {{2, -1}, 0.5f, 0.2f},
                 {{2, rows}, 0.5f, 0.8f},
                 {{1, 1}, 0.5f, 0.5f}};
    for (const auto& c : cases) {
        const Rect rect = GameDataManager::BlockRectByRowCol(c.point, game.mapInfo, begY);
        const auto vertex = game.LineVertices({c.point}).front();
        EXPECT_NEAR(vertex.x, rect.x + c.fx * rect.width, 1e-5f) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(vertex.y, rect.y + c.fy * rect.height, 1e-5f) << c.point.x << "," << c.point.y;
    }
    // Inside the grid the vertex is the centre of the tile drawn there.
    const LiveBlockInfo* tile = LiveTiles().front();
    const auto centre = game.LineVertices({tile->blockIndex}).front();
    EXPECT_NEAR(centre.x, tile->cellCentre().x, 1e-5f);
    EXPECT_NEAR(centre.y, tile->cellCentre().y, 1e-5f);
}

TEST_F(GameSceneTest, ShortLineGrowsHoldsBurstsAndClears) {
    StartLevel(12);
    const LiveBlockInfo* tile = LiveTiles().front();
    const GridPoint a = tile->blockIndex;
    const GridPoint b{a.x, -1};  // straight up to the ring: two vertices
    manager()->drawAnimationLine({a, b});
    // Held as an ObjectRef because it tests false once the object is destroyed, which the last
    // checks of this test rely on.
    engine::ObjectRef line = engine::GameObject::Find("lineAnimation");
    ASSERT_TRUE(line);
    auto* renderer = line->GetComponent<engine::LineRenderer>();
    EXPECT_FLOAT_EQ(renderer->widthMultiplier, 0.1f);
    EXPECT_EQ(renderer->numCornerVertices, 5);
    EXPECT_EQ(renderer->numCapVertices, 5);
    const auto vertices = manager()->LineVertices({a, b});
    EXPECT_EQ(renderer->GetPosition(1), vertices[0]) << "collapsed onto the first tile at first";
    Frames(3);
    EXPECT_EQ(renderer->GetPosition(1), vertices[1]) << "grown within a few frames";
    int bursts = 0;
    // Looks after every frame, ten at most, and stops at the first burst, so the waits below count
    // from the frame in which it was seen. The break also means bursts can only end as 0 or 1.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        if (engine::GameObject* burst = engine::GameObject::Find("Explosion")) {
            ++bursts;
            EXPECT_NEAR(burst->position().x, vertices[1].x, 1e-5f);
            EXPECT_EQ(burst->localScale, engine::Vec3(0.2f, 0.2f, 1));
            break;
        }
    }
    EXPECT_EQ(bursts, 1) << "a burst at the line's end after its short hold";
    // The two waits are 30 and 12 frames, so they bracket the clearing time: the line is still
    // there at 0.5 s and gone at 0.7 s.
    Wait(0.5f);
    EXPECT_TRUE(line);
    Wait(0.2f);
    EXPECT_FALSE(line) << "cleared 0.6 s after the burst";
    EXPECT_EQ(engine::GameObject::Find("Explosion"), nullptr) << "bursts last 0.5 s";
}

// One row: two cows at the left, pigs for the rest, so removing the cows
// leaves the level running.
MapInfo CowsThenPigs(int level, int columns) {
    MapInfo board;
    board.gameLevels = level;
    auto& cells = board.m_blockBaseInfoList.emplace_back();
    // An even column count keeps the pigs in pairs: 4 columns give two pigs, 12 give ten.
    for (int col = 0; col < columns; ++col)
        cells.push_back({BlockType_Fill, std::string(col < 2 ? "Cow" : "Pig"), 0, col});
    return board;
}

TEST_F(GameSceneTest, ARemovedPairAnswersPopsBurstsToItsCellSizeAndScores) {
    // Two board widths give two cell sizes, so the size checks below are ratios to the cell or to
    // the resting scale, not fixed lengths.
    for (const int columns : {4, 12}) {
        SCOPED_TRACE(columns);
        // Stored before the level starts, under the same level number, so that the scene shows
        // this board and the cows stand in columns 0 and 1, where the taps go.
        ASSERT_TRUE(GameDataManager::UpdateMapInfo(CowsThenPigs(5, columns)));
        StartLevel(5);
        TapCell({0, 0});
        Wait(0.45f);
        LiveBlockInfo& second = Cell({1, 0});
        // Read before the second tap, since that tap swells the tile and would spoil the baseline.
        const float rest = second.TileScale();
        const float cell = second.rect.width;
        engine::ObjectRef firstView = Cell({0, 0}).tileView();
        engine::ObjectRef secondView = second.tileView();
        TapCell({1, 0});
        Frames(3);
        EXPECT_GT(secondView->localScale.x, rest * 1.05f) << "the pairing tap swells at once";
        // Stops in the very frame of the removal, 30 frames at most, so the waits that follow are
        // timed from it.
        for (int i = 0; i < 30 && !Cell({1, 0}).removed; ++i) Frames(1);
        ASSERT_TRUE(Cell({1, 0}).removed);

        // Both tiles pop: still there, larger, fading.
        Frames(6);
        // Six frames, 0.1 s, after the removal. The resting scale of the second tile serves for
        // both, as they show the same animal in cells of one size.
        for (const engine::ObjectRef& view : {firstView, secondView}) {
            ASSERT_TRUE(view);
            EXPECT_GT(view->localScale.x, rest * 1.05f);
            auto* animal = view->FindChild("animationSpriteRender")->GetComponent<engine::SpriteRenderer>();
            EXPECT_LT(animal->color.a, 0.95f);
        }
        // The burst at the first tile spans about two cells, whatever their size.
        engine::GameObject* burst = engine::GameObject::Find("Explosion");
        ASSERT_NE(burst, nullptr);
        const float across = burst->GetComponentInChildren<engine::SpriteRenderer>()->bounds().width;
        EXPECT_NEAR(across / cell, 1.9f, 0.2f);
        // The pair's score rises from between the two tiles.
        engine::ObjectRef score = engine::GameObject::Find("PairScore");
        ASSERT_TRUE(score);
        // The cells are neighbours, so this midpoint is the edge they share.
        const float between = (Cell({0, 0}).cellCentre().x + Cell({1, 0}).cellCentre().x) / 2;
        EXPECT_NEAR(score->position().x, between, 1e-4f);
        const float low = score->position().y;
        // Brings the time since the removal to 0.4 s: the tiles have vanished, but the score is
        // still rising.
        Wait(0.3f);
        EXPECT_FALSE(firstView) << "popped and gone";
        EXPECT_FALSE(secondView);
        ASSERT_TRUE(score);
        EXPECT_GT(score->position().y, low + cell * 0.3f);
        Wait(0.7f);
        EXPECT_FALSE(score) << "faded and gone";
        // Both passes expect 200, not 400 in the second, because starting the level again begins a
        // new score.
        EXPECT_EQ(manager()->currentScore, 200);
    }
}

}  // namespace
}  // namespace PZMGame::testing
