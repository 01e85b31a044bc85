#include "tests/soak/soak_invariants.h"

#include <algorithm>

#include "engine/ui/label.h"
#include "game/play/game_scene_manager.h"
#include "logic/game_data.h"
#include "logic/game_data_manager.h"
#include "tests/base/kept_aside.h"

namespace soak {
using namespace PZMGame;

void Invariants::PlayStarted(const GameSceneManager& game) {
    // The pointer is kept only to be compared with later ones and is never dereferenced.
    play_ = &game;
    tilesAtStart_ = 0;
    for (const auto& row : game.m_blockInfoList)
        for (const auto& cell : row)
            if (cell.blockType == BlockType_Fill) ++tilesAtStart_;
}

std::vector<std::string> Invariants::Check(const GameSceneManager* game, int wonLevel) {
    ++checks_;
    std::vector<std::string> faults;
    // A manager that PlayStarted has not seen is skipped, because tilesAtStart_ would belong to
    // another board. Props and saves are checked even with no game scene.
    if (game != nullptr && game == play_) CheckBoard(*game, faults);
    for (auto [name, count] : {std::pair{"refreshMap", GameData::RefreshMapNum()},
                               std::pair{"autoConnnect", GameData::AutoConnectNum()},
                               std::pair{"useBomb", GameData::UseBombNum()}}) {
        if (count < 0) faults.push_back(std::string("prop count ") + name + " is " + std::to_string(count));
    }
    CheckSaves(wonLevel, faults);
    return faults;
}

void Invariants::CheckBoard(const GameSceneManager& game, std::vector<std::string>& faults) const {
    std::map<std::string, int> animals;
    for (const auto& row : game.m_blockInfoList)
        for (const auto& cell : row)
            if (cell.isLiveTile()) ++animals[*cell.animationName];
    // Tiles leave in pairs of one animal, so an odd count, say 3, means one lost its partner and
    // the board can't be cleared.
    for (const auto& [animal, count] : animals)
        if (count % 2 != 0) faults.push_back(animal + " has " + std::to_string(count) + " tiles on the board");

    const int removed = game.RemovedCount();
    // With 60 tiles at the start and 52 remaining, 8 are gone and the game's own counter must say
    // 8.
    const int gone = tilesAtStart_ - game.RemainingCount();
    if (removed != gone)
        faults.push_back("removed counter " + std::to_string(removed) + " but " + std::to_string(gone) +
                         " tiles are gone");
    if (engine::GameObject* counter = game.removedCountObject.Get()) {
        auto* label = counter->GetComponent<engine::Label>();
        // The label is compared only in normal play; in other states its text may differ from the
        // count without a fault.
        if (label != nullptr && game.gameStatus == GameStatus::Normal && label->text != std::to_string(removed))
            faults.push_back("removed label shows " + label->text + ", the count is " + std::to_string(removed));
    }
}

void Invariants::CheckSaves(int wonLevel, std::vector<std::string>& faults) {
    for (int level = 1; level <= kLevelCount; ++level) {
        const std::string path = GameDataManager::MapInfoPersistencePath(level);
        std::error_code error;
        if (!std::filesystem::exists(path, error)) {
            if (results_.contains(level)) faults.push_back("saved board of level " + std::to_string(level) + " vanished");
            continue;
        }
        const auto board = GameDataManager::BaseMapInfoByLevels(level);
        if (!board) {
            faults.push_back("saved board of level " + std::to_string(level) + " does not decode");
            continue;
        }
        if (board->gameLevels != level)
            faults.push_back("saved board of level " + std::to_string(level) + " names level " +
                             std::to_string(board->gameLevels));
        const SavedResult now{board->scoreObtained, board->starObtained};
        const auto before = results_.find(level);
        if (before != results_.end() && before->second != now) {
            if (level != wonLevel)
                faults.push_back("result of level " + std::to_string(level) + " changed without a win");
            if (before->second.stars > 0 && now.stars == 0)
                faults.push_back("level " + std::to_string(level) + " lost its stars");
        }
        if (now.stars < 0 || now.stars > 3)
            faults.push_back("level " + std::to_string(level) + " has " + std::to_string(now.stars) + " stars");
        results_[level] = now;
    }
    for (const std::string& name : base::testing::FilesKeptAside(data_))
        faults.push_back("a damaged file was kept aside: " + name);
}

int Invariants::levelsWon() const {
    // Counts from the results of past checks, not from the disk, so it is as fresh as the last
    // Check.
    return static_cast<int>(
        std::count_if(results_.begin(), results_.end(), [](const auto& entry) { return entry.second.stars > 0; }));
}

}  // namespace soak
