#pragma once

#include <map>

#include "core/types/GameTypes.h"

namespace baize::core {

// Players online per table configuration id, for the ranked tables and the cups.
class GamesInfoModel {
public:
    using PlayersByTable = std::map<int, int>;

    // Snooker tables 8 to 12 are the expert variant.
    static constexpr int FIRST_EXPERT_SNOOKER_TABLE = 8;
    static constexpr int LAST_EXPERT_SNOOKER_TABLE = 12;

    PlayersByTable eightBallPlayers;
    PlayersByTable nineBallPlayers;
    PlayersByTable blackBallPlayers;
    PlayersByTable snookerPlayers;
    PlayersByTable eightBallTournamentPlayers;
    PlayersByTable blackBallTournamentPlayers;
    PlayersByTable snookerTournametPlayers;

    // Players at one ranked table; 0 when unknown, -1 for a game without ranked tables here.
    int GetPlayersFor(GameTypes gameType, int tableId) const;
    int GetAllPlayersFor(GameTypes gameType) const;
    // Snooker variants count their own table ids of the snooker map.
    int GetAllPlayersFor(RealGameTypes realGameType) const;
    int GetTournametnPlayersFor(GameTypes gameType, int tableId) const;
    int GetAllTournamentPlayersFor(GameTypes gameType) const;
    int GetAllTournamentPlayersFor(RealGameTypes realGameType) const;

private:
    const PlayersByTable* RankedFor(GameTypes gameType) const;
    const PlayersByTable* CupsFor(GameTypes gameType) const;
};

}  // namespace baize::core
