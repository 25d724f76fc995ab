#pragma once

#include <span>

namespace baize::core {

class LevelHelper {
public:
    // The index of the first threshold greater than `xp`, or the number of thresholds when
    // `xp` reaches them all. `required` is the game's ascending list of experience thresholds.
    static int CalculateLevel(int xp, std::span<const int> required);
};

}  // namespace baize::core
