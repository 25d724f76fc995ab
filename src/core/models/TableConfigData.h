#pragma once

#include <cstdint>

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
};

}  // namespace baize::core
