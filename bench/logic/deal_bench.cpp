// Dealing a level's board for good: the deal is judged by the solver and
// dealt again until it can be cleared (a few times at most). This happens
// while the play popup or the game scene opens, so even the worst seed must
// stay well inside a frame. Each benchmark deals one level for many seeds and
// reports the median and the worst of them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/logic/largest_level.h"
#include "logic/clearable_deal.h"
#include "logic/deal.h"
#include "logic/random_source.h"

namespace PZMGame {
namespace {

constexpr int kSeeds = 300;

void DealForSeeds(benchmark::State& state, const LevelCells& cells) {
    std::vector<double> millis;
    int mostDeals = 0;
    int keptUnclearable = 0;
    for (auto _ : state) {
        millis.clear();
        for (int seed = 0; seed < kSeeds; ++seed) {
            ShuffleRandom random(SplitMix64(static_cast<std::uint64_t>(seed)));
            const auto begin = std::chrono::steady_clock::now();
            ChosenDeal chosen = DealClearable([&] { return DealMapInfo(1, cells, random); });
            const auto end = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(chosen);
            millis.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
            mostDeals = std::max(mostDeals, chosen.deals);
            keptUnclearable += chosen.cleared ? 0 : 1;
        }
    }
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["worst_ms"] = millis.back();
    state.counters["most_deals"] = mostDeals;
    state.counters["kept_unclearable"] = keptUnclearable;
}

void DealLargestLevel(benchmark::State& state) {
    const NamedCells level = LargestLevel();
    state.SetLabel(level.name + ", " + std::to_string(TileCount(level.cells)) + " tiles");
    DealForSeeds(state, level.cells);
}

// The level whose deals most often cannot be cleared, so it deals again most.
void DealLeastClearableLevel(benchmark::State& state) {
    const std::filesystem::path path = std::filesystem::path(PZM_ASSETS_DIR) / "LinkMap/iPad/map_58.csv";
    const auto bytes = base::ReadFileBytes(path);
    const auto cells = bytes ? ParseLevelMap(*bytes, path.string()) : std::nullopt;
    if (!cells) {
        state.SkipWithError("LinkMap/iPad/map_58.csv is missing");
        return;
    }
    state.SetLabel("iPad/map_58.csv, " + std::to_string(TileCount(*cells)) + " tiles");
    DealForSeeds(state, *cells);
}

}  // namespace
}  // namespace PZMGame

BENCHMARK(PZMGame::DealLargestLevel)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PZMGame::DealLeastClearableLevel)->Unit(benchmark::kMillisecond)->Iterations(1);
