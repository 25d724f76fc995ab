#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "core/models/AchievementModel.h"
#include "core/models/GameStatisticsModel.h"
#include "core/models/PlayerProfileGameStatisticsModel.h"
#include "core/types/GameTypes.h"
#include "net/json/JSON.h"

namespace baize::session {

// The per-game list of a player-info or profile document: one entry per game, keyed by its
// "game_id". Of two entries of one game the later wins. GameDocumentError on a bad entry.
std::map<core::GameTypes, core::GameStatisticsModel> ReadGameStatistics(const net::JSON& list,
                                                                        std::string_view path);
std::map<core::GameTypes, core::PlayerProfileGameStatisticsModel> ReadProfileGameStatistics(
    const net::JSON& list, std::string_view path);

std::vector<core::AchievementModel> ReadAchievements(const net::JSON& list, std::string_view path);

// The text entries of an array, in order; other entries are skipped.
std::vector<std::string> ReadTexts(const net::JSON& list, std::string_view path);

}  // namespace baize::session
