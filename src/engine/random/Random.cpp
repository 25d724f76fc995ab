/*
 * Draws all numbers from one function-local generator, seeded from the system on first use.
 * Integer and float draws advance the same sequence, so adding a draw changes the results after
 * it.
 */
#include "engine/random/Random.h"

#include <algorithm>

namespace baize::engine {

std::mt19937& Random::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void Random::InitState(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes its upper bound, hence the - 1: Range(0, 3) picks 0, 1 or 2.
    std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
    return pick(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float low = std::min(minInclusive, maxInclusive);
    const float high = std::max(minInclusive, maxInclusive);
    // Range(5, 1) gives low 1 and high 5, so Value() of 0 maps to 1 and 1 maps to 5.
    return low + (high - low) * Value();
}

float Random::Value() {
    // 24 bits: every value is exactly representable and both ends can come out.
    constexpr std::uint32_t kSteps = (1u << 24) - 1;
    std::uniform_int_distribution<std::uint32_t> pick(0, kSteps);
    return static_cast<float>(pick(Generator())) / static_cast<float>(kSteps);
}

}  // namespace baize::engine
