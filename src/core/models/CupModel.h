#pragma once

#include <cstdint>
#include <string>

#include "core/models/PlayersStatusInCup.h"

namespace baize::core {

// The running cup: its bracket, the next match the server has found and the back-navigation
// flags of the bracket screen.
class CupModel {
public:
    PlayersStatusInCup PlayersStatus;
    // Server location of the next match's table; "" when none is pending.
    std::string nextLocationID;
    // -1 when no match is pending.
    std::int32_t nextOpponentID = -1;
    // Round of the next match, 0 for the first; -1 when none is pending.
    std::int32_t round = -1;
    // The local player has not been knocked out.
    bool mainPlayerStillInPlay = false;
    // The back action may leave the bracket screen.
    bool canGoBack = false;

    // An empty bracket, no pending match, both flags off.
    void Clear();
};

}  // namespace baize::core
