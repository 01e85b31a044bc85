#pragma once
// PlaySession: the rules of one play of one level, with no scene behind them.
//
// It owns the live board and the state of the play (clock, score, prop mode,
// pending selection, whether the level has ended) and takes three inputs: a
// tap on a cell, the use of a prop, and elapsed time. Each returns the events
// it caused, in order; the game scene turns them into tile views, lines,
// bursts, sounds and popups, and never decides anything itself.
//
// A tapped tile is judged against the pending one kPairWait after the tap,
// while its selection pulse plays; the wait is the session's own timer. Until
// it is over the tile takes no further tap, so it can never be paired with
// itself. Like the pulse it stands for, the wait starts with the first Tick
// after the tap and runs on while a popup is up.
//
// Cell is BlockInfo or a type derived from it (the scene's cells also hold
// their views); the session only reads and writes the BlockInfo part.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "logic/board.h"
#include "logic/connection_rule.h"
#include "logic/game_data.h"
#include "logic/pzm_extensions.h"
#include "logic/random_source.h"

namespace PZMGame {

struct PlayEvent {
    enum class Kind {
        Selected,     // cell was tapped and is selected; its pair step is due kPairWait later
        Cancelled,    // cell, the pending tile, was tapped again and deselected
        Deselected,   // cell lost its selection without a tap of its own (wrong pair, prop)
        Mismatch,     // cell was judged against other and could not be joined with it
        PairRemoved,  // cell and other were joined along path and removed
        BombDropped,  // the armed bomb went off on cell's animal; TileBombed events follow
        TileBombed,   // cell was removed by the bomb
        PropMissing,  // prop has run out: nothing happened
        PropUsed,     // prop was spent (the bomb: armed)
        BombArmed,    // the bomb went from unarmed to armed
        Reshuffled,   // the live tiles' animals changed places
        Won,          // the board is empty: stars
        Lost,         // the time ran out
    };
    explicit PlayEvent(Kind what, GridPoint at = {}, GridPoint with = {})
        : kind(what), cell(at), other(with) {}

    Kind kind;
    GridPoint cell{};
    GridPoint other{};
    PointPath path;                                      // PairRemoved
    GamePropStatus prop = GamePropStatus::GamePropNone;  // PropMissing, PropUsed
    bool sameAnimal = false;                             // Mismatch: the same animal, only no path
    bool byPlayer = false;                               // PairRemoved: by two taps, not by the prop
    int stars = 0;                                       // Won
};

using PlayEvents = std::vector<PlayEvent>;

namespace play_rules {

inline constexpr float kPairWait = 0.38f;  // the selection pulse: 0.14 s down, 0.1 s, 0.14 s up
inline constexpr int kPairScore = 200;
inline constexpr int kBombTileScore = 50;

// The time a board of `tiles` tiles allows: 2.2 s a tile, reckoned as 2 s
// and a tenth more, in this order, so the float comes out the same always.
float TimeForTiles(int tiles);

// Stars for the share of time left when the board was cleared.
int StarsForFill(float fill);

// The share of the time still left, clamped to 0..1; a play with no time at
// all (0 / 0) counts as full.
float TimeLeftShare(float targetPlayTime, float playTime);

// The stored count of a prop; GamePropNone has none.
int PropCount(GamePropStatus prop);

}  // namespace play_rules

template <class Cell>
class BasicPlaySession {
public:
    using Rows = std::vector<std::vector<Cell>>;

    // --- the state of the play, under the names the game scene gives it -----
    Rows m_blockInfoList;
    MapInfo mapInfo;
    int gameLevels = 1;
    float targetPlayTime = 0;
    float playTime = 0;
    GameStatus gameStatus = GameStatus::Normal;
    GamePropStatus gamePropStatus = GamePropStatus::GamePropNone;
    int currentScore = 0;

    BasicPlaySession() : random_(FreshShuffleRandom()) {}
    explicit BasicPlaySession(ShuffleRandom random) : random_(std::move(random)) {}

    // Starts the play on `board` with the live cells laid out for it.
    void Begin(MapInfo board, const BlockRows& cells) {
        mapInfo = std::move(board);
        m_blockInfoList.clear();
        for (const auto& row : cells) {
            auto& liveRow = m_blockInfoList.emplace_back();
            liveRow.reserve(row.size());
            for (const BlockInfo& cell : row) liveRow.emplace_back(cell);
        }
        targetPlayTime =
            play_rules::TimeForTiles(PZMExtensions::NeedFillBlockNum(mapInfo.m_blockBaseInfoList));
        playTime = 0;
        currentScore = 0;
        gamePropStatus = GamePropStatus::GamePropNone;
        pending_.reset();
        waits_.clear();
        ended_ = false;
    }

    // Play runs: taps, props and the clock are taken.
    bool running() const { return gameStatus == GameStatus::Normal && !ended_; }
    // Won or lost: the play stays frozen for good, even if a popup's closing
    // sets the status back to Normal.
    bool ended() const { return ended_; }

    std::optional<GridPoint> preSelected() const { return pending_; }
    Cell* cellAt(GridPoint point) { return CellIn(m_blockInfoList, point); }
    const Cell* cellAt(GridPoint point) const { return CellIn(m_blockInfoList, point); }
    int rowCount() const { return static_cast<int>(m_blockInfoList.size()); }
    int columnCount() const {
        return m_blockInfoList.empty() ? 0 : static_cast<int>(m_blockInfoList[0].size());
    }

    int RemovedCount() const {
        int removed = 0;
        for (const auto& row : m_blockInfoList)
            for (const auto& cell : row)
                if (cell.removed) ++removed;
        return removed;
    }
    int RemainingCount() const { return PZMExtensions::NeedFillBlockNum(m_blockInfoList); }
    float TimeLeftShare() const { return play_rules::TimeLeftShare(targetPlayTime, playTime); }

    // True while the tile's pulse runs (its pair step, if any, is still due).
    bool IsWaiting(GridPoint point) const {
        return std::any_of(waits_.begin(), waits_.end(), [&](const Wait& w) { return w.cell == point; });
    }

    // --- inputs ---------------------------------------------------------------

    // A tap on a cell. Empty and removed cells take none; with the bomb armed
    // the tap drops it.
    [[nodiscard]] PlayEvents Tap(GridPoint point) {
        PlayEvents events;
        Cell* cell = cellAt(point);
        if (!running() || cell == nullptr || cell->blockType != BlockType_Fill) return events;
        if (gamePropStatus == GamePropStatus::GamePropBomb) {
            DropBomb(*cell, events);
            return events;
        }
        if (IsWaiting(point)) return events;
        DropRemovedPending();
        cell->selected = !cell->selected;
        if (pending_ != point) {
            waits_.push_back({point, 0, true, true});
            events.push_back(PlayEvent(PlayEvent::Kind::Selected, point));
        } else {
            waits_.push_back({point, 0, false, true});
            pending_.reset();
            events.push_back(PlayEvent(PlayEvent::Kind::Cancelled, point));
        }
        return events;
    }

    // A prop button. A prop that has run out does nothing but say so; the
    // reshuffle and the automatic match are paid for at once, the bomb when
    // it is dropped.
    [[nodiscard]] PlayEvents UseProp(GamePropStatus prop) {
        PlayEvents events;
        if (!running() || prop == GamePropStatus::GamePropNone) return events;
        if (play_rules::PropCount(prop) <= 0) {
            events.push_back(PropEvent(PlayEvent::Kind::PropMissing, prop));
            return events;
        }
        events.push_back(PropEvent(PlayEvent::Kind::PropUsed, prop));
        if (prop != GamePropStatus::GamePropBomb) GameData::UpdatePropNum(prop, -1);
        ClearPending(events);
        switch (prop) {
            case GamePropStatus::GamePropRefreshMap:
                Reshuffle(events);
                break;
            case GamePropStatus::GamePropAutoConnect:
                AutoMatch(events);
                break;
            case GamePropStatus::GamePropBomb:
                if (gamePropStatus != GamePropStatus::GamePropBomb)
                    events.push_back(PlayEvent(PlayEvent::Kind::BombArmed));
                gamePropStatus = GamePropStatus::GamePropBomb;
                break;
            case GamePropStatus::GamePropNone:
                break;
        }
        return events;
    }

    // Elapsed game time: the clock runs while play runs; the pulses' waits
    // run always, and each that ends takes its pair step. `emit` sees each
    // event as it happens, so a step's events are shown before the next
    // step's rule is asked.
    template <class Emit>
    void Tick(float dt, Emit&& emit) {
        if (running()) playTime += dt;
        std::vector<Wait> due;
        for (Wait& wait : waits_) {
            if (wait.fresh) {
                wait.fresh = false;
                continue;
            }
            wait.elapsed += dt;
        }
        for (auto it = waits_.begin(); it != waits_.end();) {
            if (it->elapsed >= play_rules::kPairWait) {
                due.push_back(*it);
                it = waits_.erase(it);
            } else {
                ++it;
            }
        }
        for (const Wait& wait : due) {
            if (!wait.judges) continue;
            PlayEvents events;
            PairStep(wait.cell, events);
            for (const PlayEvent& event : events) emit(event);
        }
    }
    [[nodiscard]] PlayEvents Tick(float dt) {
        PlayEvents events;
        Tick(dt, [&](const PlayEvent& event) { events.push_back(event); });
        return events;
    }

    // The win and time-out test, first thing each frame: an empty board wins
    // even when the time ran out in the same frame.
    [[nodiscard]] std::optional<PlayEvent> CheckGameStatus() {
        if (!running()) return std::nullopt;
        if (RemovedCount() > 0 && RemainingCount() == 0) {
            gameStatus = GameStatus::Popup;
            ended_ = true;
            PlayEvent won(PlayEvent::Kind::Won);
            won.stars = StarsNow();
            return won;
        }
        if (playTime >= targetPlayTime) {
            gameStatus = GameStatus::Popup;
            ended_ = true;
            return PlayEvent(PlayEvent::Kind::Lost);
        }
        return std::nullopt;
    }

    // The stars a win would earn now, from the share of time left.
    int StarsNow() const { return play_rules::StarsForFill(TimeLeftShare()); }

    // Writes the win into the level board: this play's score and stars
    // replace the last ones, higher or lower.
    void RecordWin() {
        mapInfo.scoreObtained = currentScore;
        mapInfo.starObtained = StarsNow();
    }

    // Joins and removes two tiles along path: what the pair step and the
    // automatic match do once they have their path.
    PlayEvent ConnectTwoBlock(GridPoint first, GridPoint second, PointPath path, bool byPlayer) {
        pending_.reset();
        for (const GridPoint point : {first, second})
            if (Cell* cell = cellAt(point)) cell->MarkRemoved();
        currentScore += play_rules::kPairScore;
        PlayEvent removed(PlayEvent::Kind::PairRemoved, first, second);
        removed.path = std::move(path);
        removed.byPlayer = byPlayer;
        return removed;
    }

    // The rule's path between two cells of this board, with its trace.
    PointPath CheckToPointCanRemove(const Cell& block1, const Cell& block2) const {
        return PZMGame::CheckToPointCanRemove(m_blockInfoList, block1, block2);
    }

    // True when live tiles are left and no two of one animal can be joined.
    // Asks the rule without its trace: this is no play action.
    bool HasNoJoinablePair() const {
        const std::vector<const Cell*> tiles = TilesIn(m_blockInfoList);
        if (tiles.empty()) return false;
        for (size_t i = 0; i < tiles.size(); ++i)
            for (size_t j = i + 1; j < tiles.size(); ++j)
                if (tiles[i]->animationName == tiles[j]->animationName &&
                    CanConnect(m_blockInfoList, tiles[i]->blockIndex, tiles[j]->blockIndex, NoTrace{}))
                    return false;
        return true;
    }

private:
    struct Wait {
        GridPoint cell;
        float elapsed;
        bool judges;  // ends in a pair step (a cancel's pulse does not)
        bool fresh;   // started since the last Tick
    };

    static PlayEvent PropEvent(PlayEvent::Kind kind, GamePropStatus prop) {
        PlayEvent event(kind);
        event.prop = prop;
        return event;
    }

    template <class Board>
    static auto* CellIn(Board& board, GridPoint point) {
        using Found = decltype(&board[0][0]);
        if (point.y < 0 || point.y >= static_cast<int>(board.size()) || point.x < 0) return Found{nullptr};
        auto& row = board[static_cast<size_t>(point.y)];
        return static_cast<size_t>(point.x) < row.size() ? &row[static_cast<size_t>(point.x)]
                                                         : Found{nullptr};
    }

    // The cells holding a tile with an animal, in row order: what the stuck
    // scan pairs and the reshuffle deals the animals out to again.
    template <class Board>
    static auto TilesIn(Board& board) {
        std::vector<decltype(&board[0][0])> tiles;
        for (auto& row : board)
            for (auto& cell : row)
                if (cell.blockType == BlockType_Fill && cell.animationName) tiles.push_back(&cell);
        return tiles;
    }

    void PairStep(GridPoint point, PlayEvents& events) {
        // A pulse that ends after the time-out (or the win) must not remove a
        // pair under the result popup, whose score is already shown.
        if (ended_) return;
        Cell* cell = cellAt(point);
        if (cell == nullptr || !cell->isLiveTile()) return;
        DropRemovedPending();
        if (!pending_) {
            pending_ = point;
            return;
        }
        if (*pending_ == point) return;
        Cell& previous = *cellAt(*pending_);
        PointPath path = CheckToPointCanRemove(previous, *cell);
        if (!path.empty()) {
            events.push_back(ConnectTwoBlock(*pending_, point, std::move(path), true));
            return;
        }
        previous.selected = !previous.selected;
        PlayEvent mismatch(PlayEvent::Kind::Mismatch, point, *pending_);
        mismatch.sameAnimal = previous.animationName == cell->animationName;
        events.push_back(std::move(mismatch));
        pending_ = point;
    }

    // A pending tile that a prop removed meanwhile is no selection any more.
    void DropRemovedPending() {
        if (!pending_) return;
        if (const Cell* cell = cellAt(*pending_); cell == nullptr || !cell->isLiveTile()) pending_.reset();
    }

    void ClearPending(PlayEvents& events) {
        if (!pending_) return;
        if (Cell* cell = cellAt(*pending_); cell != nullptr && cell->selected) {
            cell->selected = false;
            events.push_back(PlayEvent(PlayEvent::Kind::Deselected, *pending_));
        }
        pending_.reset();
    }

    void Reshuffle(PlayEvents& events) {
        const std::vector<Cell*> tiles = TilesIn(m_blockInfoList);
        std::vector<std::string> names;
        names.reserve(tiles.size());
        for (const Cell* tile : tiles) names.push_back(*tile->animationName);
        PZMExtensions::ListRandom(names, random_);
        for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->animationName = names[i];
        events.push_back(PlayEvent(PlayEvent::Kind::Reshuffled));
    }

    // The first joinable pair in row order of its first tile, then its second.
    void AutoMatch(PlayEvents& events) {
        std::vector<const Cell*> tiles;
        for (const auto& row : m_blockInfoList)
            for (const auto& cell : row)
                if (cell.blockType == BlockType_Fill) tiles.push_back(&cell);
        for (size_t i = 0; i < tiles.size(); ++i)
            for (size_t j = i + 1; j < tiles.size(); ++j) {
                if (tiles[i]->animationName != tiles[j]->animationName) continue;
                PointPath path = CheckToPointCanRemove(*tiles[i], *tiles[j]);
                if (path.empty()) continue;
                events.push_back(
                    ConnectTwoBlock(tiles[i]->blockIndex, tiles[j]->blockIndex, std::move(path), false));
                return;
            }
    }

    void DropBomb(const Cell& tapped, PlayEvents& events) {
        if (!tapped.animationName) return;
        const std::string animal = *tapped.animationName;
        events.push_back(PlayEvent(PlayEvent::Kind::BombDropped, tapped.blockIndex));
        for (auto& row : m_blockInfoList)
            for (auto& cell : row) {
                if (cell.blockType != BlockType_Fill || cell.animationName != animal) continue;
                currentScore += play_rules::kBombTileScore;
                cell.MarkRemoved();
                events.push_back(PlayEvent(PlayEvent::Kind::TileBombed, cell.blockIndex));
            }
        DropRemovedPending();
        gamePropStatus = GamePropStatus::GamePropNone;
        GameData::UpdateUseBombNum(-1);
    }

    ShuffleRandom random_;
    std::optional<GridPoint> pending_;
    std::vector<Wait> waits_;
    bool ended_ = false;
};

using PlaySession = BasicPlaySession<BlockInfo>;

}  // namespace PZMGame
