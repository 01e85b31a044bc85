#include "logic/random_source.h"

#include <gtest/gtest.h>

#include <set>

namespace PZMGame {
namespace {

// The level tools seed their measured deals through SplitMix64: these are the
// published first outputs of a SplitMix64 generator started at 0, so a changed
// constant or shift would silently change every measured share.
TEST(SplitMix64, MatchesTheReferenceSequence) {
    constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;
    EXPECT_EQ(SplitMix64(0), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(SplitMix64(kGolden), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(SplitMix64(2 * kGolden), 0x06C45D188009454Full);
}

TEST(FreshShuffleRandom, TwoSourcesMadeTogetherStartApart) {
    std::set<std::uint64_t> firsts;
    for (int i = 0; i < 64; ++i) firsts.insert(FreshShuffleRandom()());
    EXPECT_EQ(firsts.size(), 64u);
}

}  // namespace
}  // namespace PZMGame
