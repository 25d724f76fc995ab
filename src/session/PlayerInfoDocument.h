#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/models/ActiveTableItems.h"
#include "core/models/PlayerInfo.h"
#include "net/json/JSON.h"

namespace baize::session {

// The player's own state as a player-info document carries it, read whole before anything is
// written, so that a document failing its checks changes nothing. Optional parts that the
// document leaves out stay empty here and leave their models as they are.
struct PlayerInfoDocument {
    std::string ActiveCue;
    core::ActiveTableItems ActiveTableItems;
    // Not read in the web portal, whose page keeps the balances.
    std::optional<std::int64_t> Gamechips;
    std::optional<std::int64_t> Gold;
    std::int64_t ScratchCards = 0;
    std::int64_t PowerUps = 0;
    std::optional<std::vector<std::string>> Cues;
    std::optional<std::vector<std::string>> TableItems;
    std::optional<std::string> Country;

    std::int64_t BallsPotted = 0;
    std::int64_t HighestBreak = 0;
    std::int64_t TotalPlayTime = 0;
    std::int64_t TotalCoinsWon = 0;
    std::int64_t LastCoinsBonusTimestamp = 0;
    std::int64_t GamesPlayed = 0;

    std::optional<core::GamesStatistics> Statistics;
    std::optional<std::int64_t> LastProgressiveBonusAwardedTimestamp;
    std::optional<std::int64_t> ServerTimestamp;

    // GameDocumentError naming the first value that is missing or of the wrong kind.
    static PlayerInfoDocument Read(const net::JSON& document, bool readBalances);
};

}  // namespace baize::session
