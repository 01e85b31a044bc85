/*
 * Pins down the rule that joins two tiles by a path of at most two turns through empty cells,
 * which may use the one-cell ring around the board. Hand-drawn boards fix exact paths, a
 * breadth-first search confirms on random boards when a path exists, and a plainly written second
 * search must match both the path and the cells read. Reads of board cells are logged, so the
 * captured log serves as the record of the search order. Paths are mostly compared as text through
 * Show.
 */
#include "logic/connection_rule.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/log.h"
#include "bench/logic/bfs_path_search.h"
#include "logic/filled_grid.h"
#include "logic/random_source.h"
#include "tests/logic/board_pictures.h"

namespace PZMGame {
namespace {
using testing::Cell;
using testing::LiveBoard;

// Text makes a failed comparison print its points, and "none" keeps an empty path visible in the
// message.
std::string Show(const PointPath& path) {
    std::string text;
    for (const auto& p : path) text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return text.empty() ? "none" : text;
}

struct PathCase {
    const char* name;
    std::vector<std::string> picture;
    GridPoint a, b;
    PointPath expected;  // empty: no path
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }
};

class CheckToPointCanRemoveCases : public ::testing::TestWithParam<PathCase> {};

TEST_P(CheckToPointCanRemoveCases, ReturnsThePathOfTheFixedSearchOrder) {
    const auto& c = GetParam();
    const BlockRows board = LiveBoard(c.picture);
    const PointPath path = CheckToPointCanRemove(board, Cell(board, c.a), Cell(board, c.b));
    EXPECT_EQ(Show(path), Show(c.expected));
    // A compact grid of the same pattern gives the same answer, and CanConnect agrees.
    const FilledGrid grid = FilledGrid::FromRows(board);
    // The compact grid knows filled from empty but not the animals. For "AB.." it would join the
    // two neighbours that the full rule refuses, so pairs of different animals are left out here.
    if (Cell(board, c.a).animationName == Cell(board, c.b).animationName) {
        EXPECT_EQ(Show(ConnectionPath(grid, c.a, c.b)), Show(c.expected));
        EXPECT_EQ(CanConnect(grid, c.a, c.b), !c.expected.empty());
    }
}

// The expected paths depend on the order of attempts: straight, then the corner in a's row, then
// the one in a's column, then two corners with the second sought right, left, below and above b.
// In AlongTheLeftRing the cell right of b holds E, so (-1,2) on the left is taken, and a reaches
// it through its row corner (-1,0).
INSTANTIATE_TEST_SUITE_P(
    Paths, CheckToPointCanRemoveCases,
    ::testing::Values(
        PathCase{"DifferentAnimalsNeverJoin", {"AB.."}, {0, 0}, {1, 0}, {}},
        PathCase{"NeighboursInARow", {"....", "....", ".AA."}, {1, 2}, {2, 2}, {{1, 2}, {2, 2}}},
        PathCase{"SameRowThroughAGap", {"A..A", "BCDE"}, {0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        PathCase{"SameColumnUpward", {"A", ".", "A"}, {0, 2}, {0, 0}, {{0, 2}, {0, 1}, {0, 0}}},
        // Straight is blocked and both one-corner candidates are the tiles themselves, so
        // the ring above the board carries the path.
        PathCase{"StraightBlockedGoesAround",
                 {"A.CA", "BDEF"},
                 {0, 0},
                 {3, 0},
                 {{0, 0}, {0, -1}, {1, -1}, {2, -1}, {3, -1}, {3, 0}}},
        PathCase{"OneCornerOnARowFirst", {"A.", ".A"}, {0, 0}, {1, 1}, {{0, 0}, {1, 0}, {1, 1}}},
        PathCase{
            "OneCornerOnAColumnWhenRowCornerIsATile", {"AB", ".A"}, {0, 0}, {1, 1}, {{0, 0}, {0, 1}, {1, 1}}},
        PathCase{"AroundTheTopEdge",
                 {"ABA.", "..C."},
                 {0, 0},
                 {2, 0},
                 {{0, 0}, {0, -1}, {1, -1}, {2, -1}, {2, 0}}},
        PathCase{"AlongTheLeftRing",
                 {"AB", "CD", "AE"},
                 {0, 0},
                 {0, 2},
                 {{0, 0}, {-1, 0}, {-1, 1}, {-1, 2}, {0, 2}}},
        PathCase{"AlongTheRightRing",
                 {"BA", "CD", "EA"},
                 {1, 0},
                 {1, 2},
                 {{1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}}},
        PathCase{
            "AlongTheBottomRing", {"BCD", "AEA"}, {0, 1}, {2, 1}, {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}}},
        // Both the second corner right of b and the one below it work: rightward wins.
        PathCase{"TwoCornersRightwardBeforeDownward",
                 {"A...", ".XX.", ".XA.", "...."},
                 {0, 0},
                 {2, 2},
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}}},
        // Leftward from b is tried before downward when nothing on the right works.
        PathCase{"TwoCornersLeftwardWhenRightFails",
                 {"A.X.", "Y.A.", "...."},
                 {0, 0},
                 {2, 1},
                 {{0, 0}, {1, 0}, {1, 1}, {2, 1}}},
        PathCase{"TwoCornersInsideTheGrid",
                 {"AB..", ".CDA", "...."},
                 {0, 0},
                 {3, 1},
                 {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {3, 1}}},
        PathCase{"WalledInNoPath", {"EEEEE", "EAFAE", "EEEEE"}, {1, 1}, {3, 1}, {}},
        PathCase{"ThreeCornersNeededNoPath", {"A.B", "BBB", "B.A"}, {0, 0}, {2, 2}, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(CheckToPointCanRemove, RemovedTileCountsAsEmpty) {
    BlockRows board = LiveBoard({"ABA"});
    // The ring cell right of the second A, (3,0), is tried first, but a's row to it runs through
    // B. The cell to the left is B itself, so (2,1) below is the first that works, through the
    // corner (0,1).
    EXPECT_EQ(Show(CheckToPointCanRemove(board, Cell(board, {0, 0}), Cell(board, {2, 0}))),
              "(0,0)(0,1)(1,1)(2,1)(2,0)");  // below the board: downward before upward
    testing::RemoveTile(board, {1, 0});
    EXPECT_EQ(flagByPoint(board, {1, 0}), BlockType_None);
    EXPECT_TRUE(Cell(board, {1, 0}).removed);
    EXPECT_EQ(Show(CheckToPointCanRemove(board, Cell(board, {0, 0}), Cell(board, {2, 0}))),
              "(0,0)(1,0)(2,0)");
}

TEST(CheckToPointCanRemove, LogsEveryPathPointOnlyOnSuccess) {
    const BlockRows board = LiveBoard({"A.", "BA"});
    base::ScopedLogCapture log;
    CheckToPointCanRemove(board, Cell(board, {0, 0}), Cell(board, {1, 1}));
    std::vector<std::string> pathLines;
    for (const auto& line : log.lines())
        if (line.starts_with("路径")) pathLines.push_back(line);
    EXPECT_EQ(pathLines, (std::vector<std::string>{"路径:X->0 Y->0", "路径:X->1 Y->0", "路径:X->1 Y->1"}));
    // The trace of cells read comes first: (1,0) is the row corner, read once as the
    // corner itself (the two short segments have no inner cells).
    EXPECT_EQ(log.lines().front(), "x-->1y---0");

    log.Clear();
    // The tiles at (1,1) and (1,3) have B on all four sides, so neither a straight run nor any
    // corner is open.
    const BlockRows walled = LiveBoard({"BBB", "BAB", "BBB", "BAB", "BBB"});
    EXPECT_TRUE(CheckToPointCanRemove(walled, Cell(walled, {1, 1}), Cell(walled, {1, 3})).empty());
    EXPECT_FALSE(log.Contains("路径"));
}

// A trace of its own sees what the rule read and found, without the log; no
// trace keeps the log quiet even while it is on.
TEST(CheckToPointCanRemove, ReportsCellsReadAndThePathToItsTrace) {
    // The trace is taken by its shape: these two member functions are what the rule calls, with no
    // base class needed.
    struct Recorder {
        std::vector<GridPoint> read;
        PointPath found;
        void CellRead(GridPoint p) { read.push_back(p); }
        void PathFound(const PointPath& path) { found = path; }
    };
    const BlockRows board = LiveBoard({"A.", "BA"});
    base::ScopedLogCapture log;
    Recorder recorder;
    EXPECT_EQ(Show(CheckToPointCanRemove(board, Cell(board, {0, 0}), Cell(board, {1, 1}), recorder)),
              "(0,0)(1,0)(1,1)");
    EXPECT_EQ(Show(recorder.read), "(1,0)");
    EXPECT_EQ(Show(recorder.found), "(0,0)(1,0)(1,1)");

    const BlockRows walled = LiveBoard({"BBB", "BAB", "BBB", "BAB", "BBB"});
    Recorder blocked;
    EXPECT_TRUE(CheckToPointCanRemove(walled, Cell(walled, {1, 1}), Cell(walled, {1, 3}), blocked).empty());
    // A failed search still reports the cells it read; only the path report is missing.
    EXPECT_FALSE(blocked.read.empty());
    EXPECT_TRUE(blocked.found.empty());

    EXPECT_TRUE(CanConnect(board, {0, 0}, {1, 1}, NoTrace{}));
    EXPECT_TRUE(CheckToPointCanRemove(walled, Cell(walled, {1, 1}), Cell(walled, {1, 3}), NoTrace{}).empty());
    // The capture has been open since before the first Recorder call, so this covers the calls
    // with a Recorder as well as those with NoTrace.
    EXPECT_TRUE(log.lines().empty());
}

TEST(FlagByPoint, RingAndBeyondReadEmptyWithoutTrace) {
    const BlockRows board = LiveBoard({"AB", "CD"});
    base::ScopedLogCapture log;
    // On this two by two board the valid indexes are 0 and 1, so -1 and 2 are the ring on either
    // side.
    for (GridPoint p :
         {GridPoint{-1, 0}, GridPoint{2, 0}, GridPoint{0, -1}, GridPoint{0, 2}, GridPoint{-1, -1}})
        EXPECT_EQ(flagByPoint(board, p), BlockType_None) << p.x << "," << p.y;
    EXPECT_TRUE(log.lines().empty());
    // A read inside the board is the contrast: it leaves exactly one line.
    EXPECT_EQ(flagByPoint(board, {1, 0}), BlockType_Fill);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"x-->1y---0"});
}

// The third argument is the coordinate that stays fixed, and the flag tells whether the run goes
// along x (true) or y (false). Both ends are included, so equal ends give one point rather than
// none.
TEST(RangeListTwoPoint, CountsUpOrDownAndFixesTheOtherAxis) {
    EXPECT_EQ(Show(rangeListTwoPoint(1, 3, 7, true)), "(1,7)(2,7)(3,7)");
    EXPECT_EQ(Show(rangeListTwoPoint(3, 1, 7, false)), "(7,3)(7,2)(7,1)");
    EXPECT_EQ(Show(rangeListTwoPoint(4, 4, 0, true)), "(4,0)");
}

// The first flag picks the column instead of the row, the second the increasing direction. The
// last argument is the column or row count, which is also the index of the far ring cell: with 5
// columns, (5,1) is still included. Walking the other way ends at -1 whatever that argument is.
TEST(FindNeighborPointList, StopsBeforeTheFirstTileAndAtTheRing) {
    const BlockRows board = LiveBoard({"A...B", "....."});
    EXPECT_EQ(Show(findNeighborPointList(board, {0, 0}, false, true, 5)), "(1,0)(2,0)(3,0)");
    EXPECT_EQ(Show(findNeighborPointList(board, {0, 0}, false, false, 5)), "(-1,0)");
    EXPECT_EQ(Show(findNeighborPointList(board, {4, 1}, false, true, 5)), "(5,1)");
    EXPECT_EQ(Show(findNeighborPointList(board, {0, 1}, true, true, 2)), "(0,2)");
    EXPECT_EQ(Show(findNeighborPointList(board, {2, 1}, true, false, 2)), "(2,0)(2,-1)");
}

// With the corner on b, the second leg is the single point (3,0), which the first leg already
// holds; it must appear only once.
TEST(MatchOneCorner, ACornerEqualToAnEmptyEndGivesTheStraightPath) {
    const BlockRows board = LiveBoard({"A..."});
    // b = (3,0) is empty: the row corner (3,0) is b itself.
    EXPECT_EQ(Show(matchOneCorner(board, {0, 0}, {3, 0})), "(0,0)(1,0)(2,0)(3,0)");
    // Between two tiles of one row both corners are the tiles themselves: no path.
    const BlockRows pair = LiveBoard({"A.A"});
    EXPECT_TRUE(matchOneCorner(pair, {0, 0}, {2, 0}).empty());
}

TEST(ConnectionRule, PathsStayWithinTheRingAndNeverRepeatAPoint) {
    // Every same-animal pair of a crowded board: whatever path comes back starts at
    // a, ends at b, holds no point twice and never leaves the one-cell ring.
    const BlockRows board = LiveBoard({"AB.CA", "C.AB.", "BAC.B", ".CBA."});
    const int cols = 5, rows = 4;
    for (int i = 0; i < cols * rows; ++i)
        for (int j = 0; j < cols * rows; ++j) {
            // Numbers cells row by row: with 5 columns, i = 7 is (2,1).
            const GridPoint a{i % cols, i / cols}, b{j % cols, j / cols};
            if (i == j || Cell(board, a).blockType != BlockType_Fill ||
                Cell(board, b).blockType != BlockType_Fill)
                continue;
            const PointPath path = CheckToPointCanRemove(board, Cell(board, a), Cell(board, b));
            // Pairs of different animals also come back empty, so they drop out here together with
            // blocked pairs.
            if (path.empty()) continue;
            EXPECT_EQ(path.front(), a);
            EXPECT_EQ(path.back(), b);
            for (std::size_t k = 0; k < path.size(); ++k) {
                // The ring adds one cell on each side, so -1 and the column or row count itself
                // are both allowed.
                EXPECT_GE(path[k].x, -1);
                EXPECT_LE(path[k].x, cols);
                EXPECT_GE(path[k].y, -1);
                EXPECT_LE(path[k].y, rows);
                for (std::size_t m = k + 1; m < path.size(); ++m) EXPECT_NE(path[k], path[m]) << Show(path);
            }
        }
}

// Number of heading changes along a path whose consecutive points share a row
// or a column; -1 when two consecutive points share neither.
int Turns(const PointPath& path) {
    // The heading -1 means no step has been taken yet, so the first step never counts as a turn.
    // For (0,0)(1,0)(1,1) the headings are 0 and then 2, which makes one turn.
    int turns = 0, heading = -1;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const GridPoint from = path[i - 1], to = path[i];
        if (from.x != to.x && from.y != to.y) return -1;
        // 0 is right, 1 left, 2 down and 3 up, as y grows downward.
        const int now = from.x != to.x ? (to.x > from.x ? 0 : 1) : (to.y > from.y ? 2 : 3);
        if (heading >= 0 && now != heading) ++turns;
        heading = now;
    }
    return turns;
}

TEST(ConnectionRule, AgreesWithABreadthFirstSearchOnRandomBoards) {
    // The fixed search order must find a path exactly when one with at most two
    // turns exists, and the path it returns must be one: straight runs through
    // empty cells only, inside the ring.
    ShuffleRandom random(99);
    bench::BfsPathSearch search;
    for (int board = 0; board < 300; ++board) {
        // Sizes run from 1 to 8, so boards of a single row or column, where the ring matters most,
        // come up too.
        const int cols = 1 + static_cast<int>(UniformBelow(random, 8));
        const int rows = 1 + static_cast<int>(UniformBelow(random, 8));
        // Gives 30 to 89 percent filled, which ranges from open boards to crowded ones.
        const std::uint64_t fillPercent = 30 + UniformBelow(random, 60);
        FilledGrid grid(cols, rows);
        std::vector<GridPoint> tiles;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x)
                if (UniformBelow(random, 100) < fillPercent) {
                    grid.set(x, y, BlockType_Fill);
                    tiles.push_back({x, y});
                }
        // The grid carries no animals, so every two tiles count as a pair. Both orders are tried
        // because the search is not symmetric: it looks for the second corner from b.
        for (GridPoint a : tiles)
            for (GridPoint b : tiles) {
                if (a == b) continue;
                const PointPath path = ConnectionPath(grid, a, b);
                // Only the existence of a path is compared, since the two searches may choose
                // different routes.
                ASSERT_EQ(!path.empty(), !search.Find(grid, a, b).empty())
                    << "board " << board << " from " << Show({a}) << " to " << Show({b});
                ASSERT_EQ(CanConnect(grid, a, b), !path.empty());
                if (path.empty()) continue;
                const int turns = Turns(path);
                // Turns gives -1 for a diagonal step, so this rejects broken paths before the
                // upper limit is checked.
                ASSERT_GE(turns, 0) << Show(path);
                ASSERT_LE(turns, 2) << Show(path);
                // The first and last points are the filled tiles themselves, so only the points
                // between them must be empty. A path of two neighbours has none.
                for (std::size_t k = 1; k + 1 < path.size(); ++k)
                    ASSERT_EQ(flagByPoint(grid, path[k]), BlockType_None) << Show(path);
            }
    }
}

// The search written the plain way, building every candidate list before using
// it, as a reference for both the path and the cells the search reads.
struct ListBuildingSearch {
    // Held by reference, so the grid must outlive the search.
    const FilledGrid& grid;

    // Every cell this search looks at goes through flagByPoint, which logs reads inside the board.
    // That is what makes its order of reading comparable.
    BlockType Flag(GridPoint p) const { return flagByPoint(grid, p); }

    // Gives the whole run from a to b with both ends, or nothing when they share no row or column
    // or a tile stands between them. When a equals b the run is that one point.
    PointPath NoCorner(GridPoint a, GridPoint b) const {
        if (a.x != b.x && a.y != b.y) return {};
        const PointPath candidates =
            a.y == b.y ? rangeListTwoPoint(a.x, b.x, a.y, true) : rangeListTwoPoint(a.y, b.y, a.x, false);
        PointPath accepted;
        for (GridPoint p : candidates) {
            // The ends are accepted before Flag is called, so they are never read and may be
            // tiles. The first tile met ends the run, and the cells beyond it stay unread.
            if (!(p == a || p == b || Flag(p) != BlockType_Fill)) return {};
            accepted.push_back(p);
        }
        return accepted;
    }

    // Joins two legs that share their corner: (0,0)(1,0) followed by (1,0)(1,1) becomes three
    // points, not four.
    static void AppendNew(PointPath& path, const PointPath& tail) {
        for (GridPoint p : tail)
            if (std::find(path.begin(), path.end(), p) == path.end()) path.push_back(p);
    }

    PointPath OneCorner(GridPoint a, GridPoint b) const {
        // The corner in a's row comes before the one in a's column; swapping them would change
        // which path wins when both are open.
        for (GridPoint c : {GridPoint{b.x, a.y}, GridPoint{a.x, b.y}}) {
            // The corner is read before either leg because NoCorner accepts its ends unread. A
            // corner that falls on a filled a or b is rejected here too.
            if (Flag(c) != BlockType_None) continue;
            const PointPath first = NoCorner(a, c);
            if (first.empty()) continue;
            // Built only once the first leg is clear, so a blocked first leg causes no reads on
            // the second.
            const PointPath second = NoCorner(c, b);
            if (second.empty()) continue;
            PointPath path;
            AppendNew(path, first);
            AppendNew(path, second);
            return path;
        }
        return {};
    }

    PointPath Neighbours(GridPoint point, bool coordinateY, bool positive, int flag) const {
        PointPath points;
        const int step = positive ? 1 : -1;
        // Starts beside the point, not on it. Going up, the last index is flag, the far ring cell;
        // going down, it is -1 and flag is not used.
        for (int i = (coordinateY ? point.y : point.x) + step; positive ? i <= flag : i >= -1; i += step) {
            const GridPoint p = coordinateY ? GridPoint{point.x, i} : GridPoint{i, point.y};
            if (Flag(p) != BlockType_None) break;
            points.push_back(p);
        }
        return points;
    }

    PointPath TwoCorner(GridPoint a, GridPoint b) const {
        const int cols = grid.colCount(), rows = grid.rowCount();
        // Collects the empty cells in straight sight of b as second corners. All four directions
        // are walked before any candidate is tried, so these reads come ahead of those made by
        // OneCorner.
        PointPath candidates = Neighbours(b, false, true, cols);
        // A braced list is evaluated left to right, which fixes the reads as left, down, up after
        // the rightward walk above. Within each direction the cells nearest b come first.
        for (const PointPath& more : {Neighbours(b, false, false, cols), Neighbours(b, true, true, rows),
                                      Neighbours(b, true, false, rows)})
            candidates.insert(candidates.end(), more.begin(), more.end());
        for (GridPoint p : candidates) {
            // When p lies in a's row or column, its corner can be p itself, so this also covers a
            // plain straight run to p.
            const PointPath middle = OneCorner(a, p);
            if (middle.empty()) continue;
            PointPath path{a};
            AppendNew(path, middle);
            // Only b is added after the second corner. If p is two or more cells from b, the cells
            // between them are not listed, though Neighbours found them empty.
            AppendNew(path, {b});
            return path;
        }
        return {};
    }

    // Each stage runs only when the simpler one found nothing, so a path with fewer corners is
    // preferred and its success saves the later reads.
    PointPath Path(GridPoint a, GridPoint b) const {
        if (auto path = NoCorner(a, b); !path.empty()) return path;
        if (auto path = OneCorner(a, b); !path.empty()) return path;
        return TwoCorner(a, b);
    }
};

TEST(ConnectionRule, ReadsTheSameCellsInTheSameOrderAsBuildingTheLists) {
    ShuffleRandom random(7);
    for (int board = 0; board < 60; ++board) {
        const int cols = 1 + static_cast<int>(UniformBelow(random, 7));
        const int rows = 1 + static_cast<int>(UniformBelow(random, 7));
        FilledGrid grid(cols, rows);
        std::vector<GridPoint> tiles;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x)
                if (UniformBelow(random, 100) < 55) {
                    grid.set(x, y, BlockType_Fill);
                    tiles.push_back({x, y});
                }
        const ListBuildingSearch reference{grid};
        for (GridPoint a : tiles)
            for (GridPoint b : tiles) {
                // A tile is never paired with itself; NoCorner would answer such a pair with a
                // one-point path.
                if (a == b) continue;
                base::ScopedLogCapture expectedLog;
                const PointPath expected = reference.Path(a, b);
                // Copied before the second search runs, so none of its lines can slip into the
                // expected ones.
                const auto expectedLines = expectedLog.lines();
                base::ScopedLogCapture actualLog;
                const PointPath actual = ConnectionPath(grid, a, b);
                ASSERT_EQ(Show(actual), Show(expected)) << "board " << board;
                // Whole logs are compared, so one extra, missing or reordered read fails even when
                // the paths agree. The plain search logs nothing but its reads, so ConnectionPath
                // must not log path points either.
                ASSERT_EQ(actualLog.lines(), expectedLines) << "board " << board << Show({a, b});
            }
    }
}

}  // namespace
}  // namespace PZMGame
