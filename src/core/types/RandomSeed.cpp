/*
 * A subtractive random generator: the constructor spreads the seed over entries 1 to 55 of a
 * table, and nextInt replaces one entry per call with the difference of two. The public number
 * methods all scale that result through sample. Equal seeds and equal call orders give equal
 * sequences, so changing the arithmetic or adding a draw changes every later number.
 */
#include "core/types/RandomSeed.h"

#include <limits>
#include <stdexcept>

namespace baize::core {

namespace {

// Wrapping 32-bit arithmetic without signed overflow.
std::int32_t Sub(std::int32_t a, std::int32_t b) {
    // Unsigned subtraction wraps by definition: the smallest int minus 1 gives the largest.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t Add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// |value| with wrap-around: the smallest int stays negative.
std::int32_t WrappingAbs(std::int32_t value) {
    return value < 0 ? Sub(0, value) : value;
}

// Truncation toward zero; a product that rounded up past the int range saturates instead of
// being undefined.
std::int32_t TruncateToInt(float value) {
    // The largest int has no exact float, so the test uses 2^31, the first value out of range.
    if (value >= 2147483648.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

RandomSeed::RandomSeed(std::int32_t seed) : seed_(seed) {
    // The sign of the seed is dropped, so 7 and -7 start the same sequence.
    std::int32_t mj = Sub(MSEED, WrappingAbs(seed));
    seedArray_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i from 1 to 54 visits each of the slots 1 to 54 once: 21,
        // 42, 8 and so on. Slot 55 is already set.
        const int ii = (21 * i) % 55;
        seedArray_[static_cast<std::size_t>(ii)] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) {
            mk = Add(mk, MBIG);
        }
        mj = seedArray_[static_cast<std::size_t>(ii)];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            auto& entry = seedArray_[static_cast<std::size_t>(i)];
            // The partner lies 31 places on, wrapping within 1 to 55: entry 1 uses 32, entry 25
            // uses 1.
            entry = Sub(entry, seedArray_[static_cast<std::size_t>(1 + (i + 30) % 55)]);
            if (entry < 0) {
                entry = Add(entry, MBIG);
            }
        }
    }
    inext_ = 0;
    // The first draw therefore reads entries 1 and 22; the offset must stay as it is to keep
    // sequences repeatable.
    inextp_ = 21;
}

std::int32_t RandomSeed::nextInt() {
    if (++inext_ >= 56) {
        inext_ = 1;
    }
    if (++inextp_ >= 56) {
        inextp_ = 1;
    }
    std::int32_t r = Sub(seedArray_[static_cast<std::size_t>(inext_)],
                         seedArray_[static_cast<std::size_t>(inextp_)]);
    if (r < 0) {
        r = Add(r, MBIG);
    }
    seedArray_[static_cast<std::size_t>(inext_)] = r;
    return r;
}

float RandomSeed::sample() {
    // Scaled in double, because a float cannot hold every 32-bit integer exactly.
    return static_cast<float>(static_cast<double>(nextInt()) * (1.0 / MBIG));
}

float RandomSeed::nextNumber() {
    return sample();
}

std::int32_t RandomSeed::nextMax(std::int32_t maxValue) {
    if (maxValue < 0) {
        throw std::invalid_argument("Argument \"maxValue\" must be positive.");
    }
    // With a sample of 0.37, a maximum of 10 gives 3; a maximum of 0 gives 0.
    return TruncateToInt(static_cast<float>(maxValue) * sample());
}

std::int32_t RandomSeed::nextMinMax(std::int32_t minValue, std::int32_t maxValue) {
    if (maxValue < minValue) {
        throw std::invalid_argument(
            "Argument \"minValue\" must be less than or equal to \"maxValue\".");
    }
    const auto range = static_cast<float>(Sub(maxValue, minValue));
    // Equal bounds give minValue but still use up one draw.
    return Add(minValue, TruncateToInt(range * sample()));
}

}  // namespace baize::core
