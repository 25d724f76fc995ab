/*
 * Answers head-count queries by choosing the map for a game and then reading one table or adding
 * up a range. The ranked and cup queries share the same helpers but use separate maps. A result of
 * -1 means the game has no map for that query, so callers must tell it apart from a real count of
 * 0 before adding results together.
 */
#include "core/models/GamesInfoModel.h"

namespace baize::core {

namespace {

int Sum(const GamesInfoModel::PlayersByTable& map) {
    int total = 0;
    for (const auto& [id, players] : map) {
        total += players;
    }
    return total;
}

int SumRange(const GamesInfoModel::PlayersByTable& map, int first, int last) {
    int total = 0;
    // Both bounds are inclusive, and starting at lower_bound means the first id need not be
    // present. A range without entries gives 0.
    for (auto it = map.lower_bound(first); it != map.end() && it->first <= last; ++it) {
        total += it->second;
    }
    return total;
}

int At(const GamesInfoModel::PlayersByTable& map, int tableId) {
    // Uses find rather than operator[], so asking about an unknown table never adds an entry to
    // the map.
    const auto it = map.find(tableId);
    return it == map.end() ? 0 : it->second;
}

}  // namespace

// The pointer refers to a member of this model and is null for a game without a ranked map.
const GamesInfoModel::PlayersByTable* GamesInfoModel::RankedFor(GameTypes gameType) const {
    switch (gameType) {
    case GameTypes::Billiard8:
        return &eightBallPlayers;
    case GameTypes::Billiard8UK:
        return &blackBallPlayers;
    case GameTypes::Billiard9:
        return &nineBallPlayers;
    case GameTypes::Snooker:
        return &snookerPlayers;
    default:
        return nullptr;
    }
}

const GamesInfoModel::PlayersByTable* GamesInfoModel::CupsFor(GameTypes gameType) const {
    switch (gameType) {
    case GameTypes::Billiard8:
        return &eightBallTournamentPlayers;
    case GameTypes::Billiard8UK:
        return &blackBallTournamentPlayers;
    case GameTypes::Snooker:
        return &snookerTournametPlayers;
    default:
        return nullptr;
    }
}

int GamesInfoModel::GetPlayersFor(GameTypes gameType, int tableId) const {
    const PlayersByTable* map = RankedFor(gameType);
    return map ? At(*map, tableId) : -1;
}

int GamesInfoModel::GetAllPlayersFor(GameTypes gameType) const {
    const PlayersByTable* map = RankedFor(gameType);
    return map ? Sum(*map) : -1;
}

int GamesInfoModel::GetAllPlayersFor(RealGameTypes realGameType) const {
    switch (realGameType) {
    case RealGameTypes::Billiard8:
        return Sum(eightBallPlayers);
    case RealGameTypes::Billiard8UK:
        return Sum(blackBallPlayers);
    case RealGameTypes::Billiard9:
        return Sum(nineBallPlayers);
    case RealGameTypes::Snooker:
        // Ids 0 to 7 plus 13, which lies beyond the expert range. With players {7: 4, 8: 10, 13:
        // 2, 14: 5}, this gives 4 + 2 = 6, the expert case gives 10 and the SnookerSix case gives
        // 5; the whole-family overload gives 21.
        return SumRange(snookerPlayers, 0, FIRST_EXPERT_SNOOKER_TABLE - 1) + At(snookerPlayers, 13);
    case RealGameTypes::SnookerExpert:
        return SumRange(snookerPlayers, FIRST_EXPERT_SNOOKER_TABLE, LAST_EXPERT_SNOOKER_TABLE);
    case RealGameTypes::SnookerSix:
        return SumRange(snookerPlayers, 14, 16);
    default:
        return -1;
    }
}

int GamesInfoModel::GetTournametnPlayersFor(GameTypes gameType, int tableId) const {
    const PlayersByTable* map = CupsFor(gameType);
    return map ? At(*map, tableId) : -1;
}

int GamesInfoModel::GetAllTournamentPlayersFor(GameTypes gameType) const {
    // CupsFor has no map for this game, so without this early return the total would be -1, as it
    // is for a single table.
    if (gameType == GameTypes::Billiard9) {
        return 0;
    }
    const PlayersByTable* map = CupsFor(gameType);
    return map ? Sum(*map) : -1;
}

int GamesInfoModel::GetAllTournamentPlayersFor(RealGameTypes realGameType) const {
    switch (realGameType) {
    case RealGameTypes::Billiard8:
        return Sum(eightBallTournamentPlayers);
    case RealGameTypes::Billiard8UK:
        return Sum(blackBallTournamentPlayers);
    case RealGameTypes::Snooker:
        return Sum(snookerTournametPlayers);
    default:
        return -1;
    }
}

}  // namespace baize::core
