#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/values/NotifiableValue.h"
#include "core/models/PlayerProfileGameStatisticsModel.h"
#include "core/models/Texture.h"
#include "core/types/GameTypes.h"

namespace baize::core {

// One player's public profile as loaded for the profile window.
class PlayerProfileModel {
public:
    int UserID = 0;
    int Coins = 0;
    int TotalWonCoins = 0;
    std::optional<std::string> Nick;
    // Created by the window that loads the picture.
    std::shared_ptr<common::NotifiableValue<Texture>> AvatarTexture;
    std::optional<std::string> AvatarUrl;
    // Id of the cue in use.
    std::optional<std::string> ActuallCue;
    int HighestBreak = 0;
    std::vector<std::string> Cues;
    std::optional<std::string> Country;
    std::map<GameTypes, PlayerProfileGameStatisticsModel> gamesStatistics;
};

}  // namespace baize::core
