#pragma once

#include <cstdint>
#include <string>

namespace baize::core {

// One stake of one game, amounts in server units; players see them multiplied by ten.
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

    // Tables below this many seconds per turn are blitz tables.
    static constexpr std::int64_t BlitzTurnLimit = 15;

    std::int64_t TurnMiliseconds() const { return Turn * 1000; }
    // In 64 bits, so that no stake the server can send overflows once shown.
    std::int64_t RealCost() const { return static_cast<std::int64_t>(Cost) * 10; }
    std::int64_t RealPrize() const { return static_cast<std::int64_t>(Prize) * 10; }
    bool IsBlitz() const { return Turn < BlitzTurnLimit; }

    // A whole number with group separators, in the client's fixed English culture: 1,234,567.
    static std::string FormatValue(std::int64_t value);
    std::string FormattedRealCost() const { return FormatValue(RealCost()); }
    std::string FormattedRealPrize() const { return FormatValue(RealPrize()); }
    std::string FormattedRealCost(std::int64_t value) const { return FormatValue(value); }
};

}  // namespace baize::core
