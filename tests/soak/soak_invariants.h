#pragma once
// What must hold after every step of a soak, whatever the player did:
//   - the live tiles of every animal come in even numbers;
//   - the removed counter (and its label) equals the tiles the play removed;
//   - no prop count is below 0;
//   - every saved board decodes, names its own level, and nothing was kept
//     aside as damaged;
//   - progress never goes backwards: a won level stays won, and a level's
//     result changes only when that level has just been won.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace PZMGame {
class GameSceneManager;
}

namespace soak {

inline constexpr int kLevelCount = 90;

struct SavedResult {
    int score = 0;
    int stars = 0;
    friend bool operator==(const SavedResult&, const SavedResult&) = default;
};

class Invariants {
public:
    explicit Invariants(std::filesystem::path dataFolder) : data_(std::move(dataFolder)) {}

    // A new play of a board began (scene loaded, restart): its tile count.
    void PlayStarted(const PZMGame::GameSceneManager& game);

    // The faults found now, each a sentence; empty when everything holds.
    // wonLevel: the level whose board has just been cleared, else 0.
    std::vector<std::string> Check(const PZMGame::GameSceneManager* game, int wonLevel);

    int levelsWon() const;
    long checks() const { return checks_; }

private:
    void CheckBoard(const PZMGame::GameSceneManager& game, std::vector<std::string>& faults) const;
    void CheckSaves(int wonLevel, std::vector<std::string>& faults);

    std::filesystem::path data_;
    const PZMGame::GameSceneManager* play_ = nullptr;
    int tilesAtStart_ = 0;
    std::map<int, SavedResult> results_;
    long checks_ = 0;
};

}  // namespace soak
