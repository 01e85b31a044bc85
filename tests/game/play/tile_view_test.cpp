// The tile view on the live board: names, sizes, the selection bubble and its
// pulse, and what the view operations do on empty and removed cells.
#include "base/format.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/play/game_scene_fixture.h"

namespace PZMGame::testing {
namespace {

// Gives null until the tile's first selection, which is what makes the bubble. The cell must still
// have its tile view: a removed or empty cell has none to search.
engine::SpriteRenderer* Bubble(const LiveBlockInfo& cell) {
    engine::GameObject* bubble = cell.tileView()->FindChild("maskLayerSpriteRender");
    return bubble ? bubble->GetComponent<engine::SpriteRenderer>() : nullptr;
}

TEST_F(GameSceneTest, TileViewsSitOnTheirCellsAtTheirSize) {
    StartLevel(12);
    for (const LiveBlockInfo* tile : LiveTiles()) {
        engine::GameObject* view = tile->tileView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->name, base::Format("spirte{0}{1}", tile->blockIndex.x, tile->blockIndex.y));
        // The view's position is the middle of the cell, while rect.x and rect.y are its lower
        // corner values.
        EXPECT_NEAR(view->position().x, tile->rect.x + tile->rect.width / 2, 1e-4f);
        EXPECT_NEAR(view->position().y, tile->rect.y + tile->rect.height / 2, 1e-4f);
        auto* background = view->GetComponent<engine::SpriteRenderer>();
        const float pixels = background->sprite->textureRect.width;
        // A sprite covers one unit per 100 pixels, and the padding is taken off both sides. A cell
        // 1 wide has a padding of 0.02, which leaves 0.96; a 200 pixel sprite is 2 units wide, so
        // its scale is 0.48.
        EXPECT_NEAR(view->localScale.x, (tile->rect.width - 2 * tile->paddingWidth) / (pixels / 100), 1e-5f);
        EXPECT_NEAR(tile->paddingWidth, tile->rect.width * 0.02f, 1e-6f);
        EXPECT_EQ(background->color, engine::Color(0, 0.3137255f, 0.4470588f, 0.7490196f));
        auto* animal = view->FindChild("animationSpriteRender")->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(animal->sprite->name, LiveBlockInfo::AnimalSpritePath(*tile->animationName));
        EXPECT_EQ(animal->sortingOrder, 1);
        EXPECT_EQ(animal->gameObject()->localScale, engine::Vec3(0.98f, 0.98f, 1));
        EXPECT_EQ(view->FindChild("maskLayerSpriteRender"), nullptr)
            << "the bubble comes with the first selection";
    }
    for (const auto& row : manager()->m_blockInfoList)
        for (const LiveBlockInfo& cell : row) {
            if (cell.blockType != BlockType_Fill) {
                EXPECT_FALSE(cell.tileObject) << cell.ToString();
            }
        }
}

TEST_F(GameSceneTest, SelectionBubbleIsMadeOnceAndPulsesTheTile) {
    StartLevel(12);
    LiveBlockInfo& cell = Cell(LiveTiles().front()->blockIndex);
    // The scale at rest, read before the selection starts the pulse, which is measured against it.
    const float rest = cell.tileView()->localScale.x;
    cell.toggleSelected(true);
    ASSERT_NE(Bubble(cell), nullptr);
    EXPECT_TRUE(Bubble(cell)->enabled());
    EXPECT_EQ(Bubble(cell)->sortingOrder, 2);
    float smallest = rest;
    // Half a second covers the whole pulse: down to three quarters of the size and back to rest.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        smallest = std::min(smallest, cell.tileView()->localScale.x);
    }
    EXPECT_NEAR(smallest, 0.75f * rest, 0.01f * rest);
    EXPECT_NEAR(cell.tileView()->localScale.x, rest, 1e-5f);

    engine::SpriteRenderer* first = Bubble(cell);
    // The argument asks for the pulse, not for a state. Each call flips the selection, so this one
    // lets the tile go and the same call below selects it again.
    cell.toggleSelected(false);
    EXPECT_FALSE(cell.selected);
    EXPECT_FALSE(first->enabled());
    Frames(5);
    EXPECT_NEAR(cell.tileView()->localScale.x, rest, 1e-5f) << "no pulse without animation";
    cell.toggleSelected(false);
    EXPECT_TRUE(cell.selected);
    EXPECT_EQ(Bubble(cell), first) << "the same bubble shows again";
    EXPECT_TRUE(first->enabled());
}

TEST_F(GameSceneTest, ViewOperationsLeaveEmptyAndRemovedCellsAlone) {
    StartLevel(12);
    LiveBlockInfo* empty = nullptr;
    for (auto& row : manager()->m_blockInfoList)
        for (auto& cell : row)
            if (!empty && cell.blockType != BlockType_Fill) empty = &cell;
    ASSERT_NE(empty, nullptr);
    empty->fillTexture();
    EXPECT_FALSE(empty->tileObject);

    LiveBlockInfo& tile = Cell(LiveTiles().front()->blockIndex);
    // An ObjectRef turns false when its object is destroyed, where a plain pointer would dangle.
    // BlockDestroy empties the cell at once, but the view itself lives until the frame ends.
    engine::ObjectRef view = tile.tileView();
    tile.BlockDestroy();
    EXPECT_TRUE(tile.removed);
    EXPECT_EQ(tile.blockType, BlockType_None);
    EXPECT_FALSE(tile.animationName);
    EXPECT_FALSE(tile.tileObject);
    // Must do nothing here: the cell has neither a name nor a view to draw.
    tile.UpdateTexture();
    Frames(1);
    EXPECT_FALSE(view) << "destroyed at the end of the frame";
    EXPECT_EQ(manager()->flagByPoint(tile.blockIndex), BlockType_None);
    EXPECT_EQ(manager()->RemovedCount(), 1);
}

TEST(TileView, TextAndBounds) {
    LiveBlockInfo cell;
    cell.blockIndex = {12, 3};
    cell.rect = {1, 2, 0.5f, 0.5f};
    // x is the column and y the row, so {12, 3} reads as row 3, column 12.
    EXPECT_EQ(cell.ToString(), "This block row:3 col:12");
    // The cell spans 1 to 1.5 across and 2 to 2.5 up. The lower edges belong to it and the upper
    // ones do not, so a point on the edge between two neighbours hits just one of them.
    const struct {
        float x, y;
        bool inside;
    } points[] = {
        {1, 2, true}, {1.49f, 2.49f, true}, {1.5f, 2.2f, false}, {1.2f, 2.5f, false}, {0.99f, 2.2f, false}};
    for (const auto& p : points) EXPECT_EQ(cell.checkCurrentBlock({p.x, p.y}), p.inside) << p.x << "," << p.y;
}

}  // namespace
}  // namespace PZMGame::testing
