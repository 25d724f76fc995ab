/*
 * Scans the thresholds in order: for 100, 250, 500 and 250 xp it returns 2, as equality counts as
 * reached.
 */
#include "core/types/LevelHelper.h"

namespace baize::core {

int LevelHelper::CalculateLevel(int xp, std::span<const int> required) {
    for (std::size_t i = 0; i < required.size(); ++i) {
        if (required[i] > xp) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(required.size());
}

}  // namespace baize::core
