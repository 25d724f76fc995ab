#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/GameConfigData.h"
#include "core/types/GameTypes.h"

namespace baize::core {

// The game configuration of this login: stakes and cups per game and the level thresholds.
class ConfigModel {
public:
    static constexpr int COINS_TO_GAMECHIPS_MULTIPLIER = 10;
    static constexpr std::string_view AppName = "Orrindale-Linux";

    // Ranked stakes per game.
    std::map<GameTypes, GameConfigData> TableConfigs;
    // Cup stakes per game.
    std::map<GameTypes, GameConfigData> CupConfigs;
    // Ascending experience thresholds of the levels per game.
    std::map<GameTypes, std::vector<int>> TableXPRequired;
    // Replaced by the web-login reply's value; sent back with the configuration request.
    std::string AffiliateId = "400315";
};

}  // namespace baize::core
