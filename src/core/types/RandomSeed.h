#pragma once

#include <array>
#include <cstdint>

namespace baize::core {

// Knuth's subtractive generator: the sequence is fixed by the seed. All arithmetic on the
// state is 32-bit two's complement with wrap-around.
class RandomSeed {
public:
    static constexpr std::int32_t MBIG = 2147483647;
    static constexpr std::int32_t MSEED = 161803398;
    static constexpr std::int32_t MZ = 0;

    explicit RandomSeed(std::int32_t seed);

    // The next raw sample, 0 .. 2147483646.
    std::int32_t nextInt();
    // The next raw sample scaled to 0 .. 1 in single precision (the largest samples give 1).
    float nextNumber();
    float sample();
    // Nominally in [0, maxValue); throws std::invalid_argument for a negative maxValue.
    std::int32_t nextMax(std::int32_t maxValue);
    // Nominally in [minValue, maxValue); throws std::invalid_argument when maxValue < minValue.
    std::int32_t nextMinMax(std::int32_t minValue, std::int32_t maxValue);

    std::int32_t Seed() const { return seed_; }

private:
    std::int32_t inext_ = 0;
    std::int32_t inextp_ = 0;
    std::int32_t seed_ = 0;
    std::array<std::int32_t, 56> seedArray_{};  // index 0 unused
};

}  // namespace baize::core
