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
// Every emptiness question goes through flagByPoint, which reports each cell it
// reads inside the grid to a trace; CheckToPointCanRemove reports the path it
// found. The play traces to the debug log (LogTrace, the default); a search
// that is no play action, like the stuck-board scan, passes NoTrace, and tests
// may pass their own recorder. The searches ask the same questions in the same
// order as building the candidate lists would, but build no list until a path
// is found: the automatic match tries every pair of a board and must stay fast.
//
// All functions take either rows of cells (the live board) or any BoardView.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/log.h"
#include "logic/board.h"
#include "logic/board_view.h"

namespace PZMGame {

// The points from firstNum to secondNum inclusive, counting up when firstNum <
// secondNum and down otherwise. coordinateY true: stirlessNum is the y of every
// point, (i, stirlessNum); false: it is the x, (stirlessNum, i).
PointPath rangeListTwoPoint(int firstNum, int secondNum, int stirlessNum, bool coordinateY);

// The rule's trace into the debug log, while it is on: "x-->3y---5" for each
// cell read, "路径:X->3 Y->5" for each point of a path found.
struct LogTrace {
    void CellRead(GridPoint point) const {
        if (base::DebugLogEnabled()) LogCellRead(point);
    }
    void PathFound(const PointPath& path) const {
        if (base::DebugLogEnabled()) LogPath(path);
    }
    static void LogCellRead(GridPoint point);
    static void LogPath(const PointPath& path);
};

// No trace at all.
struct NoTrace {
    void CellRead(GridPoint) const {}
    void PathFound(const PointPath&) const {}
};

namespace connection_detail {

template <BoardView Board, class Trace>
BlockType Flag(const Board& board, GridPoint point, Trace& trace) {
    if (point.x < 0 || point.y < 0 || point.x >= board.colCount() || point.y >= board.rowCount())
        return BlockType_None;
    trace.CellRead(point);
    return static_cast<BlockType>(board.blockTypeAt(point.x, point.y));
}

// The straight test without its list: true when a and b share a row or column
// and no tile lies strictly between them.
template <BoardView Board, class Trace>
bool StraightClear(const Board& board, GridPoint a, GridPoint b, Trace& trace) {
    if (a.x != b.x && a.y != b.y) return false;
    const bool alongRow = a.y == b.y;
    const int from = alongRow ? a.x : a.y;
    const int to = alongRow ? b.x : b.y;
    const int step = from < to ? 1 : -1;
    for (int i = from; i != to; i += step) {
        const GridPoint point = alongRow ? GridPoint{i, a.y} : GridPoint{a.x, i};
        if (point == a || point == b) continue;
        if (Flag(board, point, trace) == BlockType_Fill) return false;
    }
    return true;
}

// The one-corner test without its list: the corner that works, if any.
template <BoardView Board, class Trace>
std::optional<GridPoint> OneCorner(const Board& board, GridPoint a, GridPoint b, Trace& trace) {
    for (const GridPoint corner : {GridPoint{b.x, a.y}, GridPoint{a.x, b.y}}) {
        if (Flag(board, corner, trace) != BlockType_None) continue;
        if (StraightClear(board, a, corner, trace) && StraightClear(board, corner, b, trace)) return corner;
    }
    return std::nullopt;
}

// Number of empty points met walking from point (excluded) in one direction, up
// to and including flag when positive, down to and including -1 otherwise.
template <BoardView Board, class Trace>
int WalkLength(const Board& board, GridPoint point, bool coordinateY, bool positive, int flag, Trace& trace) {
    const int start = coordinateY ? point.y : point.x;
    const int step = positive ? 1 : -1;
    int count = 0;
    for (int i = start + step; positive ? i <= flag : i >= -1; i += step) {
        const GridPoint next = coordinateY ? GridPoint{point.x, i} : GridPoint{i, point.y};
        if (Flag(board, next, trace) != BlockType_None) break;
        ++count;
    }
    return count;
}

struct TwoCorners {
    GridPoint first;   // the corner after a
    GridPoint second;  // the point reached straight from b
};

template <BoardView Board, class Trace>
std::optional<TwoCorners> TwoCornerSearch(const Board& board, GridPoint a, GridPoint b, int colMax,
                                          int rowMax, Trace& trace) {
    struct Walk {
        bool coordinateY;
        bool positive;
        int flag;
    };
    const std::array<Walk, 4> walks{
        {{false, true, colMax}, {false, false, colMax}, {true, true, rowMax}, {true, false, rowMax}}};
    std::array<int, 4> lengths{};
    for (std::size_t w = 0; w < walks.size(); ++w)
        lengths[w] = WalkLength(board, b, walks[w].coordinateY, walks[w].positive, walks[w].flag, trace);
    for (std::size_t w = 0; w < walks.size(); ++w) {
        const int step = walks[w].positive ? 1 : -1;
        for (int k = 1; k <= lengths[w]; ++k) {
            const GridPoint candidate =
                walks[w].coordinateY ? GridPoint{b.x, b.y + step * k} : GridPoint{b.x + step * k, b.y};
            if (auto corner = OneCorner(board, a, candidate, trace)) return TwoCorners{*corner, candidate};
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
template <class Board, class Trace = LogTrace>
BlockType flagByPoint(const Board& board, GridPoint point, Trace&& trace = {}) {
    return connection_detail::Flag(ViewOf(board), point, trace);
}

// The empty points met walking from point (excluded) along x (coordinateY
// false) or y (true), towards larger values up to flag when positive, towards
// smaller ones down to -1 otherwise, nearest first.
template <class Board, class Trace = LogTrace>
PointPath findNeighborPointList(const Board& board, GridPoint point, bool coordinateY, bool positive,
                                int flag, Trace&& trace = {}) {
    const int count = connection_detail::WalkLength(ViewOf(board), point, coordinateY, positive, flag, trace);
    const int step = positive ? 1 : -1;
    PointPath points;
    for (int k = 1; k <= count; ++k)
        points.push_back(coordinateY ? GridPoint{point.x, point.y + step * k}
                                     : GridPoint{point.x + step * k, point.y});
    return points;
}

template <class Board, class Trace = LogTrace>
PointPath matchNoCorner(const Board& board, GridPoint firstPoint, GridPoint secondPoint, Trace&& trace = {}) {
    if (!connection_detail::StraightClear(ViewOf(board), firstPoint, secondPoint, trace)) return {};
    return connection_detail::StraightPath(firstPoint, secondPoint);
}

template <class Board, class Trace = LogTrace>
PointPath matchOneCorner(const Board& board, GridPoint firstPoint, GridPoint secondPoint,
                         Trace&& trace = {}) {
    auto corner = connection_detail::OneCorner(ViewOf(board), firstPoint, secondPoint, trace);
    if (!corner) return {};
    return connection_detail::OneCornerPath(firstPoint, *corner, secondPoint);
}

// maxRow takes no part; colMax and rowMax are the column and row counts.
template <class Board, class Trace = LogTrace>
PointPath matchTwoCorner(const Board& board, GridPoint firstPoint, GridPoint secondPoint, int maxRow,
                         int colMax, int rowMax, Trace&& trace = {}) {
    (void)maxRow;
    auto corners =
        connection_detail::TwoCornerSearch(ViewOf(board), firstPoint, secondPoint, colMax, rowMax, trace);
    if (!corners) return {};
    return connection_detail::TwoCornerPath(firstPoint, *corners, secondPoint);
}

// True when a and b can be joined (animals aside): the answer of ConnectionPath
// without building the path.
template <class Board, class Trace = LogTrace>
bool CanConnect(const Board& board, GridPoint a, GridPoint b, Trace&& trace = {}) {
    const auto& view = ViewOf(board);
    return connection_detail::StraightClear(view, a, b, trace) ||
           connection_detail::OneCorner(view, a, b, trace) ||
           connection_detail::TwoCornerSearch(view, a, b, view.colCount(), view.rowCount(), trace);
}

// The path the rule picks between points a and b (animals aside), or empty.
template <class Board, class Trace = LogTrace>
PointPath ConnectionPath(const Board& board, GridPoint a, GridPoint b, Trace&& trace = {}) {
    const auto& view = ViewOf(board);
    if (auto path = matchNoCorner(view, a, b, trace); !path.empty()) return path;
    if (auto path = matchOneCorner(view, a, b, trace); !path.empty()) return path;
    return matchTwoCorner(view, a, b, view.rowCount(), view.colCount(), view.rowCount(), trace);
}

// The path from block1 to block2 when they show the same animal and can be
// joined, else empty. Two absent names count as equal.
template <class Board, class Cell, class Trace = LogTrace>
PointPath CheckToPointCanRemove(const Board& board, const Cell& block1, const Cell& block2,
                                Trace&& trace = {}) {
    if (block1.animationName != block2.animationName) return {};
    PointPath path = ConnectionPath(board, block1.blockIndex, block2.blockIndex, trace);
    if (!path.empty()) trace.PathFound(path);
    return path;
}

}  // namespace PZMGame
