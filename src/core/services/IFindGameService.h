#pragma once

#include <string>

namespace baize::core {

// Matchmaking requests of the lobby: ask for an opponent, leave the search.
class IFindGameService {
public:
    virtual ~IFindGameService() = default;

    // gameId is a game's wire id; the stake and the player's own data are added.
    virtual void FindGame(const std::string& gameId) = 0;
    virtual void FindGameExit() = 0;
};

}  // namespace baize::core
