#pragma once

#include <optional>
#include <string>

#include "core/models/MatchTypes.h"
#include "core/models/TableConfigData.h"
#include "core/models/Texture.h"
#include "core/types/GameTypes.h"

namespace baize::core {

// The table the player is about to join or is playing at.
class TableConnectionModel {
public:
    RealGameTypes GameType = RealGameTypes::Billiard8;
    // The server's location id of the table.
    std::optional<std::string> Location;
    int OpponentUserID = 0;
    std::optional<std::string> OpponentNick;
    Texture OpponentAvatarTexture;
    int OpponentXp = 0;
    std::optional<std::string> OpponentCountry;
    // Joined again after a lost connection.
    bool Reconnect = false;
    MatchTypes MatchType = MatchTypes::Regular;
    std::optional<TableConfigData> TableConfig;
    // Round within the cup; 2 is the final.
    int TournamentRound = 0;

    bool IsTournament() const { return MatchType == MatchTypes::Tournament; }
    bool IsRankedGame() const { return MatchType == MatchTypes::Regular; }
    bool IsLastRound() const { return TournamentRound == 2; }
};

}  // namespace baize::core
