#include "tools/levels/level_tuner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "tools/levels/board_placement.h"
#include "tools/levels/device_classes.h"

namespace PZMTools {
namespace {
// A candidate must clear this much above the floor in the quick look, so that
// the full measurement is not likely to fall under it.
constexpr double kQuickMargin = 0.02;
// Boards use at least this share of the rows that fit, so tall screens get
// tall boards and tablets wide ones.
constexpr double kMinHeightUse = 0.72;
// Best grids kept per texture.
constexpr std::size_t kGridsPerTexture = 2;

struct Candidate {
    ShapeDesign design;
    TileMask mask;
    int tiles;
    double quickShare = 0.0;
    double score = 0.0;
};

int Tolerance(int aimedTiles, int widening) {
    return std::max(2, aimedTiles / 10) * widening;
}

// The game centres a drawing by its widest single row, so one whose rows are
// all much narrower than the drawing (a diagonal sash) is drawn off centre,
// possibly past the side of the screen. Empty columns beside it make the cells
// smaller and give it room; the layout then shows it the same whichever side
// they are on. None when no count of columns with tappable cells brings every
// tile into sight.
std::optional<TileMask> WidenedIntoSight(const TileMask& mask, const DeviceClass& deviceClass) {
    for (int extra = 1; FitsScreen(deviceClass, mask.cols() + extra, mask.rows()); ++extra) {
        TileMask wider = mask.WithEmptyColumns(extra / 2, extra - extra / 2);
        if (TilesInSight(deviceClass, wider.ToLevelCells())) return wider;
    }
    return std::nullopt;
}

// The drawings of one texture near the aimed tile count, closest first. With
// `widen`, a drawing the layout pushes past the screen's side is given empty
// columns instead of being dropped.
std::vector<Candidate> GridsForTexture(const LevelAim& aim, const DeviceClass& deviceClass, Texture texture,
                                       int widening, bool widen) {
    const ShapeDesign design{aim.outline, texture};
    std::vector<Candidate> found;
    for (int cols = MinColumns(aim.outline); cols <= MaxColumns(deviceClass); ++cols) {
        const int maxRows = MaxRows(deviceClass, cols);
        const int minRows =
            std::max(MinRows(aim.outline), static_cast<int>(std::ceil(kMinHeightUse * maxRows)));
        for (int rows = minRows; rows <= maxRows; ++rows) {
            TileMask mask = DrawDesign(design, cols, rows).Trimmed();
            mask.MakeTileCountEven();
            // Trimming empty columns widens the cells, which may push the rows
            // out of the band; and the game centres by the tallest column and
            // the widest row, which may push a lopsided drawing under a bar.
            if (!FitsScreen(deviceClass, mask.cols(), mask.rows())) continue;
            if (!TilesInSight(deviceClass, mask.ToLevelCells())) {
                std::optional<TileMask> wider = widen ? WidenedIntoSight(mask, deviceClass) : std::nullopt;
                if (!wider) continue;
                mask = std::move(*wider);
            }
            const int tiles = mask.TileCount();
            if (tiles < aim.fewestTiles || tiles > aim.mostTiles ||
                std::abs(tiles - aim.tiles) > Tolerance(aim.tiles, widening))
                continue;
            const bool seen =
                std::any_of(found.begin(), found.end(), [&](const Candidate& c) { return c.mask == mask; });
            if (!seen) found.push_back(Candidate{design, std::move(mask), tiles});
        }
    }
    std::stable_sort(found.begin(), found.end(), [&](const Candidate& a, const Candidate& b) {
        return std::abs(a.tiles - aim.tiles) < std::abs(b.tiles - aim.tiles);
    });
    if (found.size() > kGridsPerTexture) found.resize(kGridsPerTexture);
    return found;
}

std::vector<Candidate> Candidates(const LevelAim& aim, const DeviceClass& deviceClass, bool widen) {
    std::vector<Candidate> all;
    for (int widening = 1; all.empty() && widening <= 8; ++widening)
        for (Texture texture : AllTextures()) {
            if (texture != Texture::Solid && !TakesTextures(aim.outline)) continue;
            auto grids = GridsForTexture(aim, deviceClass, texture, widening, widen);
            all.insert(all.end(), std::make_move_iterator(grids.begin()),
                       std::make_move_iterator(grids.end()));
        }
    return all;
}

// Drawings that fill their grid come first; empty side columns only when the
// outline has no such drawing on this screen.
std::vector<Candidate> Candidates(const LevelAim& aim, const DeviceClass& deviceClass) {
    std::vector<Candidate> all = Candidates(aim, deviceClass, false);
    return all.empty() ? Candidates(aim, deviceClass, true) : all;
}

// Lower is better: distance from the aimed share first, then from the aimed
// tile count, then how busy the texture makes the outline look.
double Score(const Candidate& candidate, const LevelAim& aim) {
    const double shareGap = std::abs(candidate.quickShare - aim.share);
    const double tileGap = std::abs(candidate.tiles - aim.tiles) / static_cast<double>(aim.tiles);
    const double underFloor = candidate.quickShare < aim.minShare + kQuickMargin ? 10.0 : 0.0;
    return underFloor + shareGap + 0.25 * tileGap + 0.03 * TextureBusyness(candidate.design.texture);
}
}  // namespace

TunedLevel TuneLevel(const LevelAim& aim, int classIndex, const TuneSettings& settings) {
    const DeviceClass& deviceClass = DeviceClasses()[static_cast<std::size_t>(classIndex)];
    std::vector<Candidate> candidates = Candidates(aim, deviceClass);
    for (Candidate& candidate : candidates) {
        candidate.quickShare =
            MeasureShare(candidate.mask, aim.level, classIndex, settings.quickDeals).share();
        candidate.score = Score(candidate, aim);
    }
    // When every candidate falls under the floor, the most clearable one wins.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if ((a.score >= 10.0) != (b.score >= 10.0)) return a.score < b.score;
        return a.score >= 10.0 ? a.quickShare > b.quickShare : a.score < b.score;
    });
    TunedLevel best{aim.level, classIndex, {}, {}, {}};
    for (const Candidate& candidate : candidates) {
        const ShareCount count = MeasureShare(candidate.mask, aim.level, classIndex, settings.finalDeals);
        if (best.count.deals == 0 || count.share() > best.count.share())
            best = TunedLevel{aim.level, classIndex, candidate.design, candidate.mask, count};
        if (count.share() >= aim.minShare) {
            best = TunedLevel{aim.level, classIndex, candidate.design, candidate.mask, count};
            break;
        }
    }
    return best;
}

}  // namespace PZMTools
