#pragma once

#include <cstdint>
#include <limits>

namespace baize::core {

// One stake of one game, amounts in server units.
struct TableConfigData {
    int SubType = 0;
    int Prize = 0;
    int Rank = 0;
    // Seconds per turn.
    std::int64_t Turn = 0;
    int Cost = 0;
    int TableTime = 0;
    bool TricksAllowed = false;
    bool PocketDeclaration = false;
    bool ConstantPocketDeclaration = false;
    bool ShowRuler = false;
    int XpNeeded = 0;
    int LevelNeeded = 0;

    // The turn length in milliseconds; a length past the 64-bit range saturates.
    std::int64_t TurnMiliseconds() const {
        constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 1000;
        if (Turn > kLimit) {
            return std::numeric_limits<std::int64_t>::max();
        }
        if (Turn < -kLimit) {
            return std::numeric_limits<std::int64_t>::min();
        }
        return Turn * 1000;
    }
};

}  // namespace baize::core
