#include "tools/levels/level_plan.h"

#include <array>
#include <cmath>

#include "tools/levels/share_bands.h"

namespace PZMTools {
namespace {
using O = Outline;
constexpr int kMinTiles = 8;
// The last levels hold at least a hundred tiles on every screen.
constexpr int kHundred = 100;
// The first section teaches the game on small boards.
constexpr int kFirstSection = 10;
constexpr int kFirstSectionMostTiles = 20;
// More than any screen holds.
constexpr int kMostTiles = 1000;

// One outline per level, nine sections of ten, no outline twice in a row. The
// thin outlines (frame, spiral, letters, ...) leave every tile near open space
// and clear almost always, so they carry the first three sections; from level
// 31 on the boards are compact ones whose tiles sit deep inside, where stuck
// deals happen, and a texture of holes tunes how often that is. The last
// sections use outlines that fill most of their grid, so that even a tall
// phone's narrow board holds a hundred tiles.
// clang-format off
constexpr std::array<Outline, kLevelCount> kOutlines{
    O::Frame,   O::Block,     O::Plus,      O::Diamond,  O::Disc,      O::Hourglass, O::Pyramid,  O::Ring,      O::Heart,     O::Moon,
    O::Window,  O::Saltire,   O::Arrow,     O::Spiral,   O::Hexagon,   O::LetterP,   O::Target,   O::LetterZ,   O::House,     O::Star,
    O::Butterfly, O::Chevrons, O::Heart,    O::LetterM,  O::Sash,      O::Diamond,   O::Frame,    O::Smile,     O::Plus,      O::Ring,
    O::Hexagon, O::Block,     O::Heart,     O::Moon,     O::Hourglass, O::Diamond,   O::Pyramid,  O::House,     O::Butterfly, O::Disc,
    O::Castle,  O::Diamond,   O::Shield,    O::Moon,     O::Heart,     O::Crown,     O::Hourglass, O::Hexagon,  O::Block,     O::Butterfly,
    O::Pyramid, O::Heart,     O::Castle,    O::House,    O::Disc,      O::Shield,    O::Crown,    O::Barrel,    O::Block,     O::Hexagon,
    O::Heart,   O::Octagon,   O::Disc,      O::Smile,    O::Castle,    O::House,     O::Barrel,   O::Shield,    O::Hexagon,   O::Crown,
    O::Heart,   O::Block,     O::Disc,      O::Octagon,  O::Castle,    O::Shield,    O::Barrel,   O::Hexagon,   O::Crown,     O::Disc,
    O::Block,   O::Octagon,   O::Castle,    O::Barrel,   O::Shield,    O::Crown,     O::Block,    O::Octagon,   O::Castle,    O::Barrel,
};
// clang-format on

// 8 tiles on level 1 to 20 on level 10, then about one more tile a level up to
// 104 on level 90; always even.
int AimedTiles(int level) {
    const double tiles = level <= 10 ? 8.0 + (level - 1) * 12.0 / 9.0 : 20.0 + (level - 10) * 84.0 / 80.0;
    return 2 * static_cast<int>(std::lround(tiles / 2.0));
}

double AimedShare(int level) {
    const ShareBand& band = BandOfLevel(level);
    const double along = static_cast<double>(level - band.firstLevel) / (band.lastLevel - band.firstLevel);
    return band.startShare + (band.endShare - band.startShare) * along;
}
}  // namespace

LevelAim AimOfLevel(int level) {
    const int tiles = AimedTiles(level);
    return LevelAim{level,
                    kOutlines[static_cast<std::size_t>(level - 1)],
                    tiles,
                    tiles >= kHundred ? kHundred : kMinTiles,
                    level <= kFirstSection ? kFirstSectionMostTiles : kMostTiles,
                    AimedShare(level),
                    BandOfLevel(level).minShare};
}

}  // namespace PZMTools
