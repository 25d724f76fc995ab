#pragma once

#include <cstdint>

namespace baize::core {

// Bonus settings of the configuration message.
class BonusConfigModel {
public:
    // Seconds between two free-coins bonuses.
    std::int64_t CoinsBonusDelay = 0;
    // Gamechips of one free-coins bonus.
    int CoinsBonusAmount = 0;
    // Gold granted once for logging in with a social account; 0 or less: no such prize.
    int MobileMigrationGoldPrize = 0;
};

}  // namespace baize::core
