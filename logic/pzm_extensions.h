#pragma once
// Small list operations shared by the deal, the game scene and the play popup:
// tile count, animals ranked by frequency, the game's shuffle, pop at an index.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "logic/board.h"
#include "logic/random_source.h"

namespace PZMGame::PZMExtensions {

// Tile cells over all rows; works on rows of BaseBlockInfo and of BlockInfo.
template <class Cell>
int NeedFillBlockNum(const std::vector<std::vector<Cell>>& blockInfoList) {
    int count = 0;
    for (const auto& row : blockInfoList)
        for (const auto& cell : row)
            if (cell.blockType == BlockType_Fill) ++count;
    return count;
}

// One entry per animal on the board: {name, tile count in decimal}, most
// frequent first; animals with equal counts keep the order of first appearance
// in reading order.
template <class Cell>
std::vector<std::vector<std::string>> AnimationNameInvertedOrder(
    const std::vector<std::vector<Cell>>& blockInfoList) {
    std::vector<std::pair<std::string, int>> groups;  // in order of first appearance
    for (const auto& row : blockInfoList)
        for (const auto& cell : row) {
            if (!cell.animationName || cell.animationName->empty()) continue;
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const auto& g) { return g.first == *cell.animationName; });
            if (group == groups.end())
                groups.emplace_back(*cell.animationName, 1);
            else
                ++group->second;
        }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::vector<std::string>> ranking;
    for (const auto& [name, count] : groups) ranking.push_back({name, std::to_string(count)});
    return ranking;
}

// The game's shuffle. Every position i in turn swaps with a j drawn uniformly
// from 0 .. count - 2 (one short of the last index), unless j == i. Not
// Fisher-Yates, and the spread is uneven (a list of two always comes out
// reversed): kept so, because saved boards and seeded deals must come out the
// same from the same seed, and the level table was measured on these deals.
template <class T, class Generator>
void ListRandom(std::vector<T>& sources, Generator& generator) {
    const std::size_t count = sources.size();
    for (std::size_t i = 0; i < count; ++i) {
        // For a single element the range 0 .. -1 collapses to 0.
        const std::size_t j = count >= 2 ? static_cast<std::size_t>(UniformBelow(generator, count - 1)) : 0;
        if (j != i) std::swap(sources[i], sources[j]);
    }
}

// The same with a source of its own for this call.
template <class T>
void ListRandom(std::vector<T>& sources) {
    ShuffleRandom generator = FreshShuffleRandom();
    ListRandom(sources, generator);
}

// Removes and returns the element at index; an index outside the list returns
// the element type's empty value and leaves the list as it was.
template <class T>
T PopAt(std::vector<T>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return T{};
    T element = std::move(list[static_cast<std::size_t>(index)]);
    list.erase(list.begin() + index);
    return element;
}

}  // namespace PZMGame::PZMExtensions
