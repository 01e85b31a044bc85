// The connection line's vertices and timeline, and its colour.
#include <cmath>

#include "engine/render/line_renderer.h"
#include "logic/game_data_manager.h"
#include "tests/game/play/game_scene_fixture.h"

namespace PZMGame::testing {
namespace {

// Checks the colour parser as a plain function, then the connection line in a running level. The
// vertex test rebuilds the expected points from the board's margins and tile width and compares
// them with LineVertices. The timeline test draws a line between two points, steps frames and
// finds the line and its burst by object name. Its checks depend on that order, as each one
// continues from the frame the last one reached.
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
    // Half the spare height goes above the grid and half below. With a top of 3, a bottom of -3.6
    // and rows totalling 5 units, 1.6 is spare and begY is 3 - 0.8 = 2.2.
    const float begY = game.marginTop + (game.marginTop + std::fabs(game.marginBottom) -
                                         GameDataManager::BlockWidth(cols) * static_cast<float>(rows)) *
                                            -0.5f;
    // Fractions run from the rect's left and lower edges. A ring cell's vertex is pulled towards
    // the board: column -1 uses 0.8 of its width, column cols only 0.2.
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
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        if (engine::GameObject* burst = engine::GameObject::Find("Explosion")) {
            ++bursts;
            EXPECT_NEAR(burst->position().x, vertices[1].x, 1e-5f);
            EXPECT_EQ(burst->localScale, engine::Vec3(0.2f, 0.2f, 1));
            // Stopping at the first sighting keeps a burst that lives for many frames from being
            // counted again.
            break;
        }
    }
    EXPECT_EQ(bursts, 1) << "a burst at the line's end after its short hold";
    // The two waits add up to 0.5 s and 0.7 s, either side of the 0.6 s clearing time.
    Wait(0.5f);
    EXPECT_TRUE(line);
    Wait(0.2f);
    EXPECT_FALSE(line) << "cleared 0.6 s after the burst";
    EXPECT_EQ(engine::GameObject::Find("Explosion"), nullptr) << "bursts last 0.5 s";
}

}  // namespace
}  // namespace PZMGame::testing
