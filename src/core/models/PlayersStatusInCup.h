#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/values/NotifiableValue.h"
#include "core/models/GameplayInCup.h"
#include "core/models/Texture.h"

namespace baize::core {

// One match of the bracket.
struct SlotInCup {
    // -1 for a seat not yet filled.
    std::int32_t LeftPlayerId = -1;
    std::int32_t RightPlayerId = -1;
    // 0, 1 or 2 in an eight-player cup.
    std::int32_t Round = 0;
    // Position of the match within its round, from 0.
    std::int32_t Row = 0;
    bool IsGameStarted = false;
    bool IsGameEnded = false;
    // The latest live report of this match; none before the first.
    std::shared_ptr<GameplayInCup> lastStatus;
};

// One participant of the cup.
class PlayerInCup {
public:
    std::int32_t UserId = 0;
    std::int32_t UserXP = 0;
    std::int32_t UserLevel = 0;
    std::int32_t UserGamesWon = 0;
    std::int32_t UserGamesPlayed = 0;
    std::int32_t UserTotalWonCoins = 0;
    std::string ImgUrl;
    std::string UserName;
    std::string Country;
    bool Connected = false;
    // Empty until the bracket screen has downloaded the picture.
    common::NotifiableValue<Texture> Avatar;
};

// A decided match.
struct WinnersInCup {
    WinnersInCup(std::int32_t winner, std::int32_t round) : Winner(winner), Round(round) {}

    std::int32_t Winner;
    std::int32_t Round;

    bool operator==(const WinnersInCup&) const = default;
};

// The bracket: the participants, the matches in the order the server first listed them and the
// decided matches.
class PlayersStatusInCup {
public:
    std::map<std::int32_t, std::shared_ptr<PlayerInCup>> Players;
    std::vector<std::shared_ptr<SlotInCup>> Cups;
    std::vector<WinnersInCup> Winners;

    // The first match of that round with the player on either seat; null when there is none.
    SlotInCup* GetSlotWithPlayerID(std::int32_t id, std::int32_t round) const;
    // Keeps the report on the match of its current player and round, which has then started;
    // nothing when there is no such match.
    void SetStatusForSlot(const std::shared_ptr<GameplayInCup>& status);
    // Appends the winner unless the same winner of the same round is already there.
    void CheckAddWinners(const WinnersInCup& winner);
};

}  // namespace baize::core
