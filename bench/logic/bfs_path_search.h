#pragma once
// The usual way to solve the connection rule, kept as a yardstick: a
// breadth-first search over (cell, heading) states that counts turns, with
// going straight free and turning costing one (a 0-1 BFS), on the grid grown
// by the one-cell empty ring. It answers whether two tiles join with at most
// two turns and returns one such path (corners only), not necessarily the one
// the game's fixed search order picks.

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "logic/board.h"
#include "logic/board_view.h"

namespace PZMGame::bench {

class BfsPathSearch {
public:
    // Corners of a path from a to b with at most two turns (a and b included),
    // or empty.
    template <BoardView Board>
    std::vector<GridPoint> Find(const Board& board, GridPoint a, GridPoint b) {
        Prepare(board);
        const int start = Index(a);
        const int target = Index(b);
        for (int heading = 0; heading < 4; ++heading) Relax(start * 4 + heading, 0, -1, true);
        while (!queue_.empty()) {
            const int state = queue_.front();
            queue_.pop_front();
            const int cell = state / 4, heading = state % 4;
            const int turns = turns_[static_cast<std::size_t>(state)];
            if (popped_[static_cast<std::size_t>(state)]) continue;
            popped_[static_cast<std::size_t>(state)] = 1;
            const int next = Step(cell, heading);
            if (next < 0) continue;
            if (next == target) return Corners(a, b, state);
            if (filled_[static_cast<std::size_t>(next)]) continue;
            for (int turn = 0; turn < 4; ++turn) {
                if (turn == (heading ^ 1)) continue;  // going back never helps
                const int cost = turns + (turn != heading);
                if (cost <= 2) Relax(next * 4 + turn, cost, state, turn == heading);
            }
        }
        return {};
    }

private:
    // Headings: 0 right, 1 left, 2 down, 3 up (pairs differ in the lowest bit).
    static constexpr std::array<int, 4> kDx{1, -1, 0, 0};
    static constexpr std::array<int, 4> kDy{0, 0, 1, -1};

    template <BoardView Board>
    void Prepare(const Board& board) {
        width_ = board.colCount() + 2;
        height_ = board.rowCount() + 2;
        const std::size_t cells = static_cast<std::size_t>(width_ * height_);
        filled_.assign(cells, 0);
        for (int y = 0; y < board.rowCount(); ++y)
            for (int x = 0; x < board.colCount(); ++x)
                filled_[static_cast<std::size_t>(Index({x, y}))] = board.blockTypeAt(x, y) == BlockType_Fill;
        turns_.assign(cells * 4, 3);
        parent_.assign(cells * 4, -1);
        popped_.assign(cells * 4, 0);
        queue_.clear();
    }

    int Index(GridPoint p) const { return (p.y + 1) * width_ + (p.x + 1); }
    GridPoint Point(int cell) const { return {cell % width_ - 1, cell / width_ - 1}; }

    int Step(int cell, int heading) const {
        const int x = cell % width_ + kDx[static_cast<std::size_t>(heading)];
        const int y = cell / width_ + kDy[static_cast<std::size_t>(heading)];
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
        return y * width_ + x;
    }

    void Relax(int state, int cost, int parent, bool free) {
        auto& best = turns_[static_cast<std::size_t>(state)];
        if (cost >= best) return;
        best = static_cast<std::int8_t>(cost);
        parent_[static_cast<std::size_t>(state)] = parent;
        if (free)
            queue_.push_front(state);
        else
            queue_.push_back(state);
    }

    // The cells of the chain ending in `state`, then b, kept only where the
    // heading changes.
    std::vector<GridPoint> Corners(GridPoint a, GridPoint b, int state) const {
        std::vector<GridPoint> cells{b};
        for (int s = state; s >= 0; s = parent_[static_cast<std::size_t>(s)]) cells.push_back(Point(s / 4));
        std::vector<GridPoint> walk(cells.rbegin(), cells.rend());
        std::vector<GridPoint> corners{a};
        for (std::size_t i = 1; i + 1 < walk.size(); ++i) {
            const bool straight = (walk[i - 1].x == walk[i + 1].x) || (walk[i - 1].y == walk[i + 1].y);
            if (!straight) corners.push_back(walk[i]);
        }
        corners.push_back(b);
        return corners;
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> filled_;
    std::vector<std::int8_t> turns_;
    std::vector<int> parent_;
    std::vector<std::uint8_t> popped_;
    std::deque<int> queue_;
};

}  // namespace PZMGame::bench
