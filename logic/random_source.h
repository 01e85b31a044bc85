#pragma once
// Pseudo-random numbers for dealing and reshuffling.
//
// ShuffleRandom is a 64-bit Mersenne Twister: its output sequence is fixed by
// the language standard, so a seeded deal gives the same board on every
// platform. A fresh source mixes the operating system's entropy with a process
// counter, so two sources made in the same instant never share a seed.

#include <cstdint>
#include <random>

namespace PZMGame {

using ShuffleRandom = std::mt19937_64;

// SplitMix64's finaliser: neighbouring inputs give unrelated 64-bit values, so
// counters and packed keys make well-spread seeds.
constexpr std::uint64_t SplitMix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A source seeded independently of every other one made in this process.
ShuffleRandom FreshShuffleRandom();

// A uniform integer in [0, bound) for bound >= 1, by rejection, so the draw is
// unbiased and the same on every standard library (unlike the distributions).
template <class Generator>
std::uint64_t UniformBelow(Generator& generator, std::uint64_t bound) {
    static_assert(Generator::min() == 0 && Generator::max() == UINT64_MAX,
                  "UniformBelow wants a full 64-bit generator");
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;  // multiple of bound
    std::uint64_t value;
    do {
        value = generator();
    } while (value >= limit);
    return value % bound;
}

}  // namespace PZMGame
