#pragma once
// The connection rule: two tiles with the same animal go together when a path
// of at most three straight segments joins them through empty cells, the empty
// ring around the grid included.
//
// The search order is fixed, and so is the path it returns: straight before one
// corner before two corners; for one corner, the corner on a's row before the
// corner on a's column; for two corners, second corners found from b walking
// right, then left, then down, then up, each nearest first. Ends are accepted
// whatever they hold, so the straight and one-corner tests also serve between a
// tile and an empty point.
//
// Every emptiness question goes through flagByPoint, which writes a trace line
// per cell it reads while the debug log is on. The searches below ask the same
// questions in the same order as building the candidate lists would, but build
// no list until a path is found: the automatic match tries every pair of a board
// and must stay fast.
//
// All functions take either rows of cells (the live board) or any BoardView.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/log.h"
#include "logic/board.h"
#include "logic/board_view.h"

namespace PZMGame {

// The points from firstNum to secondNum inclusive, counting up when firstNum <
// secondNum and down otherwise. coordinateY true: stirlessNum is the y of every
// point, (i, stirlessNum); false: it is the x, (stirlessNum, i).
PointPath rangeListTwoPoint(int firstNum, int secondNum, int stirlessNum, bool coordinateY);

namespace connection_detail {

template <BoardView Board>
BlockType Flag(const Board& board, GridPoint point) {
    if (point.x < 0 || point.y < 0 || point.x >= board.colCount() || point.y >= board.rowCount())
        return BlockType_None;
    if (base::DebugLogEnabled()) base::DebugLog(base::Format("x-->{0}y---{1}", point.x, point.y));
    return static_cast<BlockType>(board.blockTypeAt(point.x, point.y));
}

// The straight test without its list: true when a and b share a row or column
// and no tile lies strictly between them.
template <BoardView Board>
bool StraightClear(const Board& board, GridPoint a, GridPoint b) {
    if (a.x != b.x && a.y != b.y) return false;
    const bool alongRow = a.y == b.y;
    const int from = alongRow ? a.x : a.y;
    const int to = alongRow ? b.x : b.y;
    const int step = from < to ? 1 : -1;
    for (int i = from; i != to; i += step) {
        const GridPoint point = alongRow ? GridPoint{i, a.y} : GridPoint{a.x, i};
        if (point == a || point == b) continue;
        if (Flag(board, point) == BlockType_Fill) return false;
    }
    return true;
}

// The one-corner test without its list: the corner that works, if any.
template <BoardView Board>
std::optional<GridPoint> OneCorner(const Board& board, GridPoint a, GridPoint b) {
    for (const GridPoint corner : {GridPoint{b.x, a.y}, GridPoint{a.x, b.y}}) {
        if (Flag(board, corner) != BlockType_None) continue;
        if (StraightClear(board, a, corner) && StraightClear(board, corner, b)) return corner;
    }
    return std::nullopt;
}

// Number of empty points met walking from point (excluded) in one direction, up
// to and including flag when positive, down to and including -1 otherwise.
template <BoardView Board>
int WalkLength(const Board& board, GridPoint point, bool coordinateY, bool positive, int flag) {
    const int start = coordinateY ? point.y : point.x;
    const int step = positive ? 1 : -1;
    int count = 0;
    for (int i = start + step; positive ? i <= flag : i >= -1; i += step) {
        const GridPoint next = coordinateY ? GridPoint{point.x, i} : GridPoint{i, point.y};
        if (Flag(board, next) != BlockType_None) break;
        ++count;
    }
    return count;
}

struct TwoCorners {
    GridPoint first;   // the corner after a
    GridPoint second;  // the point reached straight from b
};

template <BoardView Board>
std::optional<TwoCorners> TwoCornerSearch(const Board& board, GridPoint a, GridPoint b, int colMax,
                                          int rowMax) {
    struct Walk {
        bool coordinateY;
        bool positive;
        int flag;
    };
    const std::array<Walk, 4> walks{
        {{false, true, colMax}, {false, false, colMax}, {true, true, rowMax}, {true, false, rowMax}}};
    std::array<int, 4> lengths{};
    for (std::size_t w = 0; w < walks.size(); ++w)
        lengths[w] = WalkLength(board, b, walks[w].coordinateY, walks[w].positive, walks[w].flag);
    for (std::size_t w = 0; w < walks.size(); ++w) {
        const int step = walks[w].positive ? 1 : -1;
        for (int k = 1; k <= lengths[w]; ++k) {
            const GridPoint candidate =
                walks[w].coordinateY ? GridPoint{b.x, b.y + step * k} : GridPoint{b.x + step * k, b.y};
            if (auto corner = OneCorner(board, a, candidate)) return TwoCorners{*corner, candidate};
        }
    }
    return std::nullopt;
}

// Appends the points of `tail` that `path` does not hold yet, in order.
void AppendNew(PointPath& path, const PointPath& tail);

PointPath StraightPath(GridPoint a, GridPoint b);
PointPath OneCornerPath(GridPoint a, GridPoint corner, GridPoint b);
PointPath TwoCornerPath(GridPoint a, TwoCorners corners, GridPoint b);

}  // namespace connection_detail

// The cell type at a point; the empty ring and anything further out read as
// BlockType_None without touching the grid.
template <class Board>
BlockType flagByPoint(const Board& board, GridPoint point) {
    return connection_detail::Flag(ViewOf(board), point);
}

// The empty points met walking from point (excluded) along x (coordinateY
// false) or y (true), towards larger values up to flag when positive, towards
// smaller ones down to -1 otherwise, nearest first.
template <class Board>
PointPath findNeighborPointList(const Board& board, GridPoint point, bool coordinateY, bool positive,
                                int flag) {
    const int count = connection_detail::WalkLength(ViewOf(board), point, coordinateY, positive, flag);
    const int step = positive ? 1 : -1;
    PointPath points;
    for (int k = 1; k <= count; ++k)
        points.push_back(coordinateY ? GridPoint{point.x, point.y + step * k}
                                     : GridPoint{point.x + step * k, point.y});
    return points;
}

template <class Board>
PointPath matchNoCorner(const Board& board, GridPoint firstPoint, GridPoint secondPoint) {
    if (!connection_detail::StraightClear(ViewOf(board), firstPoint, secondPoint)) return {};
    return connection_detail::StraightPath(firstPoint, secondPoint);
}

template <class Board>
PointPath matchOneCorner(const Board& board, GridPoint firstPoint, GridPoint secondPoint) {
    auto corner = connection_detail::OneCorner(ViewOf(board), firstPoint, secondPoint);
    if (!corner) return {};
    return connection_detail::OneCornerPath(firstPoint, *corner, secondPoint);
}

// maxRow takes no part; colMax and rowMax are the column and row counts.
template <class Board>
PointPath matchTwoCorner(const Board& board, GridPoint firstPoint, GridPoint secondPoint, int maxRow,
                         int colMax, int rowMax) {
    (void)maxRow;
    auto corners = connection_detail::TwoCornerSearch(ViewOf(board), firstPoint, secondPoint, colMax, rowMax);
    if (!corners) return {};
    return connection_detail::TwoCornerPath(firstPoint, *corners, secondPoint);
}

// True when a and b can be joined (animals aside): the answer of ConnectionPath
// without building the path.
template <class Board>
bool CanConnect(const Board& board, GridPoint a, GridPoint b) {
    const auto& view = ViewOf(board);
    return connection_detail::StraightClear(view, a, b) || connection_detail::OneCorner(view, a, b) ||
           connection_detail::TwoCornerSearch(view, a, b, view.colCount(), view.rowCount());
}

// The path the rule picks between points a and b (animals aside), or empty.
template <class Board>
PointPath ConnectionPath(const Board& board, GridPoint a, GridPoint b) {
    const auto& view = ViewOf(board);
    if (auto path = matchNoCorner(view, a, b); !path.empty()) return path;
    if (auto path = matchOneCorner(view, a, b); !path.empty()) return path;
    return matchTwoCorner(view, a, b, view.rowCount(), view.colCount(), view.rowCount());
}

// The path from block1 to block2 when they show the same animal and can be
// joined, else empty. Two absent names count as equal.
template <class Board, class Cell>
PointPath CheckToPointCanRemove(const Board& board, const Cell& block1, const Cell& block2) {
    if (block1.animationName != block2.animationName) return {};
    PointPath path = ConnectionPath(board, block1.blockIndex, block2.blockIndex);
    if (base::DebugLogEnabled())
        for (const GridPoint& point : path)
            base::DebugLog(base::Format("路径:X->{0} Y->{1}", point.x, point.y));
    return path;
}

}  // namespace PZMGame
