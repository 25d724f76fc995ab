#pragma once

#include <cstdint>
#include <random>

namespace baize::engine {

// The engine's random generator for picks of the game and its interface (random pictures,
// animation speeds): one shared sequence, seeded from the system at start and fixed by
// InitState for repeatable runs. Not for keys or tokens. Main thread only.
class Random {
public:
    // Restarts the sequence: the same seed gives the same draws.
    static void InitState(std::uint32_t seed);

    // A whole number from minInclusive up to maxExclusive - 1, uniformly; minInclusive when the
    // range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A number from minInclusive to maxInclusive, both included; the bounds may come in either
    // order.
    static float Range(float minInclusive, float maxInclusive);
    // A number from 0 to 1, both included.
    static float Value();

private:
    static std::mt19937& Generator();
};

}  // namespace baize::engine
