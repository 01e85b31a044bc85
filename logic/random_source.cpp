/*
 * Seeds a new generator from operating-system entropy mixed with a count of the calls made so far.
 */
#include "logic/random_source.h"

#include <atomic>

namespace PZMGame {

ShuffleRandom FreshShuffleRandom() {
    static std::atomic<std::uint64_t> counter{0};
    std::random_device entropy;
    const std::uint64_t osBits = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
    // SplitMix64 maps different inputs to different outputs, so each call contributes its own
    // value. Relaxed ordering is enough because only the atomicity of the increment matters.
    const std::uint64_t unique = SplitMix64(counter.fetch_add(1, std::memory_order_relaxed));
    std::seed_seq seeds{static_cast<std::uint32_t>(osBits),    static_cast<std::uint32_t>(osBits >> 32),
                        static_cast<std::uint32_t>(unique),    static_cast<std::uint32_t>(unique >> 32),
                        static_cast<std::uint32_t>(entropy()), static_cast<std::uint32_t>(entropy())};
    return ShuffleRandom(seeds);
}

}  // namespace PZMGame
