#pragma once

#include <cstdint>
#include <memory>

namespace baize::inject {
class Injector;
}

namespace baize::core {

class BonusConfigModel;
class ServerTimeModel;

// The player's career figures and the free-coins bonus timing.
class PlayerGameplayModel {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<core::ServerTimeModel> ServerTimeModel;
    std::shared_ptr<core::BonusConfigModel> BonusConfigModel;

    std::int64_t BallsPotted = 0;
    std::int64_t HighestBreak = 0;
    std::int64_t TotalPlayTime = 0;
    std::int64_t TotalCoinsWon = 0;
    // Server Unix time in seconds of the last free-coins bonus.
    std::int64_t LastCoinsBonusTimestamp = 0;
    std::int64_t GamesPlayed = 0;
    // The account's use count reported by the web login.
    int UseCount = 0;

    // Seconds since the last free-coins bonus, by the server clock.
    std::int64_t TimeSinceLastCoinBonus() const;
    // Seconds until the bonus may be claimed; zero or less: it may be claimed now.
    std::int64_t CoinBonusTimeRemaining() const;
};

}  // namespace baize::core
