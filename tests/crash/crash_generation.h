#pragma once
// What one generation of the crash writer puts in each file, and how to tell
// from a file which generation it holds (or that it holds none whole).

#include <cstdlib>
#include <optional>
#include <string>

#include "logic/board.h"

namespace crash {

inline constexpr int kLevels = 3;

// Besides its three fixed boards, generation g plays one real level the way
// the game does: dealt from the shipped map on first need, then won. The
// played levels go round 10 to 89, so a long run wins each many times.
inline constexpr int kFirstPlayedLevel = 10;
inline constexpr int kPlayedLevels = 80;
inline int PlayedLevel(int g) { return kFirstPlayedLevel + g % kPlayedLevels; }
inline int StarsOfWin(int g) { return 1 + g % 3; }

// A 24 x 24 board, big enough that its write takes a while: score g, every
// tile named "g<g>".
inline PZMGame::MapInfo BoardOfGeneration(int level, int g) {
    PZMGame::MapInfo board;
    board.gameLevels = level;
    board.scoreObtained = g;
    board.starObtained = 1 + g % 3;
    for (int r = 0; r < 24; ++r) {
        auto& row = board.m_blockBaseInfoList.emplace_back();
        for (int c = 0; c < 24; ++c)
            row.push_back({PZMGame::BlockType_Fill, "g" + std::to_string(g), r, c});
    }
    return board;
}

inline std::string TextOfGeneration(int g) {
    std::string text;
    for (int i = 0; i < 400; ++i) text += "generation " + std::to_string(g) + ";";
    return text;
}

// The generation a text holds, when the whole text is one generation's.
inline std::optional<int> GenerationOfText(const std::string& text) {
    const auto at = text.find(' ');
    if (at == std::string::npos) return std::nullopt;
    const int g = std::atoi(text.c_str() + at + 1);
    if (text != TextOfGeneration(g)) return std::nullopt;
    return g;
}

// The generation a board holds, when the whole board is one generation's.
inline std::optional<int> GenerationOfBoard(const PZMGame::MapInfo& board, int level) {
    const int g = board.scoreObtained;
    if (board != BoardOfGeneration(level, g)) return std::nullopt;
    return g;
}

}  // namespace crash
